#pragma once

#include <QString>

// Makes a new database file from the structure script (schema.sql). The file
// must not exist yet; on failure nothing is left behind.
bool CreateDatabaseFromSchema(const QString &schemaPath, const QString &databasePath, QString *error);

struct FolderSetUp {
    bool createdDatabase = false; // Tavex.mdb was copied from master.mdb
    QString adminLogin;           // the built-in administrator's login name
    QString initialPassword;      // set only when a new password was made now
};

// Prepares a program folder: copies the model master.mdb to Tavex.mdb when the
// latter is missing, and gives the built-in administrator an initial password
// when the installation has none (its clear text comes back once).
bool SetUpProgramFolder(const QString &folder, FolderSetUp *result, QString *error);
