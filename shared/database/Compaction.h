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

// Compacts a program's own database: lets go of the program's shared lock, takes the exclusive
// one, compacts, and takes the shared lock back, also when the compaction was refused or failed.
// Between letting go of one lock and taking the other, another program may slip in; should it then
// hold the database exclusively, the shared lock cannot be taken back: that is an error of its
// own, and the connection is left without its lock.
bool CompactDatabase(SharedConnection *connection, QString *error = nullptr);
