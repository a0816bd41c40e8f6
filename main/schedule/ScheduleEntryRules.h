#pragma once

#include "ScheduleRules.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The rules of the schedule entry dialogs ("New Vs. Load", "Edit Vs. Load"), without widgets: the
// checks of OK, the time boxes' minutes, the alignment read from a bar, where a new entry is
// drawn, the date limits an entry opens with and the load set of the dialog's own job set.
//
// Days are day numbers and times minutes of the day (ScheduleTime.h); the time boxes hold seconds.

// The message OK shows for the fields, nullopt when they may be written: an empty date or time box
// (nullopt), a start day after the end day, or on one day a start time after the end time. A start
// equal to the end is accepted.
std::optional<QString> ScheduleEntryCheck(std::optional<int> startDay, std::optional<int> startSeconds,
                                          std::optional<int> endDay, std::optional<int> endSeconds);

// A time box's seconds as the bar's minutes, rounded to the nearest minute (a half to the even one).
int ScheduleEntryMinute(int seconds);

// A spin of a time box: one minute down unless below 1, one up unless 1440 or more.
int ScheduleEntrySpin(int minutes, bool up);

// A bar's text alignment as the dialog takes it: 0 to 3 as they are, anything else 0 ("Left Align").
int ScheduleEntryAlign(int textAlign);

// Where a new entry is drawn: from midnight of the job's date-in for the operation's estimated
// hours (rounded to the minute; nothing shorter than no time), running into the next days when
// longer than a day.
ScheduleExtent ScheduleNewEntryExtent(int dateIn, double estimateHours);

// The date limits an entry dialog opens with: the window's span (either end may be missing), each
// end widened to the entry so that opening never changes it.
struct ScheduleDateLimits {
    std::optional<int> earliest;
    std::optional<int> latest;
    bool operator==(const ScheduleDateLimits &) const = default;
};
ScheduleDateLimits ScheduleEntryLimits(std::optional<int> earliest, std::optional<int> latest,
                                       const ScheduleExtent &entry);

// The entry's start date moved to startDay: a start past the end date takes the end with it, the
// entry keeping its length in days; a start up to the end date leaves the end where it is.
ScheduleExtent ScheduleEntryStartMoved(const ScheduleExtent &entry, int startDay);

// The latest start date the start box takes when the end may go no later than latestEnd: the end
// date itself, or later as far as the end can follow it (ScheduleEntryStartMoved). No limit when the
// end has none.
std::optional<int> ScheduleEntryLatestStart(std::optional<int> latestEnd, int startDay, int endDay);

// Fills the set with the unshipped jobs active from firstDay to lastDay (their date-in in the
// window, or the first day within their dates; whole days). With an order given, the jobs of that
// purchase order are left out; jobs without a PO number stay. False with *error on failure (the
// set is then empty).
bool FillScheduleLoadSet(ScheduleJobSet &set, const QSqlDatabase &db, int firstDay, int lastDay,
                         const std::optional<QString> &excludedOrder, QString *error = nullptr);

// ---------------------------------------------------------------------------------------------
// The load chart: the entry's department, one row per operation of it in description order, with
// the stored bars of the other jobs of the load set, the entry bar and copies of the schedule
// window's bars of the same operations.

// What the load chart is built for.
struct ScheduleLoadRequest {
    bool add = false;             // the "New Vs. Load" dialog: every operation of the department listed
    bool viewUnscheduled = false; // also list operations without a stored bar
    qint64 entryJobNo = 0;
    ScheduleRowKey key;           // the entry's row key; an outside contractor ("C") has its row alone
    QString description;          // the entry's operation (the schedule window's row caption)
    int entryRow = 0;             // the entry's place in the schedule window's rows, from 1
    int entryBar = 0;             // 0 for a new entry
    ScheduleExtent entryExtent;
    QString entryText;
    int entryAlign = 0;
    QString entryTag;             // the edited bar's tag (a stored entry's ID), empty for a new one
};

// A bar of the load chart: a stored entry of another job (its ID in bar.tag and its job), the
// entry bar, or a copy of the schedule window's bar (sourceRow, sourceBar), from 1.
struct ScheduleLoadBar {
    ScheduleBar bar;
    qint64 jobNo = 0;
    bool entry = false;
    int sourceRow = 0;
    int sourceBar = 0;
};

struct ScheduleLoadRow {
    qint64 operNo = 0;
    QString description;
    QString text() const; // "OperNo;Description": the two list cells
    QList<ScheduleLoadBar> bars;
};

struct ScheduleLoadChart {
    bool department = false; // false: the entry's row alone
    QString departmentName;
    QList<ScheduleLoadRow> rows;
    int entryRow = 0; // the entry bar's place in the load chart, from 1
    int entryBar = 0;
};

// Builds the load chart from the schedule window's rows and the dialog's load set. The edited bar
// is left out of the copies by its place, deleted and blackout bars are never copied, each stored
// entry comes once, in start order.
std::optional<ScheduleLoadChart> BuildScheduleLoad(const QSqlDatabase &db, const ScheduleJobSet &set,
                                                   const QList<ScheduleRow> &windowRows,
                                                   const ScheduleLoadRequest &request, QString *error = nullptr);

// Where the entry bar may be after a drag: kept when it starts before it ends (as points in time),
// else nullopt (the bar goes back to where the drag began).
std::optional<ScheduleExtent> ScheduleEntryDragged(const ScheduleExtent &after);
