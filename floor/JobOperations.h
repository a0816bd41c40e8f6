#pragma once

#include "TimeLog.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// The rules behind the terminal's job windows (start operation, locate, finish): the job a scan
// names, the job's operations as the lists show them with the picture of each row, the checks and
// the writes of a start, and the overhead operations. No windows here; the windows in JobOperWindow.h
// and frm*.h call these, and the time-log engine (TimeLog.h) for a locate and a finish.
//
// A row of a list is one JobOper row and is keyed by its ID, so a job that lists an operation twice
// still has two rows; the time log addresses the job operation by job and operation number.
namespace Barcode {

// The pictures of the lists' rows.
inline const QString kImageGreenlight = QStringLiteral("greenlight"); // may be started, located
inline const QString kImageRedlight = QStringLiteral("redlight");     // worked on (or not to finish)
inline const QString kImageLocked = QStringLiteral("locked");         // not located
inline const QString kImageDisabled = QStringLiteral("disabled");     // a contractor's operation
inline const QString kImageFinish = QStringLiteral("finish");         // finished
inline const QString kImageBox = QStringLiteral("box");               // not worked in house

// ---- The job ---------------------------------------------------------------------------------

// The job as the header of the job windows shows it.
struct TerminalJob {
    qint64 jobNo = 0;
    QString poNo;
    QString custID;
    QString partNo;
    QString quantity;
    bool orderRequired = false; // worked in sequence
    bool shipped = false;
    QDate dateIn;
    QDate dueDate;
    QString travelerNotes;
};

// Reads the job. nullopt with *error empty when there is no such job; with the reason when the read
// failed.
std::optional<TerminalJob> ReadTerminalJob(const QSqlDatabase &db, qint64 jobNo, QString *error);

// Whether a scanned text, blanks cut off, is a whole number (digits only).
bool ScanIsNumber(const QString &text);
// The job number a scanned text names: the value of the digits its first five characters begin
// with; 0 when it begins with none.
qint64 JobNoOfScan(const QString &text);
// Job numbers the terminal can name.
inline bool IsTerminalNumber(qint64 number) {
    return number >= 1 && number <= 32767;
}

// ---- The job's operations --------------------------------------------------------------------

struct JobOperRow {
    qint64 id = 0; // JobOper.ID: the key of the row in every list
    qint64 jobNo = 0;
    qint64 seqNo = 0;
    qint64 operNo = 0;
    QString description;
    QString operType; // the catalogue's type, upper case
    QString department;
    QString status; // JobOper.Status as read, blanks cut off, upper case
    bool located = false;
    bool working = false; // the employee has an active stretch of this job operation
};

// The job's operations that the catalogue knows, in order of SeqNo (then ID), with whether the
// employee (0: nobody) has an active stretch on each. False with *error when the read failed.
bool ReadJobOperations(const QSqlDatabase &db, qint64 jobNo, qint64 empID, QList<JobOperRow> *rows,
                       QString *error);

// The sequence number as the lists show it before the description: right-aligned in three places
// (a longer number whole), a point and two spaces.
QString SequenceText(qint64 seqNo);
// "Inhouse" for an in-house operation, else "OC".
QString OperTypeText(const JobOperRow &row);

// The picture of a row in the start list; empty when the row is not listed there. A contractor's
// operation is "disabled"; one the employee works on "redlight"; an in-house one "locked" until it
// is located, then "greenlight"; any other type is listed only while the employee works on it.
QString StartListImage(const JobOperRow &row);
// The start list's "Department": the department of an in-house operation, the contractor text of
// any other.
QString StartDepartmentText(const JobOperRow &row);

// The picture of a row in the locate list; empty when not listed: in-house "locked" or
// "greenlight" by its located flag, a contractor's "disabled"; other types are not listed.
QString LocateListImage(const JobOperRow &row);
// The locate list's "Center Location": the department of a located in-house operation, empty for
// one not located, the contractor text of a contractor's operation.
QString LocateCenterText(const JobOperRow &row);

// The picture of a row in the finish list: in-house "greenlight" while its status is empty or D
// (nobody on it, not finished), "finish" when F, "redlight" for any other; any other type "box".
QString FinishListImage(const JobOperRow &row);

// ---- Start -------------------------------------------------------------------------------------

// What the start of a job operation is, by the operation's status and the job.
enum class StartKind {
    Normal,           // A; needs a supervisor only out of sequence
    ReworkOfFinished, // the operation is finished (F): rework, status R
    ReworkAgain,      // rework in progress (R): rework, status A
    ShippedJob,       // not finished, but the job is shipped: status R, no rework flag
};

StartKind StartKindOf(const QString &status, bool shipped);
// The rework flag of the new row.
bool StartIsRework(StartKind kind);
// The status letter the engine sets on the job operation (empty: A).
QString StartOperStatus(StartKind kind);
// Whether the start makes a job worked in sequence non-sequential: every start but a normal one.
bool StartClearsOrderRequired(StartKind kind, bool orderRequired);
// Why a supervisor must allow the start: "This job has been shipped." or "This operation has been
// finished."; empty for a normal start.
QString StartReason(StartKind kind, bool shipped);

// The state a start decides on, read for one JobOper row.
struct StartState {
    qint64 jobNo = 0;
    qint64 operNo = 0;
    qint64 seqNo = 0;
    QString status;
    QString operType;
    bool located = false;
    bool working = false; // the employee has an active stretch of the job operation
    bool shipped = false;
    bool orderRequired = false;
};

// nullopt with *error empty when the row is gone; with the reason when the read failed.
std::optional<StartState> ReadStartState(const QSqlDatabase &db, qint64 jobOperID, qint64 empID,
                                         QString *error);

// What the person at the terminal allowed: the kind of start, and out of sequence.
struct StartApproval {
    StartKind kind = StartKind::Normal;
    bool outOfSequence = false;
};

// Starts the employee on the JobOper row in one transaction: reads the row again and starts only
// when it is still a located in-house operation the employee is not on, its kind of start is the
// one allowed, and it is not out of sequence unless that was allowed; otherwise AlreadyClosed and
// nothing is written (another terminal changed it). The start is StartTimeLogRow; a start other
// than a normal one also makes a job worked in sequence non-sequential.
TimeLogResult StartJobOperation(const QSqlDatabase &db, qint64 empID, qint64 jobOperID,
                                const StartApproval &approval, qint64 signID, const TimeLogClock &clock = {},
                                qint64 *newID = nullptr);

// ---- Overhead ----------------------------------------------------------------------------------

struct OverheadRow {
    qint64 operNo = 0;
    QString description;
    bool working = false; // the employee has an active stretch on it
};

// The catalogue's overhead operations (type O) by description.
bool ReadOverheadOperations(const QSqlDatabase &db, qint64 empID, QList<OverheadRow> *rows, QString *error);

// Starts overhead work (job 0) for the employee in one transaction, unless the employee already
// has an active stretch on the operation (AlreadyClosed, nothing written).
TimeLogResult StartOverheadWork(const QSqlDatabase &db, qint64 empID, qint64 operNo, qint64 signID,
                                const TimeLogClock &clock = {}, qint64 *newID = nullptr);

} // namespace Barcode
