#pragma once

#include <QStringList>

// The statements that define JETLIKE(value, pattern) on a PostgreSQL database, giving exactly what
// the SQLite connections' JETLIKE gives (see JetLike.h for the pattern syntax): true or false, NULL
// when either argument is NULL. Unquoted, JETLIKE is read as jetlike, the name defined here; citext
// values are taken through their implicit cast to text, numbers by their text.
//
// The pattern is compiled by jetlike_compile(pattern) into an integer array, which a LIKE made from
// it (jetlike_like) and, for '#' and lists, a loop of our own (jetlike_match) compare with the value
// in lower case: no regular expression is made from what a user typed, and every step costs time
// linear in the pattern (a match at most value length x pattern length), so even a pattern of
// tens of thousands of characters answers at once. All are IMMUTABLE and jetlike is a plain SQL
// function the planner can inline, so a pattern whose value the planner sees (a constant, or a bound
// value in a statement planned with it) is compiled once rather than for every row. Texts are brought
// to lower case under the ICU root collation, since a database made with the C locale would otherwise
// lower only ASCII letters, and to composed form first, as on SQLite.
//
// The statements replace earlier definitions, so running them again is harmless.
QStringList PostgresJetLikeStatements();

// The statements that define date(value) and datetime(value) on a PostgreSQL database, reading the
// ISO texts dates are kept as ('YYYY-MM-DD', with or without ' HH:MM' or ' HH:MM:SS') the way the
// SQLite functions of the same names do, so that SQL comparing a field read as a day or a moment
// runs on both: date gives 'YYYY-MM-DD', datetime gives 'YYYY-MM-DD HH:MM:SS' (midnight when there is
// no time, seconds dropped to whole ones), and both give NULL for NULL and for a text that is not
// such a date. The date and time may be parted by spaces or a 'T', and a trailing 'Z' is allowed;
// a time zone offset or a Julian day number is not read (NULL), as no date is kept that way.
//
// The functions take text, and also citext: unqualified, date(x) for a value of a type without a
// function of its own would be read as a cast to PostgreSQL's date type. A bound value or an
// expression of text calls the text one. A number gives NULL. The citext extension must already be
// there.
//
// The statements replace earlier definitions, so running them again is harmless.
QStringList PostgresDateStatements();
