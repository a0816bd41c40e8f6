#pragma once

#include "TimeLog.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>
#include <vector>

// The shifts' suspend and sign-out timetable as the tray program runs it, and the rule of which rows
// are due at a given moment. No window and no clock of its own: the time is always an argument.
//
// A suspend row is due from its own minute for ten more minutes; a sign-out row from the minute after
// its time to the tenth. Minutes compare around the clock, so a row whose window reaches past
// midnight is still due after it and is dated the day before. A row runs at most once for each date
// it is dated at (the action date), which the row remembers; a row whose moment fell between the
// previous pass and this one (the workstation slept through it) runs once in this pass, however
// late, dated at its own time. Due suspends run before due sign-outs, each in timetable order.

enum class ShiftAction { None, Suspend, SignOut };

// The action of a runtype, compared without regard to case ("Suspend", "Signout"); None for any other.
ShiftAction ShiftActionOf(const QString &runType);

// A runtime as stored: 24-hour "HH:MM:SS" (or "H:MM:SS"), or the 12-hour "h:mm:ss AM" that older
// data holds. nullopt for anything else.
std::optional<QTime> ReadRunTime(const QVariant &value);

// One row of the timetable.
struct ShiftTimerRow {
    qint64 id = 0;      // ShiftsTimer.ID
    qint64 shiftID = 0; // ShiftsTimer.shiftsid
    QString runType;    // as stored
    QTime runTime;      // null when the stored text does not read; such a row is never due
    QString shift;      // the shift's Description
    QDate lastRun;      // the action date of the row's last run; null before its first
};

// Every ShiftsTimer row with its shift's description, in order of time (then ID). False with the
// reason when the read fails.
bool LoadShiftTimerRows(const QSqlDatabase &db, std::vector<ShiftTimerRow> *rows, QString *error);

// A row that is due, and the time its action is dated at: the row's time on its action date.
struct DueRun {
    int row = 0; // index into the rows
    ShiftAction action = ShiftAction::None;
    QDateTime actionTime;

    bool operator==(const DueRun &) const = default;
};

// The rows due at `now`. previousPass is the time of the pass before (invalid at start-up, when only
// the ten minutes count).
std::vector<DueRun> DueShiftRuns(const std::vector<ShiftTimerRow> &rows, const QDateTime &previousPass,
                                 const QDateTime &now);

// The timetable with the memory a running program keeps between passes.
class ShiftTimetable {
public:
    explicit ShiftTimetable(std::vector<ShiftTimerRow> rows = {}) : m_rows(std::move(rows)) {}

    bool load(const QSqlDatabase &db, QString *error) { return LoadShiftTimerRows(db, &m_rows, error); }
    const std::vector<ShiftTimerRow> &rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.empty(); }

    // The rows due in a pass at `now`.
    std::vector<DueRun> due(const QDateTime &now) const { return DueShiftRuns(m_rows, m_previousPass, now); }
    // A due row's action went through: it does not run again for that action date. A row whose
    // action failed is not marked, so the next pass tries it again.
    void markRun(const DueRun &run);
    // The pass at `now` is over; the next one catches up on what falls after it.
    void passEnded(const QDateTime &now) { m_previousPass = now; }
    // Whether the row shows "Done": it ran for the date of `now`.
    bool isDone(int row, const QDateTime &now) const;

private:
    std::vector<ShiftTimerRow> m_rows;
    QDateTime m_previousPass;
};
