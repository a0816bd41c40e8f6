#pragma once

#include <QDate>
#include <QDateTime>
#include <QVariant>

// Days as the database keeps them: ISO 8601 text, "YYYY-MM-DD" (older rows and date-time fields
// hold "YYYY-MM-DD HH:MM:SS"). SQLite hands the text back; PostgreSQL may hand back a QDate or
// QDateTime for a column it types. Every window and rule reads and writes a stored day through
// these two, so both engines are read alike. (The time log's moments have their own text in
// shared/timelog.)

// The value to bind for a day: its text, or a Null text for an invalid (empty) date.
QVariant StoredDate(const QDate &date);

// The value to bind for a moment: "YYYY-MM-DD HH:MM:SS", or a Null text for an invalid moment.
QVariant StoredMoment(const QDateTime &moment);

// The day a stored value holds: a QDate or QDateTime as it is, text by its first ten characters
// (a time after the day is ignored, spaces around are not counted). Invalid for Null, empty or
// unreadable text.
QDate ReadStoredDate(const QVariant &value);

// The moment a stored value holds: a QDateTime as it is, a QDate at its midnight, text as
// "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DDTHH:MM:SS", seconds optional; a day alone is its midnight).
// Invalid for Null, empty or unreadable text.
QDateTime ReadStoredMoment(const QVariant &value);
