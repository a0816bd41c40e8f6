#pragma once

#include "DataAndTypes.h"
#include "DatabaseSettings.h"
#include "UpdateFiles.h"

#include <QSqlDatabase>
#include <QString>

// The update of a database on a PostgreSQL server, named by the program folder's connection
// file. It runs as the update of Tavex.mdb does: the database lock held exclusively from start to
// end (an advisory lock on the server, see ProgramLock), a checked backup before anything
// changes, then the structure brought up to the model master.mdb as PostgresSchemaTables
// describes it for PostgreSQL.

// A PostgreSQL client program ("pg_dump", "pg_restore"): the one on PATH, else the one in the
// newest /usr/lib/postgresql/<version>/bin; empty when neither has it.
QString FindServerTool(const QString &name);

// The database of a connection file in words, inside a sentence: "the database 'X' on the
// server 'Y'".
QString ServerDatabaseText(const DatabaseChoice &choice);

// Dumps the database with pg_dump in its custom format to a temporary file beside `target`,
// checks the dump with pg_restore --list (it must list at least one table), and only then puts
// it in place. When `target` exists the user is asked whether to replace it; kept, the dump goes
// beside it under a dated name (DatedBackupPath). `copy` gets the path of the dump made. An
// empty tool path in `tools` is looked up with FindServerTool.
BackupResult MakeServerBackup(const DatabaseChoice &choice, const QString &target, const ServerTools &tools,
                              QString *error, QString *copy = nullptr);

// Brings the structure of the server database up to the model (an open SQLite connection to
// master.mdb): the functions of PostgresPreludeStatements are defined anew; a table the server
// lacks is made with its indexes and the model's rows; a missing column is added with its type
// and default (NOT NULL only together with a default, which fills the rows there are); a missing
// index is made; a column of another type is converted where every value can be (numbers to
// numbers, numbers and text to text, text to numbers when each value reads as one), otherwise it
// keeps its type and a warning says so. Tables, columns and indexes the model lacks are left
// alone. Each change runs in a transaction of its own, so a failure leaves that table as it was;
// it is reported in a warning box and the update goes on. Returns whether anything changed;
// `error` is set when the model or the server's catalogue cannot be read.
bool UpdateServerStructure(QSqlDatabase &server, QSqlDatabase &model, const StatusFunction &status,
                           QString *error);

// RunUpdate for a folder whose database is on a server: the connection, the exclusive lock, the
// backup, the structure, the model's new rows (UpdateDataAndTypes), the new fields' defaults and
// the completion message. Returns the program's exit code.
int RunServerUpdate(const UpdateFiles &files, const DatabaseChoice &choice, const StatusFunction &status,
                    const ServerTools &tools);
