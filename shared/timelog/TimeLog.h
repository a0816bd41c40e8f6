#pragma once

#include "JobCost.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

// The time-log engine: the rules by which the time employees spend on job and overhead operations is
// recorded in TimeLog and Sign_In, and rolled into the job operation's and the job's hours and cost.
// The terminal, the tray program and the office program all call these functions; none shows a
// message or holds any state of its own.
//
// Every operation is one transaction (Transaction): on SQLite BEGIN IMMEDIATE, on PostgreSQL the
// write lock. Called while the caller has a transaction open on the same connection, it runs as a
// savepoint of it, so a window's check and its write are one unit; its failure then undoes only its
// own part and the caller decides about the rest. A busy database or any failing statement rolls
// the whole operation back and is reported as Failed with the reason; it is never reported as done.
//
// A stretch is closed once: the close is an UPDATE guarded by Status = 'A' and the operation goes on
// only when that UPDATE changed one row, so when two workstations close the same stretch, one closes
// it and adds its hours, and the other is told AlreadyClosed and writes nothing. Every other change
// of state (finishing a job operation, sending parts to a contractor and receiving them, locating)
// likewise tests in its WHERE clause the state it acts on, and goes on only when its row changed.
// Counters in rows (Employee.OpenJobs, JobOper.OperTime_Amount, Job.TotalHours, Job.JobShopCost)
// change by relative updates inside that transaction.
//
// Times are the workstation's local clock (never the database's), stored as ISO text
// "yyyy-MM-dd HH:mm:ss". The clock is an argument so tests and the tray program can set the time.

// How an operation ended.
enum class TimeLogOutcome {
    Done,          // it did what it was asked
    AlreadyClosed, // the record was no longer in the state the operation acts on (another workstation
                   // changed it first): nothing written
    Failed,        // nothing written (rolled back); TimeLogResult::error says why
};

struct TimeLogResult {
    TimeLogOutcome outcome = TimeLogOutcome::Failed;
    QString error; // why, when Failed

    bool done() const { return outcome == TimeLogOutcome::Done; }
    static TimeLogResult Done() { return {TimeLogOutcome::Done, {}}; }
    static TimeLogResult AlreadyClosed() { return {TimeLogOutcome::AlreadyClosed, {}}; }
    static TimeLogResult Failed(QString why) { return {TimeLogOutcome::Failed, std::move(why)}; }
};

// The time now. Empty (a default-constructed function) means the workstation's local clock.
using TimeLogClock = std::function<QDateTime()>;

// The workstation's local clock.
QDateTime LocalClockNow();

// A time as the engine stores it: "yyyy-MM-dd HH:mm:ss", local time, seconds cut off below.
QString TimeLogTimeText(const QDateTime &time);
// The stored text read back; an invalid QDateTime when the text is no time.
QDateTime TimeLogTimeFromText(const QString &text);

// Hours of a stretch: whole seconds from start to stop over 3600, to 2 decimals (half away from
// zero); a stop before the start gives 0.
double StretchHours(const QDateTime &start, const QDateTime &stop);

// A stretch is costed at the job operation's ShopRate (JobCost.h), as the roll-up costs it.

// The share of a stretch's cost (hours x rate) that goes onto Job.JobShopCost: the cost over the job
// quantity, to a ten-thousandth; a quantity that is empty, 0 or less divides by 1.
Money StretchCostPerPiece(double hours, Money rate, std::optional<qint64> quantity);

// ---- Shop-floor operations ------------------------------------------------------------------

// True in *exists when a TimeLog row of the job (any operation, any employee) has one of the status
// letters (each a single letter, bare or in single quotes, compared without regard to case). An
// empty list finds nothing.
TimeLogResult TimeLogRowsExist(const QSqlDatabase &db, qint64 jobNo, const QStringList &statuses,
                               bool *exists);

// True in *outOfSequence when starting or sending the job's operation at `position` (its SeqNo)
// would break the job's sequence. A position of 1 or less never does. A job worked in order
// (OrderRequired): out of sequence when any operation of the job with a lower SeqNo does not count
// as done: done are catalogue types I and F, and C whose status is X, Y or Z (the whole quantity was
// sent); any other type or a missing catalogue row blocks. Gaps in SeqNo do not matter. A job not
// worked in order: out of sequence when any of its operations has status X.
TimeLogResult CheckSequence(const QSqlDatabase &db, qint64 jobNo, qint64 position, bool *outOfSequence);

// Sets the located flag of one JobOper row (its ID: a job may list an operation twice) to `located`
// while nobody works on it (its status is not A). AlreadyClosed when it is active or gone: nothing
// written. The same flag set twice (two terminals that showed the same list) leaves it so.
TimeLogResult SetOperLocated(const QSqlDatabase &db, qint64 jobOperID, bool located);

// Sets JobOper.Status on every row of the job that lists the operation; an empty letter is stored as
// a single space.
TimeLogResult SetJobOperStatus(const QSqlDatabase &db, qint64 jobNo, qint64 operNo, const QString &status);

// Opens a stretch for the employee: OpenJobs + 1, a TimeLog row with status A, StartDate = now,
// the rework flag and the sign-in period (signID, 0 when none), and the job operation's status set to
// operStatus (empty = "A"; "R" for rework). jobNo 0 is overhead work (no job operation to set).
// The new row's ID in *newID.
TimeLogResult StartTimeLogRow(const QSqlDatabase &db, qint64 empID, qint64 jobNo, qint64 operNo, bool rework,
                              const QString &operStatus, qint64 signID, qint64 *newID = nullptr,
                              const TimeLogClock &clock = {});

// The same inside the caller's open write transaction, as one part of it with no savepoint of its
// own, for a caller that rolls its whole transaction back when this is not done (the terminal's
// start checks the operation's state and opens the stretch as one unit): the savepoint would only
// cost two more statements, on a server two more round trips. Failed, writing nothing, when no
// transaction is open on the connection.
TimeLogResult StartTimeLogRowInTransaction(const QSqlDatabase &db, qint64 empID, qint64 jobNo, qint64 operNo,
                                           bool rework, const QString &operStatus, qint64 signID,
                                           qint64 *newID = nullptr, const TimeLogClock &clock = {});

// Closes an in-house stretch as D at *stopTime (invalid = now; the time used is handed back): its
// hours, SuspDate, parts completed and scrapped, and the pending flag; the job operation's status A
// becomes D (R becomes F) when no other stretch of it stays active; the row's employee's OpenJobs - 1
// (not below 0); the hours onto the job operation's first row (lowest SeqNo, then ID) and the job's
// TotalHours, the cost per piece onto JobShopCost. AlreadyClosed when the row is not active;
// Failed when there is no such row. *hours gets the stretch's hours when given.
TimeLogResult SuspendTimeLogRow(const QSqlDatabase &db, qint64 id, qint64 partsQty, qint64 partsScrap,
                                bool partsPending, QDateTime *stopTime = nullptr,
                                const TimeLogClock &clock = {}, double *hours = nullptr);

// Closes an overhead stretch as F at *stopTime (as above): hours and FinishDate; the job
// operation's status F; OpenJobs - 1. Quantities and the job's figures stay. AlreadyClosed when the
// row is not active.
TimeLogResult FinishTimeLogRow(const QSqlDatabase &db, qint64 id, QDateTime *stopTime = nullptr,
                               const TimeLogClock &clock = {}, double *hours = nullptr);

// Ends the employee's day at *stopTime (invalid = now; handed back): every active in-house stretch
// (catalogue type I) begun by then is suspended with no parts and the pending flag partsPending,
// every overhead one (O) finished; contractor rows stay. Every open sign-in period begun by then
// gets Sign_Out, except the one that holds work begun after the stop time: a late pass (the tray
// program slept, or a run that takes a while) must not leave work running outside any open period,
// so the latest open period begun by such a stretch's start stays open and the employee stays
// signed in. Stretches and periods begun after the stop time stay open. OpenJobs becomes the number
// of the employee's active rows left; SignedIn is set while a period stays open and cleared
// otherwise. *laterWorkBegan, when given, gets the start of the earliest active stretch begun after
// the stop time that keeps a period open (the employee was left signed in for it), else an invalid
// time.
TimeLogResult SignOutEmployee(const QSqlDatabase &db, qint64 empID, bool partsPending,
                              QDateTime *stopTime = nullptr, const TimeLogClock &clock = {},
                              QDateTime *laterWorkBegan = nullptr);

// Finishes the job operation for good, as a supervisor does at the terminal: its status becomes F
// (every row of the job that lists it) only while it is not F already and none of its stretches is
// active; then every suspended stretch of it (D) becomes F with FinishDate `when` and the supervisor.
// AlreadyClosed when it is finished already or a stretch of it is active (an employee started it
// meanwhile), or the job no longer lists it: nothing written. Hours and cost stay.
TimeLogResult FinishJobOperation(const QSqlDatabase &db, qint64 jobNo, qint64 operNo, qint64 supervID,
                                 const QDateTime &when);

// ---- Contractors -----------------------------------------------------------------------------
// A job's parts sent to an outside contractor for a contractor operation, and their return. Nothing
// is timed or counted: each send adds one contractor row to TimeLog (CotrNo = the contractor's
// VendID) whose status letter says whether part or all of the parts went out and whether none, part
// or all came back:
//   U sent partial, received none     X sent all, received none
//   V sent partial, received partial  Y sent all, received partial
//   W sent partial, received all      Z sent all, received all
// The job operation's status follows the last letter written. Hours, cost and OpenJobs stay.

// Whether a contractor row with this letter still has parts out (U, V, X or Y).
bool ContractorPartsOut(const QString &letter);

// The letter a receive gives a row: receiving all turns U and V into W, X and Y into Z; receiving
// part turns U and V into V, X and Y into Y. Any other letter stays.
QString ReceivedLetter(const QString &letter, bool all);

// A send as the terminal decided it.
struct ContractorSendRow {
    qint64 empID = 0;
    qint64 jobNo = 0;
    qint64 operNo = 0;
    qint64 vendID = 0;
    QString letter;      // "U" (part of the parts) or "X" (all of them)
    bool rework = false; // a shipped job, or parts this contractor had returned all
    qint64 signID = 0;   // the employee's open sign-in period, 0 when none
};

// Sends the parts: the job operation's status becomes the letter, only while no row of the job is
// sent all (X) and, for a send of all, no operation of the job is active (A); then the contractor
// row is added with StartDate = now. AlreadyClosed when the job was sent all or, for X, started
// meanwhile, or the job no longer lists the operation: nothing written. Failed for a letter other
// than U or X. The new row's ID in *newID.
TimeLogResult SendPartsToContractor(const QSqlDatabase &db, const ContractorSendRow &send,
                                    const TimeLogClock &clock = {}, qint64 *newID = nullptr);

// A contractor row as the terminal showed it.
struct ContractorRowShown {
    qint64 id = 0; // TimeLog.ID
    QString letter;
};

// Receives part or all of one contractor row of the job operation: its letter moves on
// (ReceivedLetter) with FinishDate = now, only while it still has the letter shown, and the job
// operation's status becomes the new letter. No other row is touched. AlreadyClosed when the row
// moved on meanwhile, or the letter shown has no parts out: nothing written. The letter written in
// *received.
TimeLogResult ReceiveFromContractorRow(const QSqlDatabase &db, qint64 jobNo, qint64 operNo,
                                       const ContractorRowShown &row, bool all,
                                       const TimeLogClock &clock = {}, QString *received = nullptr);

// Receives all the parts of the job operation from every contractor: each shown row with parts out
// is received all, only while the operation's rows with parts out are still exactly those shown with
// those letters; the job operation's status becomes W when it was U or V, else Z. AlreadyClosed when
// the rows changed meanwhile (a row sent or received at another terminal), or none has parts out:
// nothing written.
TimeLogResult ReceiveOperationFromContractors(const QSqlDatabase &db, qint64 jobNo, qint64 operNo,
                                              const QList<ContractorRowShown> &shown,
                                              const TimeLogClock &clock = {});

// ---- Office corrections --------------------------------------------------------------------
// Each is one transaction, or a savepoint of the caller's open one.

// Closes an active stretch at the given time, as the sign-in period editor does when it closes a
// period: an overhead row (catalogue type O) is finished as F, any other as D with its full hours and
// cost rolled up as SuspendTimeLogRow does (hours clamp at 0; job rate rule; status; OpenJobs).
// Its parts completed and scrapped and its pending flag stay as they are.
// A stop before the start gives 0 hours and adds nothing. AlreadyClosed when the row is not active.
TimeLogResult CloseTimeLogRowAt(const QSqlDatabase &db, qint64 id, const QDateTime &stopTime,
                                double *hours = nullptr);

// A time record entered by hand: status "0", never active.
struct HandTimeLogRow {
    qint64 empID = 0;
    qint64 jobNo = 0;
    qint64 operNo = 0;
    QDateTime startDate;
    QDateTime finishDate; // stored as SuspDate and FinishDate
    double accumTime = 0; // hours, stored to 2 decimals
    qint64 partsQty = 0;
    qint64 partsScrap = 0;
    bool rework = false;
    qint64 signID = 0;
};

// Adds the row and recomputes the job's hours and cost from the whole time log (RecalcJobCost).
TimeLogResult AddTimeLogRow(const QSqlDatabase &db, const HandTimeLogRow &row, qint64 *newID = nullptr);

// Deletes a time record that is not active, then recomputes the job (RecalcJobCost) so its hours come
// off exactly, and takes the status off the job operation when no record of it is left
// (ClearOperFinished; its outcome in *cleared). Failed when the row is active, has no status or is
// missing.
TimeLogResult DeleteTimeLogRow(const QSqlDatabase &db, qint64 id, ClearOperOutcome *cleared = nullptr);

// Deletes a closed sign-in period that no time record names. Failed (with why) when the period is
// open, missing or named by a time record.
TimeLogResult DeleteSignInPeriod(const QSqlDatabase &db, qint64 signID);

// Sets the parts completed and scrapped of a time record and its pending flag.
TimeLogResult SetTimeLogPartsQty(const QSqlDatabase &db, qint64 id, qint64 partsQty, qint64 partsScrap,
                                 bool partsPending = false);

// ---- Sign-in periods corrected in the office -----------------------------------------------

// Writes a sign-in period typed in the office. signID 0 adds a period of the employee with its own
// key (in *newID); any other changes the times of that period. Failed when the period to change is
// gone. Its time records are left alone: closing them is CloseTimeLogRowAt's.
TimeLogResult WriteSignInPeriod(const QSqlDatabase &db, qint64 empID, qint64 signID, const QDateTime &signIn,
                                const QDateTime &signOut, qint64 *newID = nullptr);

// Clears the employee's SignedIn once the corrected period is the employee's latest (latest sign-in,
// then highest ID): the period the terminal left open has been closed by hand. *cleared tells
// whether it was the latest.
TimeLogResult SignOutAfterPeriodEdit(const QSqlDatabase &db, qint64 empID, qint64 signID,
                                     bool *cleared = nullptr);
