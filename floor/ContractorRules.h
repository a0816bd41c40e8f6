#pragma once

#include "TimeLog.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

// Sending a job's parts to an outside contractor for a contractor operation, and their return, as
// the terminal offers them. The letters of the contractor rows and their writes are the time-log
// engine's (TimeLog.h: SendPartsToContractor, ReceiveFromContractorRow,
// ReceiveOperationFromContractors); here are what the windows show of them and what a send must
// ask before it is written. Nothing here shows a message: the send/receive window asks the questions
// before the write and says what happened after it, so no lock is held while somebody answers.
namespace Barcode {

// The text shown for a contractor row's letter; an empty text for any other letter.
QString ContractorStatusText(const QString &letter);

// What the terminal says when the rows changed under the window.
QString ContractorChangedMessage();

// A send, with what the window read when it opened.
struct ContractorSend {
    qint64 jobNo = 0;
    qint64 operNo = 0;
    qint64 seqNo = 0;
    QString description; // the operation's, for the confirmation
    bool shipped = false;
    bool orderRequired = false;
    QString title;  // the window's caption: the title of the questions
    QString letter; // "U" (Send Partial) or "X" (Send All)
    qint64 vendID = 0;
    qint64 empID = 0;
    bool supervisor = false; // the employee at the terminal is a supervisor: asked, not scanned
    qint64 signID = 0;       // the employee's open sign-in period, 0 when none
};

// What a send needs a supervisor to allow: each is allowed by a Yes from a supervisor at the
// terminal, else by a supervisor's badge. A shipped job and a returned operation make the new row
// rework.
struct ContractorSendChecks {
    bool shipped = false;       // the job has been shipped
    bool outOfSequence = false; // a job worked in order, and this operation's turn has not come
    bool returnedAll = false;   // this contractor already returned all of this operation of the job

    bool rework() const { return shipped || returnedAll; }
};

// Reads what the send must ask, in the order the terminal asks it. The sequence is checked only on a
// job worked in order.
TimeLogResult ReadContractorSendChecks(const QSqlDatabase &db, const ContractorSend &send,
                                       ContractorSendChecks *checks);

// A contractor row as the window shows it.
struct ContractorRow {
    qint64 id = 0; // TimeLog.ID
    QString letter;
    QString company;
};

// A receive. One row: the row's letter moves on (ReceivedLetter), only while it still has the
// letter shown, and no other row is touched. The whole operation (Receive All on a contractor
// operation, after a Yes to "Are you sure?"): every shown row with parts out is received all, only
// while the operation's rows with parts out are still exactly those shown with those letters.
struct ContractorReceive {
    qint64 jobNo = 0;
    qint64 operNo = 0;
    QString description; // the operation's, for the confirmation
    bool all = false;
    bool wholeOperation = false;
    QList<ContractorRow> rows; // the selected row, or the operation's rows as shown
};

} // namespace Barcode
