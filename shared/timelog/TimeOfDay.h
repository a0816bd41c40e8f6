#pragma once

#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

// Times of day without a date, in the two forms this system knows:
//  - stored: 24-hour "HH:MM:SS", zero-padded, so that text order is time order (the shift window
//    of Shifts and the run times of ShiftsTimer, which the terminal and the tray program compare);
//  - shown: 12-hour "h:mm:ss AM" or "PM", hour without a leading zero, as the shift windows show
//    and take them. 12:xx AM is 00:xx and 12:xx PM is 12:xx.
// A time that is not there (an empty field, a NULL column) is the null QTime.

// Reads a shown time as a whole: the hour 1 to 12, then ":" and the minutes, then ":" and the
// seconds (two digits each, 0 to 59), one blank and "AM" or "PM" in capitals. Blanks around the
// whole are allowed; anything else gives nullopt.
std::optional<QTime> ReadAmPmTime(const QString &text);

// Whether a time field's text is a time as ReadAmPmTime reads it; an empty text is not.
bool IsValidAmPmTime(const QString &text);

// "6:50:35 PM" for 18:50:35; empty for the null time.
QString AmPmText(const QTime &time);

// "18:50:35" for 18:50:35; empty for the null time.
QString StoredTimeText(const QTime &time);

// A stored time as a column gives it: "HH:MM:SS" (or "H:MM:SS"), a date and time whose date part
// is only a carrier ("1899-12-30 18:50:35", as older databases hold it), or a shown time
// ("6:50:35 PM", as older timetables hold it). The null time for NULL or empty; nullopt for text
// that is none of these.
std::optional<QTime> ReadStoredTime(const QVariant &value);

// The conversions between the two forms of text: nullopt when the text does not read.
std::optional<QString> To24Hour(const QString &amPm);
std::optional<QString> To12Hour(const QString &stored);
