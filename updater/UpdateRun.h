#pragma once

#include "DataAndTypes.h"

#include <QString>

// The files in the program folder that an update works on.
struct UpdateFiles {
    explicit UpdateFiles(const QString &folder);
    QString database; // Tavex.mdb, the shared database
    QString lock;     // Tavex.ldb, whose lock says who has the database open
    QString backup;   // TavexBACKUP.mdb
    QString model;    // master.mdb, the structure of this release
};

enum class BackupResult {
    Made,   // TavexBACKUP.mdb now holds an exact copy of the database
    Kept,   // the user chose to keep the backup that was there
    Failed, // no good copy could be made; the error says why
};

// Copies the database to TavexBACKUP.mdb: first brings what is still in the write-
// ahead log into the database file, so the copy is complete, then asks before it
// replaces an existing backup, copies to a temporary file, checks its size and
// content against the database, and only then puts it in place.
BackupResult MakeBackup(const UpdateFiles &files, QString *error);

// Brings the database's structure up to the model. Returns whether anything was
// changed; `error` is set when either database could not be opened.
bool UpdateStructure(const UpdateFiles &files, const StatusFunction &status, QString *error);

// The whole update of the program folder, from the check that the database is
// there to the completion message. The database lock is held exclusively from the
// start to the end, so no program can open the database meanwhile. Returns the
// program's exit code.
int RunUpdate(const QString &folder, const StatusFunction &status);
