#pragma once

class QSqlDatabase;
class QString;
struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

// The SQLite library's own connection behind a Qt connection, for what Qt's driver does not offer
// (functions of our own, limits, whether the file opened read-only, reading without the driver's
// renaming of placeholders); null for a connection of another engine or one that is not open.
sqlite3 *SqliteHandle(const QSqlDatabase &db);

// Makes a scalar function of our own (deterministic, reading nothing but its arguments) known to a
// SQLite connection under that name; false with the reason when the connection is not an open
// SQLite one or the library refuses.
using SqliteScalarFunction = void (*)(sqlite3_context *, int, sqlite3_value **);
bool RegisterSqliteFunction(QSqlDatabase &db, const char *name, int arguments, SqliteScalarFunction function,
                            QString *error);

struct sqlite3_stmt;
class QVariant;

// The library's last failure on the connection (code: what the failing call returned) told as
// every other failure of the database is (DatabaseErrorText), so the log reads alike whichever
// way the statement ran.
QString SqliteErrorText(const QSqlDatabase &db, sqlite3 *handle, int code);

// A value bound at the statement's place (from 1) as Qt's SQLite driver binds it; the library's
// result code.
int BindSqliteValue(sqlite3_stmt *statement, int index, const QVariant &value);

// The column (from 0) of the statement's current row as Qt's SQLite driver reads it: a whole number
// as qint64, a number with a fraction as double, a text, a byte array, a Null as a null text. A
// text equal to `above` (the same column of the row before, when the caller keeps it) shares its
// string, as a grouped query repeats its group's columns on each of its rows.
QVariant SqliteColumnValue(sqlite3_stmt *statement, int column, const QVariant &above);
