#pragma once

#include "Globals.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// The failures of the database engine that a user can understand and act on. Every
// other failure is shown with the driver's own text.
enum class DatabaseFailure {
    Other,
    Busy,         // another connection holds the write lock beyond the busy timeout
    Locked,       // a table is in use by another statement of the same connection
    ReadOnly,     // the file (or the folder's log files) may not be written
    IoError,      // the disk or the network failed a read or a write
    Corrupt,      // the file is damaged
    DiskFull,     // the disk is full
    CannotOpen,   // the file cannot be opened at all
    NotADatabase, // the file is no SQLite database
};

// Which failure an error of the engine was. SQLite's result code comes as the native
// error code; an extended code counts as its primary one. Codes of other engines
// (five-character SQL states) are not read as SQLite codes.
DatabaseFailure ClassifyDatabaseError(const QSqlError &error);

// The plain sentence for a failure, naming the file (empty for Other). Without a file
// the sentence speaks of "the database".
QString DatabaseFailureText(DatabaseFailure failure, const QString &file);

// What a user is told about a database failure: a plain sentence naming the file for
// the failures above, otherwise the driver's text.
QString DatabaseErrorText(const QSqlError &error, const QString &file = DatabasePath);

// The file a SQLite connection works on (its URI read back to a path); empty for an
// in-memory database or a connection of another engine.
QString DatabaseFileOf(const QSqlDatabase &db);
