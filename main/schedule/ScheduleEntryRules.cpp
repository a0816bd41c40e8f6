#include "ScheduleEntryRules.h"

#include "ScheduleTime.h"
#include "Statements.h"

#include <cmath>

std::optional<QString> ScheduleEntryCheck(std::optional<int> startDay, std::optional<int> startSeconds,
                                          std::optional<int> endDay, std::optional<int> endSeconds) {
    if (!endSeconds || !startSeconds || !endDay || !startDay)
        return QStringLiteral("Schedule entries must have a start and end date/time.");
    if (*startDay > *endDay)
        return QStringLiteral("Start date cannot be after end date.");
    if (*startDay == *endDay && *startSeconds > *endSeconds)
        return QStringLiteral("Start time cannot be after the end time.");
    return std::nullopt;
}

int ScheduleEntryMinute(int seconds) {
    return int(std::nearbyint(double(seconds) / 60.0)); // the default rounding: a half to even
}

int ScheduleEntrySpin(int minutes, bool up) {
    if (up)
        return minutes >= 1440 ? minutes : minutes + 1;
    return minutes < 1 ? minutes : minutes - 1;
}

int ScheduleEntryAlign(int textAlign) {
    return textAlign >= 0 && textAlign <= 3 ? textAlign : 0;
}

ScheduleExtent ScheduleNewEntryExtent(int dateIn, double estimateHours) {
    const qint64 minutes = std::max<qint64>(0, std::llround(estimateHours * 60.0));
    ScheduleExtent extent;
    extent.startDay = dateIn;
    extent.startMinute = 0;
    // An end at midnight stays at minute 1440 of the day before, as the chart keeps it.
    const qint64 days = minutes == 0 ? 0 : (minutes - 1) / 1440;
    extent.endDay = int(dateIn + days);
    extent.endMinute = int(minutes - days * 1440);
    return extent;
}

ScheduleDateLimits ScheduleEntryLimits(std::optional<int> earliest, std::optional<int> latest,
                                       const ScheduleExtent &entry) {
    const int first = std::min(entry.startDay, entry.endDay);
    const int last = std::max(entry.startDay, entry.endDay);
    if (earliest && *earliest > first)
        earliest = first;
    if (latest && *latest < last)
        latest = last;
    return {earliest, latest};
}

bool FillScheduleLoadSet(ScheduleJobSet &set, const QSqlDatabase &db, int firstDay, int lastDay,
                         const std::optional<QString> &excludedOrder, QString *error) {
    if (!excludedOrder)
        return set.fill(firstDay, lastDay, error);
    if (!set.clear(error))
        return false;
    const QString first = dateTextOf(firstDay);
    const QString last = dateTextOf(lastDay);
    if (RunStatement(db,
                     QStringLiteral("INSERT INTO %1 (JobNo) SELECT JobNo FROM Job WHERE Shipped = 0 AND "
                                    "((date(JobDateIn) >= ? AND date(JobDateIn) <= ?) OR "
                                    "(date(JobDateIn) <= ? AND date(JobDueDate) >= ?)) AND "
                                    "(PONo IS NULL OR PONo <> ?)")
                         .arg(set.tableName()),
                     {first, last, first, first, *excludedOrder}, error))
        return true;
    set.clear();
    return false;
}
