#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QSqlDatabase;

// The days and times of schedule entries (JobOperSchedule) as the gantt charts meet them. A day is
// a day number on one continuous scale (QDate::toJulianDay(), the charts' scale), a time a minute
// of its day from 0 (midnight at its start) to 1440 (midnight at its end).
//
// Stored forms: a day as the ISO date text every stored day has ("YYYY-MM-DD"); a time of day on
// the 12-hour clock, "hh:mm AM" / "hh:mm PM". Older rows may hold the day as "MM/DD/YYYY" and the
// time with seconds, without the leading zero, or with the marker in lower case: all are read.

// The day number of a stored day: a QDate or QDateTime, ISO text (a time after it is ignored) or
// "MM/DD/YYYY" text. Nullopt for Null, empty or unreadable values.
std::optional<int> dayNumberOf(const QVariant &value);

// The stored text of a day number: "YYYY-MM-DD".
QString dateTextOf(int day);

// The minute of the day a time text names: hours, minutes and optional seconds, then AM or PM in
// either case (blanks around and before the marker do not count; "a.m." is read too). 12 AM is
// the hour after midnight, 12 PM the hour after noon. Seconds are rounded to the nearest minute, a
// half minute to the even one, so "11:59:59 PM" reads as 1440. Nullopt for a text that is no such
// time (an hour outside 1 to 12 but 00, minutes or seconds past 59, no marker).
std::optional<int> minuteOfDayOf(const QString &text);

// The time text of a minute of the day, "hh:mm AM" or "hh:mm PM". Minute 1440, the end of the
// day, has no clock time of its own (midnight would read back as minute 0, the start of the day):
// it is written "11:59:59 PM", which reads back as 1440. Minutes outside 0 to 1440 are brought to
// the nearer end.
QString timeTextOf(int minute);

// Registers MINUTEOFDAY(text) on a SQLite connection: minuteOfDayOf as an integer, NULL for Null or
// an unreadable text, so statements can sort entries by their time. False, with a text in *error,
// when the connection is not an open SQLite one or SQLite refuses the function.
bool RegisterMinuteOfDay(QSqlDatabase &db, QString *error = nullptr);

// The statements that define MINUTEOFDAY(text) on a PostgreSQL database with the same results
// (minuteofday unquoted). They replace an earlier definition, so running them again is harmless.
QStringList PostgresMinuteOfDayStatements();
