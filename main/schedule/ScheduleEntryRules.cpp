#include "ScheduleEntryRules.h"

#include "ScheduleTime.h"
#include "Statements.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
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

ScheduleExtent ScheduleEntryStartMoved(const ScheduleExtent &entry, int startDay) {
    ScheduleExtent moved = entry;
    moved.startDay = startDay;
    if (startDay > entry.endDay)
        moved.endDay = entry.endDay + (startDay - entry.startDay);
    return moved;
}

std::optional<int> ScheduleEntryLatestStart(std::optional<int> latestEnd, int startDay, int endDay) {
    if (!latestEnd)
        return std::nullopt;
    return std::max(endDay, *latestEnd - (endDay - startDay));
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

QString ScheduleLoadRow::text() const {
    return QStringLiteral("%1;%2").arg(operNo).arg(description);
}

namespace {

ScheduleLoadBar entryBarOf(const ScheduleLoadRequest &request) {
    ScheduleLoadBar entry;
    entry.entry = true;
    entry.jobNo = request.entryJobNo;
    entry.bar.extent = request.entryExtent;
    entry.bar.text = request.entryText;
    entry.bar.textAlign = request.entryAlign;
    entry.bar.tag = request.entryTag;
    return entry;
}

// The entry's row alone, named as in the schedule window.
ScheduleLoadChart entryRowChart(const ScheduleLoadRequest &request) {
    ScheduleLoadChart chart;
    ScheduleLoadRow row;
    row.operNo = request.key.operNo;
    row.description = request.description;
    row.bars << entryBarOf(request);
    chart.rows << row;
    chart.entryRow = 1;
    chart.entryBar = 1;
    return chart;
}

} // namespace

std::optional<ScheduleLoadChart> BuildScheduleLoad(const QSqlDatabase &db, const ScheduleJobSet &set,
                                                   const QList<ScheduleRow> &windowRows,
                                                   const ScheduleLoadRequest &request, QString *error) {
    if (request.key.operType == QLatin1String("C"))
        return entryRowChart(request);
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT OperDepartment.ID, OperDepartment.Department FROM Operation INNER JOIN "
                                     "OperDepartment ON Operation.OperDepartment_ID = OperDepartment.ID WHERE "
                                     "Operation.Description = ? ORDER BY OperDepartment.ID, Operation.OperNo"),
                      {request.description}, error))
        return std::nullopt;
    if (!query.next())
        return entryRowChart(request);
    ScheduleLoadChart chart;
    chart.department = true;
    const qint64 departmentId = query.value(0).toLongLong();
    chart.departmentName = query.value(1).toString();

    QList<std::pair<qint64, QString>> operations;
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT OperNo, Description FROM Operation WHERE OperDepartment_ID = ? "
                                     "ORDER BY Description, OperNo"),
                      {departmentId}, error))
        return std::nullopt;
    while (query.next())
        operations.append({query.value(0).toLongLong(), query.value(1).toString()});

    // The stored entries of the set's jobs on the department's operations, each once.
    QHash<qint64, QList<ScheduleLoadBar>> stored;
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT s.ID, s.JobNo, s.OperNo, s.Description, s.TextAlign, s.StartDate, "
                                     "s.StartTime, s.EndDate, s.EndTime FROM JobOperSchedule s INNER JOIN Operation o "
                                     "ON o.OperNo = s.OperNo WHERE o.OperDepartment_ID = ? AND EXISTS (SELECT 1 FROM "
                                     "%1 v WHERE v.JobNo = s.JobNo) AND EXISTS (SELECT 1 FROM JobOper j WHERE "
                                     "j.JobNo = s.JobNo AND j.OperNo = s.OperNo) ORDER BY s.StartDate, "
                                     "MINUTEOFDAY(s.StartTime), s.ID")
                          .arg(set.tableName()),
                      {departmentId}, error))
        return std::nullopt;
    while (query.next()) {
        ScheduleLoadBar load;
        load.bar.tag = query.value(0).toString();
        load.jobNo = query.value(1).toLongLong();
        load.bar.text = query.value(3).toString();
        load.bar.textAlign = query.value(4).toInt();
        load.bar.extent.startDay = dayNumberOf(query.value(5)).value_or(0);
        load.bar.extent.startMinute = minuteOfDayOf(query.value(6).toString()).value_or(0);
        load.bar.extent.endDay = dayNumberOf(query.value(7)).value_or(0);
        load.bar.extent.endMinute = minuteOfDayOf(query.value(8).toString()).value_or(0);
        stored[query.value(2).toLongLong()].append(load);
    }

    for (const auto &[operNo, description] : operations) {
        const QList<ScheduleLoadBar> records = stored.value(operNo);
        const bool isEntry = description == request.description;
        QList<ScheduleLoadBar> copies;
        for (int i = 0; i < windowRows.size(); ++i) {
            const ScheduleRow &row = windowRows.at(i);
            if (row.heading || row.caption != description)
                continue;
            for (int j = 0; j < row.bars.size(); ++j) {
                const ScheduleBar &bar = row.bars.at(j);
                if (!bar.isLive() || (i + 1 == request.entryRow && j + 1 == request.entryBar))
                    continue;
                ScheduleLoadBar copy;
                copy.bar = bar;
                copy.sourceRow = i + 1;
                copy.sourceBar = j + 1;
                copies << copy;
            }
        }
        if (!request.add && !request.viewUnscheduled && records.isEmpty() && copies.isEmpty() && !isEntry)
            continue;
        ScheduleLoadRow row;
        row.operNo = operNo;
        row.description = description;
        for (const ScheduleLoadBar &record : records) {
            if (record.jobNo == request.entryJobNo ||
                (!request.add && !request.entryTag.isEmpty() && record.bar.tag == request.entryTag))
                continue;
            row.bars << record;
        }
        if (isEntry && request.add)
            row.bars << entryBarOf(request); // keeps its place among the row's bars
        row.bars << copies;
        if (isEntry && !request.add)
            row.bars << entryBarOf(request); // drawn above the copies
        chart.rows << row;
        if (isEntry) {
            chart.entryRow = int(chart.rows.size());
            for (int b = 0; b < row.bars.size(); ++b)
                if (row.bars.at(b).entry)
                    chart.entryBar = b + 1;
        }
    }
    if (chart.entryRow == 0) {
        // The entry's operation is not of its department's catalogue rows: its row alone.
        return entryRowChart(request);
    }
    return chart;
}

std::optional<ScheduleExtent> ScheduleEntryDragged(const ScheduleExtent &after) {
    if (after.start() < after.end())
        return after;
    return std::nullopt;
}
