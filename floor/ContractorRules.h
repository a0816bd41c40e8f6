#pragma once

#include "TimeLog.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

// Sending a job's parts to an outside contractor for a contractor operation, and their return.
// Nothing is timed or counted: each send adds one contractor row to TimeLog (CotrNo = the
// contractor's VendID) and its status letter says whether part or all of the parts went out and
// whether none, part or all came back:
//   U sent partial, received none     X sent all, received none
//   V sent partial, received partial  Y sent all, received partial
//   W sent partial, received all      Z sent all, received all
// The job operation's status follows the last letter written. Hours, cost and OpenJobs stay.
//
// Each action is one write transaction (a savepoint of the caller's open one): a check against what
// the window showed, the row's write and the job operation's status (through SetJobOperStatus)
// commit together or not at all. The questions and supervisor scans come before it, so no lock is
// held while somebody answers.
namespace Barcode {

// The text shown for a contractor row's letter; an empty text for any other letter.
QString ContractorStatusText(const QString &letter);

// Whether a contractor row with this letter still has parts out (U, V, X or Y).
bool ContractorPartsOut(const QString &letter);

// The letter a receive gives a row: Receive All turns U and V into W, X and Y into Z; Receive
// Partial turns U and V into V, X and Y into Y. Any other letter stays.
QString ReceivedLetter(const QString &letter, bool all);

// How an action ended.
enum class ContractorOutcome {
    Done,    // written; the confirmation was shown
    Stopped, // the user or a refused supervisor scan stopped it: nothing written, nothing said
    Changed, // the rows changed at another terminal since the window read them: nothing written,
             // the user was told; the window reads the job again
    Failed,  // nothing written: the reason was shown
};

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

// Sends the parts: a shipped job, an operation out of sequence on a job worked in order, and a
// contractor that already returned all of this operation each need a supervisor (a Yes from a
// supervisor at the terminal, else a supervisor's badge); a shipped job and a returned operation
// make the new row rework. Inside the write it is refused as Changed when the job has meanwhile
// got a row sent all (nothing can be sent then) or, for Send All, an active operation.
ContractorOutcome SendToContractor(const QSqlDatabase &db, const ContractorSend &send,
                                   const TimeLogClock &clock = {});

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

ContractorOutcome ReceiveFromContractor(const QSqlDatabase &db, const ContractorReceive &receive,
                                        const TimeLogClock &clock = {});

} // namespace Barcode
