#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>
#include <QVariant>

// Dates and times as users read and type them. One format per kind everywhere (windows, grids
// and printouts): the short date of the user's locale with a four-digit year, the locale's long
// date where a whole date is spelled out, and the locale's long time without a time zone (a
// stored local time has none). A locale that names no country (C or POSIX, as LANG=C.UTF-8 gives)
// shows and reads dates the US way, month first, as the system's own texts write them; its times
// stay its own.

// The locale's short date format with the year in four digits ("M/d/yyyy" in the US).
QString ShortDateFormat(const QLocale &locale = QLocale());
// The locale's long time format without its time zone ("h:mm:ss AP" in the US).
QString TimeFormat(const QLocale &locale = QLocale());

// Empty for an invalid date or time.
QString ShortDate(const QDate &date, const QLocale &locale = QLocale());
QString LongDate(const QDate &date, const QLocale &locale = QLocale());
QString TimeText(const QTime &time, const QLocale &locale = QLocale());
// The short date and the time, a space between.
QString ShortDateTime(const QDateTime &moment, const QLocale &locale = QLocale());

// A stored day or moment as a list shows it (ISO text as the database keeps it, a QDate or a
// QDateTime): the short date, followed by the time unless that is midnight, since a day kept with
// a time reads as the day alone. Empty when the value holds no date.
QString StoredDateText(const QVariant &value, const QLocale &locale = QLocale());
// Whether a value read from the database is a stored day or moment: a QDate, a QDateTime, or text
// of the form "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS".
bool IsStoredDate(const QVariant &value);

// The day a user typed: the short date with a two- or four-digit year (a two-digit year reads as
// 1930 to 2029) and the day and month with or without a leading zero, the long date with or
// without its weekday, or ISO "yyyy-MM-dd". In every locale also month/day/year with slashes
// ("12/19/2026", "12/19/26") and the long form in English ("19 Dec 2026", "December 19, 2026"),
// except that a locale writing its own dates with slashes in another order keeps that order for
// every numeric date (en_GB: "3/4/2026" is 3 April, "12/19/2026" no date). Spaces around do not
// count. Invalid for empty or unreadable text.
QDate ParseTypedDate(const QString &text, const QLocale &locale = QLocale());

// The time of day a user typed: the locale's long or short time, or hours with optional minutes
// and seconds ("18:00", "6:00:00", "6") followed or not by AM or PM in either case ("6:00 am",
// "6 PM", "6:00:00 p.m."); with AM or PM the hour is 1 to 12. Spaces around do not count. Invalid
// for empty or unreadable text.
QTime ParseTypedTime(const QString &text, const QLocale &locale = QLocale());
