#include "ShiftTimetable.h"

#include "CodedValues.h"
#include "DatabaseError.h"
#include "TimeOfDay.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

constexpr int kMinutesPerDay = 24 * 60;
// How many minutes after its time a row is still due.
constexpr int kDueMinutes = 10;

int minuteOfDay(const QTime &time) {
    return time.hour() * 60 + time.minute();
}

QDateTime wholeMinute(const QDateTime &time) {
    return QDateTime(time.date(), QTime(time.time().hour(), time.time().minute()));
}

// The row's latest due moment and its minutes since, when it has one at `now`.
struct Moment {
    QDateTime action; // the row's time on its action date
    QDateTime start;  // the minute from which it is due
    int minutes = 0;  // whole minutes from the row's time to now
};

Moment latestMoment(const ShiftTimerRow &row, ShiftAction action, const QDateTime &now) {
    // A sign-out waits for the minute after its time, so that a suspend of the same minute goes first.
    const int wait = action == ShiftAction::SignOut ? 1 : 0;
    int minutes = ((minuteOfDay(now.time()) - minuteOfDay(row.runTime)) % kMinutesPerDay + kMinutesPerDay) %
                  kMinutesPerDay;
    if (minutes < wait)
        minutes += kMinutesPerDay;
    const QDateTime start = wholeMinute(now).addSecs(-qint64(minutes - wait) * 60);
    const QDateTime rowMinute = start.addSecs(-qint64(wait) * 60);
    return {QDateTime(rowMinute.date(), row.runTime), start, minutes};
}

} // namespace

ShiftAction ShiftActionOf(const QString &runType) {
    const QString type = runType.trimmed().toUpper();
    if (type == QString::fromLatin1(ShiftRunType::Suspend).toUpper())
        return ShiftAction::Suspend;
    if (type == QString::fromLatin1(ShiftRunType::Signout).toUpper())
        return ShiftAction::SignOut;
    return ShiftAction::None;
}

std::optional<QTime> ReadRunTime(const QVariant &value) {
    // Older rows hold the 12-hour text in either case; the office's rule reads both forms.
    const std::optional<QTime> time = ReadStoredTime(value.toString().toUpper());
    if (!time || !time->isValid())
        return std::nullopt;
    return time;
}

bool LoadShiftTimerRows(const QSqlDatabase &db, std::vector<ShiftTimerRow> *rows, QString *error) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT ShiftsTimer.ID, ShiftsTimer.shiftsid, ShiftsTimer.runtime, "
                                      "ShiftsTimer.runtype, Shifts.Description FROM ShiftsTimer "
                                      "JOIN Shifts ON Shifts.ID = ShiftsTimer.shiftsid "
                                      "ORDER BY ShiftsTimer.runtime, ShiftsTimer.ID")) ||
        !query.exec()) {
        *error = DatabaseErrorText(query.lastError(), db);
        return false;
    }
    std::vector<ShiftTimerRow> read;
    while (query.next()) {
        ShiftTimerRow row;
        row.id = query.value(0).toLongLong();
        row.shiftID = query.value(1).toLongLong();
        row.runTime = ReadRunTime(query.value(2)).value_or(QTime());
        row.runType = query.value(3).toString();
        row.shift = query.value(4).toString();
        read.push_back(row);
    }
    // Older rows hold 12-hour text, which does not sort in time order; rows that do not read go last.
    std::stable_sort(read.begin(), read.end(), [](const ShiftTimerRow &a, const ShiftTimerRow &b) {
        if (a.runTime.isValid() != b.runTime.isValid())
            return a.runTime.isValid();
        return a.runTime < b.runTime;
    });
    *rows = std::move(read);
    return true;
}

std::vector<DueRun> DueShiftRuns(const std::vector<ShiftTimerRow> &rows, const QDateTime &previousPass,
                                 const QDateTime &now) {
    std::vector<DueRun> due;
    if (!now.isValid())
        return due;
    for (ShiftAction action : {ShiftAction::Suspend, ShiftAction::SignOut}) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const ShiftTimerRow &row = rows[i];
            if (!row.runTime.isValid() || ShiftActionOf(row.runType) != action)
                continue;
            const Moment moment = latestMoment(row, action, now);
            if (row.lastRun == moment.action.date())
                continue;
            const bool inWindow = moment.minutes <= kDueMinutes;
            const bool slept = previousPass.isValid() && moment.start > previousPass;
            if (inWindow || slept)
                due.push_back({int(i), action, moment.action});
        }
    }
    return due;
}

void ShiftTimetable::markRun(const DueRun &run) {
    if (run.row >= 0 && size_t(run.row) < m_rows.size())
        m_rows[size_t(run.row)].lastRun = run.actionTime.date();
}

bool ShiftTimetable::isDone(int row, const QDateTime &now) const {
    return row >= 0 && size_t(row) < m_rows.size() && m_rows[size_t(row)].lastRun.isValid() &&
           m_rows[size_t(row)].lastRun == now.date();
}
