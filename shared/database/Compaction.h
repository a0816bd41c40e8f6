#pragma once

#include "Database.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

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

// What came of compacting a program's own database (CompactProgramDatabase).
struct CompactionReport {
    bool compacted = false; // every step worked
    // The failure's number: SQLite's primary result code (5 when the database is busy, 10 when a
    // file step failed, 11 when the compacted copy failed its check) or the server's SQL state.
    QString code;
    QString step;        // the step that failed, in words
    QString description; // what went wrong, for the user; names the file or the server
    // False when the connection could not be opened again afterwards: the program cannot go on,
    // and description names the file.
    bool reopened = true;
};

// Renames a file, replacing a file of the new name; false, with a sentence in *error, on failure.
// Only tests give another one, to make a step fail.
using CompactionRename = std::function<bool(const QString &from, const QString &to, QString *error)>;

// Compacts a program's own database for its compaction window. The program's shared lock turns
// exclusive in place first (never let go), and the compaction is refused while another program
// holds it. On a server the database is compacted in place (as CompactDatabase does). On SQLite the
// work is done beside the file, so a failure at any point leaves a usable database at the file's
// path:
//  - a compacted copy is written to ZTEMP.MDB in the file's folder (a left-over one removed first),
//    checked (integrity, and the rows of every table counted against the original) and synced;
//  - the connection is checkpointed and closed; the log must be gone, since left beside the new
//    file it would be played into it;
//  - Tavex.mdb is renamed to TAVEXOLD.MDB beside it, then ZTEMP.MDB to Tavex.mdb; should that
//    fail, the old file is moved back;
//  - the connection is opened again under connectionName, whatever happened, and the lock goes
//    back to shared.
// The connection must be open and outside any transaction, and no other connection of this
// process may have the file open (its log would stay).
CompactionReport CompactProgramDatabase(SharedConnection *connection, const QString &connectionName,
                                        const CompactionRename &rename = {});

// The names of the files the compaction leaves beside the database.
inline QString CompactionCopyFileName() {
    return QStringLiteral("ZTEMP.MDB");
}
inline QString PreviousDatabaseFileName() {
    return QStringLiteral("TAVEXOLD.MDB");
}
