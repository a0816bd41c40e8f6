#pragma once

#include "Database.h"

#include <QSqlDatabase>
#include <QString>

// Compaction gives back the room deleted rows left in the database and brings the engine's
// statistics up to date: on SQLite the log is written into the file and emptied, the file is
// rebuilt (VACUUM) and the query planner's statistics refreshed (PRAGMA optimize); on PostgreSQL
// every table is rewritten and analysed (VACUUM (FULL, ANALYZE)).
//
// It runs only while no other program uses the database: it takes the exclusive database lock
// (see ProgramLock) first, and refuses, naming the file or the server, while anybody else holds
// the lock. Neither engine compacts inside a transaction, so a connection with one open is refused
// too. Any other failure comes back as DatabaseErrorText gives it, naming the file or the server.

// Compacts the database of a connection whose program holds no database lock of its own.
// False with a sentence in *error when it was refused or failed.
bool CompactDatabase(const QSqlDatabase &db, QString *error = nullptr);

// Compacts a program's own database: turns the program's shared lock into the exclusive one in
// place, compacts, and turns it back, also when the compaction failed. The lock is held all along,
// so no other program can take the database in between; while another program holds it, the
// compaction is refused and the program keeps its shared lock.
bool CompactDatabase(SharedConnection *connection, QString *error = nullptr);
