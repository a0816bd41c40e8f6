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

// Fills the set with the unshipped jobs active from firstDay to lastDay (their date-in in the
// window, or the first day within their dates; whole days). With an order given, the jobs of that
// purchase order are left out; jobs without a PO number stay. False with *error on failure (the
// set is then empty).
bool FillScheduleLoadSet(ScheduleJobSet &set, const QSqlDatabase &db, int firstDay, int lastDay,
                         const std::optional<QString> &excludedOrder, QString *error = nullptr);
