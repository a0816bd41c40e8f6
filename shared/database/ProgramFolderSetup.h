#pragma once

#include <QString>

// Makes a new database file from the structure script (schema.sql). The file
// must not exist yet; on failure nothing is left behind.
bool CreateDatabaseFromSchema(const QString &schemaPath, const QString &databasePath, QString *error);

struct FolderSetUp {
    bool createdDatabase = false; // Tavex.mdb was copied from master.mdb (on a server: the
                                  // structure was made from it)
    QString databaseName;         // SetUpServerDatabase: the database and its server
    QString server;
    QString adminLogin;      // the built-in administrator's login name
    QString initialPassword; // set only when a new password was made now
};

// Prepares a program folder: copies the model master.mdb to Tavex.mdb when the
// latter is missing, and gives the built-in administrator an initial password
// when the installation has none (its clear text comes back once).
bool SetUpProgramFolder(const QString &folder, FolderSetUp *result, QString *error);

// Prepares the database on the PostgreSQL server that the folder's connection file names: when
// it holds no Tavex structure yet, makes it from the folder's master.mdb and gives the built-in
// administrator an initial password, all in one transaction (its clear text comes back once). A
// database that holds the structure already is left as it is (createdDatabase stays false).
// Failures are sentences naming the database and its server.
bool SetUpServerDatabase(const QString &folder, FolderSetUp *result, QString *error);
