#pragma once

#include "TimeLog.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <QtGlobal>

class QWidget;

// What an employee does to the time record from the command screen without opening a window of
// work: start the day, end the day, and stop one active operation (suspend a job's in-house
// operation, finish an overhead one). The rules are plain functions over the database, so they are
// tested without the screen; the terminal's functions (StartDay, EndDay, StopActiveRow) run them at
// the clock's time and tell the person at the scanner what happened.
namespace Barcode {

// Whether a start of day at `now` lies inside the shift's sign-in window, to the second. A day
// shift (earliest at or before latest) takes earliest..latest, both ends included. A shift that
// crosses midnight (earliest later than latest) refuses latest..earliest, both ends included, and
// takes every other time.
bool InShiftWindow(const QTime &earliest, const QTime &latest, const QTime &now);

enum class StartDayOutcome {
    Started,        // a new period is open
    ClockError,     // the employee has a period that begins later than now: the clock is wrong
    OutsideShift,   // now is outside the shift's sign-in window
    AlreadyStarted, // a period of today (or of yesterday evening, on a night shift) is still open
    NoShift,        // the employee has no shift, or its window does not read
    Failed,         // nothing written; error says why
};

struct StartDayResult {
    StartDayOutcome outcome = StartDayOutcome::Failed;
    qint64 signInID = 0; // the new period, or the one already open
    QString error;
};

// The start of the day as one write transaction, so that the checks and the write cannot be split
// by another terminal: the clock check, the shift's window, no open period of today, then a new
// Sign_In period at `now` and the employee's SignedIn. Nothing is written unless Started.
StartDayResult OpenDayPeriod(const QSqlDatabase &db, qint64 empID, const QDateTime &now);

// Start Day at the terminal for the employee, at the clock's time (empty: the workstation's). A
// refusal or failure is told with a beep and a hold message. Started and AlreadyStarted make the
// open period the terminal's CurrentSignInID.
StartDayOutcome StartDay(qint64 empID, const TimeLogClock &clock = {});

// End Day at the terminal. With parts quantities asked for (PartsQtyOnSetting) and an in-house
// operation on the command screen's list (hasJobRows), the employee is told to suspend it first and
// nothing changes. Otherwise every active operation of the employee is closed and the open periods
// signed out (SignOutEmployee), and "You have entered END DAY" is shown. True when the day ended: the
// caller then closes the command screen. A failed write shows its reason and gives false.
bool EndDay(qint64 empID, bool hasJobRows, const TimeLogClock &clock = {});

enum class StopOutcome {
    Stopped,         // suspended or finished, and told
    Cancelled,       // the quantity dialog was cancelled: nothing written, nothing told
    ClosedElsewhere, // another workstation closed the stretch meanwhile: told, the list must be reloaded
    Failed,          // nothing written; the reason was shown
};

// Stops one active row of the command screen: an overhead row (jobNo below 1) is finished; an
// in-house row is suspended with the quantities the quantity dialog asks for (when the shop asks
// for them; else 0 and 0), never left pending. `description` is the operation's, as listed.
// dialogParent: the window the quantity dialog belongs to.
StopOutcome StopActiveRow(qint64 jobNo, qint64 rowID, const QString &description,
                          const TimeLogClock &clock = {}, QWidget *dialogParent = nullptr);

// The message of a stretch that another workstation closed while it was listed here.
QString ClosedElsewhereText();

} // namespace Barcode
