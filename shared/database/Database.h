#pragma once

#include "DatabaseLock.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

// Milliseconds a statement waits for another program's write to finish before it
// gives up with a "database is busy" error.
inline constexpr int kBusyTimeoutMs = 8000;

inline QString DatabaseFileName() {
    return QStringLiteral("Tavex.mdb");
}

// An open connection to the shared database together with the shared lock on
// Tavex.ldb that says "in use" to the updater and the compaction.
struct SharedConnection {
    QSqlDatabase db;
    std::unique_ptr<DatabaseLock> lock;
};

// Adds a connection of the given name to an existing database file, not yet open.
// Opening it never creates the file: a missing file fails to open.
QSqlDatabase AddExistingFileConnection(const QString &databasePath, const QString &connectionName,
                                       bool readOnly = false);

// Opens an existing database file read-write on a connection of the given name:
// WAL journal, busy timeout, foreign keys, full sync, and the JETLIKE function.
// The file is never created: a missing, unreadable or non-database file is an
// error whose text names the file. With `lockMode` set, the lock file beside the
// database is locked first; an exclusive holder makes the open fail as busy.
bool OpenDatabaseFile(const QString &databasePath, const QString &connectionName, QSqlDatabase *out,
                      QString *error);

bool OpenSharedDatabase(const QString &databasePath, const QString &connectionName, SharedConnection *out,
                        QString *error);

// Closes and removes a named connection (all copies of its handle must be gone) and
// forgets the transactions that were open on it.
void CloseDatabase(const QString &connectionName);

// Runs every setting a connection needs (pragmas, SQL functions). Used by the open
// functions and by tools that make databases.
bool PrepareConnection(QSqlDatabase &db, QString *error);
