#pragma once

#include <QDateTime>
#include <QString>

// The files in the program folder that an update works on.
struct UpdateFiles {
    explicit UpdateFiles(const QString &folder);
    QString database; // Tavex.mdb, the shared database
    QString lock;     // Tavex.ldb, whose lock says who has the database open
    QString backup;   // TavexBACKUP.mdb
    QString model;    // master.mdb, the structure of this release
    QString dump;     // TavexBACKUP.dump, the backup of a database on a PostgreSQL server
};

// The PostgreSQL client programs that back up a server database: pg_dump makes the copy,
// pg_restore reads it back to check it. An empty path means the one FindServerTool finds; tests
// put a program of their own in place of either.
struct ServerTools {
    QString dump;
    QString restore;
};

enum class BackupResult {
    Made,      // TavexBACKUP.mdb now holds an exact copy of the database
    MadeDated, // the user kept the old TavexBACKUP.mdb; the copy has a dated name beside it
    Failed,    // no good copy could be made; the error says why
};

// TavexBACKUP-<year>-<month>-<day>-<hour><minute>.mdb beside TavexBACKUP.mdb, with
// -2, -3, ... added when that name is taken.
QString DatedBackupPath(const UpdateFiles &files, const QDateTime &at);
// The same beside any backup file, with that file's suffix.
QString DatedBackupPath(const QString &backup, const QDateTime &at);
