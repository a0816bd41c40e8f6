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
