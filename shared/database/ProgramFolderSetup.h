#pragma once

#include <QString>
#include <QStringList>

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
    QStringList copiedFiles; // SetUpProgramFolder: what came from the build's program folder,
                             // relative to the folder ("master.mdb", "Job_List.rpt", "help/index.html")
    bool createdServerDatabase = false; // SetUpServerDatabase: the database itself was created
    bool usesServer = false; // SetUpProgramFolder: the folder has a connection file, so no Tavex.mdb
                             // was made (SetUpServerDatabase prepares its database)
};

// What a program folder must hold for setup-folder, in a sentence or two: said by the usage text
// and by a setup that finds neither the files nor a build's program folder to copy them from.
QString ProgramFolderContents();

// Prepares a program folder: copies the model master.mdb to Tavex.mdb when the
// latter is missing, and gives the built-in administrator an initial password
// when the installation has none (its clear text comes back once). With a model
// folder (the program folder of a build), first copies from it whatever of
// master.mdb, the report templates (*.rpt) and the help pages (help/*.html) the
// folder lacks, making the folder when needed; nothing there is overwritten. A folder with a
// connection file gets no Tavex.mdb (usesServer). A
// folder that ends up without master.mdb and Tavex.mdb is a failure whose sentence
// says what the folder must hold (see ProgramFolderContents).
bool SetUpProgramFolder(const QString &folder, FolderSetUp *result, QString *error,
                        const QString &modelFolder = QString());

// The program folder of the build that a tool in its tools folder belongs to: build/Tavex beside
// build/tools (see scripts/run).
QString BuildProgramFolderOf(const QString &toolFolder);

// True for a database name this setup creates or works on: letters, digits and underscores only,
// at most 63 characters (what PostgreSQL keeps of a name). Anything else in a connection file is
// refused before the server is touched, since CREATE DATABASE cannot take the name as a value.
bool IsPlainDatabaseName(const QString &name);

// Prepares the database on the PostgreSQL server that the folder's connection file names. When the
// database does not exist, it is created with the same host, port and user through the
// maintenance database "postgres" (UTF8, the C locale; the server must have ICU and citext), or
// the failure says which database to create and with which rights. A database holding tables of
// another application is refused and left as it is. When it holds no Tavex structure yet, makes it from the
// folder's master.mdb and gives the built-in administrator an initial password, all in one transaction (its
// clear text comes back once). A database that holds the structure already is left as it is (createdDatabase
// stays false). Failures are sentences naming the database, its server and, for a connection that fails, the
// host, port and user.
bool SetUpServerDatabase(const QString &folder, FolderSetUp *result, QString *error);
