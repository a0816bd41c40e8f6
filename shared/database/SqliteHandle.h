#pragma once

class QSqlDatabase;
struct sqlite3;

// The SQLite library's own connection behind a Qt connection, for what Qt's driver does not offer
// (functions of our own, limits, whether the file opened read-only, reading without the driver's
// renaming of placeholders); null for a connection of another engine or one that is not open.
sqlite3 *SqliteHandle(const QSqlDatabase &db);
