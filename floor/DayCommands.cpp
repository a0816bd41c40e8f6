#include "DayCommands.h"

#include "Dialect.h"
#include "MessageBox.h"
#include "Statements.h"
#include "TerminalMain.h"
#include "Transaction.h"
#include "frmSuspendQty.h"

#include <QSqlQuery>

namespace Barcode {

namespace {

const QString kNoShift =
    QStringLiteral("You have not been assigned a Shift. Please report to the supervisor to assign you one.");

StartDayResult refused(StartDayOutcome outcome, qint64 signInID = 0) {
    return {outcome, signInID, {}};
}

StartDayResult failed(const QString &error) {
    return {StartDayOutcome::Failed, 0, error};
}

QDateTime nowOf(const TimeLogClock &clock) {
    return clock ? clock() : LocalClockNow();
}

} // namespace

bool InShiftWindow(const QTime &earliest, const QTime &latest, const QTime &now) {
    // Compared to the second, as the shift's times are kept.
    const QTime at(now.hour(), now.minute(), now.second());
    if (earliest > latest)
        return at > earliest || at < latest;
    return at >= earliest && at <= latest;
}

StartDayResult OpenDayPeriod(const QSqlDatabase &db, qint64 empID, const QDateTime &now) {
    const QString nowText = TimeLogTimeText(now);
    Transaction transaction(db);
    if (!transaction.isActive())
        return failed(transaction.error());
    QString error;

    // A period that begins after now means this workstation's clock is behind.
    const std::optional<bool> later =
        StatementHasRow(db, QStringLiteral("SELECT ID FROM Sign_In WHERE Sign_In > ? AND EmpID = ?"),
                        {nowText, empID}, &error);
    if (!later)
        return failed(error);
    if (*later)
        return refused(StartDayOutcome::ClockError);

    QSqlQuery shift(db);
    if (!RunStatement(
            shift,
            QStringLiteral("SELECT Shifts.earliestsignin, Shifts.latestsignout FROM Shifts "
                           "INNER JOIN Employee ON Shifts.ID = Employee.ShiftsID WHERE Employee.EmpID = ?"),
            {empID}, &error))
        return failed(error);
    QTime earliest, latest;
    if (shift.next()) {
        earliest = ShiftTimeOfDay(shift.value(0));
        latest = ShiftTimeOfDay(shift.value(1));
    }
    shift.finish();
    if (!earliest.isValid() || !latest.isValid())
        return refused(StartDayOutcome::NoShift);
    if (!InShiftWindow(earliest, latest, now.time()))
        return refused(StartDayOutcome::OutsideShift);

    // Two terminals, or a second press: the day is started once. On a night shift the period
    // opened yesterday evening is today's.
    const QDate from = earliest > latest ? now.date().addDays(-1) : now.date();
    QSqlQuery open(db);
    if (!RunStatement(
            open,
            QStringLiteral("SELECT ID FROM Sign_In WHERE EmpID = ? AND Sign_In >= ? AND Sign_In < ? "
                           "AND (Sign_Out IS NULL OR Sign_Out = '') ORDER BY ID"),
            {empID, from.toString(Qt::ISODate), now.date().addDays(1).toString(Qt::ISODate)}, &error))
        return failed(error);
    if (open.next())
        return refused(StartDayOutcome::AlreadyStarted, open.value(0).toLongLong());
    open.finish();

    const std::optional<qint64> id =
        InsertReturningKey(db, QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In) VALUES (?, ?)"),
                           QStringLiteral("ID"), {empID, nowText}, &error);
    if (!id)
        return failed(error);
    QSqlQuery signedIn(db);
    if (!RunStatement(signedIn, QStringLiteral("UPDATE Employee SET SignedIn = ? WHERE EmpID = ?"),
                      {1, empID}, &error))
        return failed(error);
    if (!transaction.commit())
        return failed(transaction.error());
    return {StartDayOutcome::Started, *id, {}};
}

StartDayOutcome StartDay(qint64 empID, const TimeLogClock &clock) {
    const StartDayResult result = OpenDayPeriod(TerminalDatabase(), empID, nowOf(clock));
    switch (result.outcome) {
    case StartDayOutcome::Started:
    case StartDayOutcome::AlreadyStarted:
        CurrentSignInID = result.signInID;
        if (result.outcome == StartDayOutcome::AlreadyStarted)
            BeepMessage(QStringLiteral("You have already started the day!"), 5);
        break;
    case StartDayOutcome::ClockError:
        BeepMessage(QStringLiteral("System time error"), 5);
        break;
    case StartDayOutcome::OutsideShift:
        BeepMessage(
            QStringLiteral("You may not start the day outside of the earliest and latest sign-in times."),
            10);
        break;
    case StartDayOutcome::NoShift:
        BeepMessage(kNoShift, 10);
        break;
    case StartDayOutcome::Failed:
        BeepMessage(result.error, 10);
        break;
    }
    return result.outcome;
}

bool EndDay(qint64 empID, bool hasJobRows, const TimeLogClock &clock) {
    // Quantities are asked for: a listed job operation must be suspended with them first.
    if (PartsQtyOnSetting && hasJobRows) {
        ShowMessage(QStringLiteral("You have to suspend all active operations and enter the Parts Quantity "
                                   "completed\nbefore selecting this END DAY option."),
                    QMessageBox::Information, QMessageBox::Ok, QStringLiteral("Unable to End Day"));
        return false;
    }
    QDateTime stop;
    const TimeLogResult result = SignOutEmployee(TerminalDatabase(), empID, PartsQtyOnSetting, &stop, clock);
    if (!result.done()) {
        BeepMessage(result.error, 10);
        return false;
    }
    ShowHoldMessage(QStringLiteral("You have entered END DAY"), 3);
    return true;
}

QString ClosedElsewhereText() {
    return QStringLiteral("This operation was already stopped at another terminal.");
}

StopOutcome StopActiveRow(qint64 jobNo, qint64 rowID, const QString &description, const TimeLogClock &clock,
                          QWidget *dialogParent) {
    const QString name = description.trimmed();
    TimeLogResult result;
    QString done;
    if (jobNo < 1) {
        result = FinishTimeLogRow(TerminalDatabase(), rowID, nullptr, clock);
        done = QStringLiteral("Finished Overhead Operation: ") + name;
    } else {
        qint64 completed = 0;
        qint64 scrapped = 0;
        if (PartsQtyOnSetting) {
            frmSuspendQty dialog(dialogParent);
            if (!dialog.startUp(jobNo, &completed, &scrapped))
                return StopOutcome::Cancelled;
        }
        result = SuspendTimeLogRow(TerminalDatabase(), rowID, completed, scrapped, false, nullptr, clock);
        done = QStringLiteral("Suspended Operation: ") + name;
    }
    switch (result.outcome) {
    case TimeLogOutcome::Done:
        ShowHoldMessage(done, 5);
        return StopOutcome::Stopped;
    case TimeLogOutcome::AlreadyClosed:
        BeepMessage(ClosedElsewhereText(), 5);
        return StopOutcome::ClosedElsewhere;
    case TimeLogOutcome::Failed:
        break;
    }
    BeepMessage(result.error, 10);
    return StopOutcome::Failed;
}

} // namespace Barcode
