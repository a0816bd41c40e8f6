#pragma once

#include "Globals.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// The failures of the database engine that a user can understand and act on. Every
// other failure is told as one the database could not carry out, the engine's own words
// kept for the technician in the detail line (see DatabaseErrorText).
enum class DatabaseFailure {
    Other,
    Busy,             // another connection holds the write lock beyond the busy timeout
    Locked,           // a table is in use by another statement of the same connection
    ReadOnly,         // the file (or the folder's log files) may not be written
    IoError,          // the disk or the network failed a read or a write
    Corrupt,          // the file is damaged
    DiskFull,         // the disk is full
    CannotOpen,       // the file cannot be opened at all
    NotADatabase,     // the file is no SQLite database
    ConnectionFailed, // the database server cannot be reached, is shutting down, or the connection was lost
    UnknownHost,      // connecting: the server's host name is not known
    ServerRefused,    // connecting: nothing answers at the host and port (server stopped, wrong port)
    NoSuchDatabase,   // connecting: the server holds no database of that name
    LoginFailed,      // connecting: the server refused the user or its password
    OutOfMemory,      // the engine ran out of memory
    DuplicateKey,     // a row with the same key or unique value is there already
    ValueTooLarge,    // a number beyond its column's range, or a text longer than its column
    RelatedMissing,   // a row refers to one that is not there, or one still referred to was to go
    ValueMissing,     // a column that must hold a value was left empty
};

// Which failure an error of the engine was. SQLite's result code comes as the native
// error code; an extended code counts as its primary one. PostgreSQL's comes as its
// five-character SQL state: class 08, 57P01-57P03 (no connection, server shutting
// down) and 57014 (a statement that ran out of time) are ConnectionFailed; 3D000
// NoSuchDatabase; 28P01 and 28000 LoginFailed; 55P03 (lock wait timed out), 40P01
// (deadlock) and 40001 (serialization) are Busy; 42501 (no privilege) is ReadOnly;
// 53100 DiskFull; 53200 OutOfMemory; XX001 and XX002 (damaged data or index) Corrupt;
// 23505 DuplicateKey; 22003 (numeric overflow), 22001 (text too long) and 54000 (a value
// past the server's limits) ValueTooLarge; 23503 RelatedMissing; 23502 ValueMissing. SQLite
// says the same cases by its extended codes: 2067 and 1555 (unique, primary key)
// DuplicateKey, 18 (too big) ValueTooLarge, 787 (foreign key) RelatedMissing, 1299 (not
// null) ValueMissing.
// libpq says most failures of the connection itself without an SQL state, so its
// words are read too: a host name it cannot look up is UnknownHost, a refused
// connection or a missing socket ServerRefused, a missing database NoSuchDatabase, a
// refused password or role LoginFailed, and a connection that was closed, timed out,
// has no route or is not open ConnectionFailed.
DatabaseFailure ClassifyDatabaseError(const QSqlError &error);

// The plain sentence for a failure, naming the file (empty for Other). Without a file
// the sentence speaks of "the database".
QString DatabaseFailureText(DatabaseFailure failure, const QString &file);

// The same sentence for a failure on a connection: naming its file for SQLite, and the
// database and its server (see DatabaseServerOf) for PostgreSQL.
QString DatabaseFailureText(DatabaseFailure failure, const QSqlDatabase &db);

// What a user is told about a database failure: a plain sentence naming the file for
// the failures above. A failure of a statement the engine answered with a code
// (DuplicateKey, ValueTooLarge, RelatedMissing, ValueMissing and every other failure) is
// followed by an empty line and a detail line for the technician: "Error code: " and the
// engine's code (a server's SQL state, SQLite's extended result code); for a failure of
// no known kind the sentence is "The database could not carry out the work." and the
// detail line adds the engine's own words. The driver's words ("QPSQL: ...", "Unable to
// fetch row") are never shown.
QString DatabaseErrorText(const QSqlError &error, const QString &file = DatabasePath);

// The engine's own words for a failure, on one line, for a place that holds one line only (a box's
// title): the words of DatabaseErrorText's detail line without the code, the server's "ERROR:"
// and what follows its first line (a DETAIL line may quote the values refused). A failure the
// engine gave no words for is told by its plain sentence, or as one the database could not carry
// out; the driver's words ("QPSQL: ...") never.
QString DatabaseEngineWords(const QSqlError &error);

// The same for a failure on a connection, naming its file or its server as above. On a
// PostgreSQL connection a connection error the driver's words do not explain, and any
// failure on a connection that is no longer open (Qt then gives no error at all), count
// as ConnectionFailed, whose sentence names the host, port and database. A failure
// without any code or text becomes a plain sentence, never an empty one.
QString DatabaseErrorText(const QSqlError &error, const QSqlDatabase &db);

// Which failure an error on a connection was, as DatabaseErrorText(error, db) reads it.
DatabaseFailure ClassifyDatabaseError(const QSqlError &error, const QSqlDatabase &db);

// The server a PostgreSQL connection works with: its host name, "localhost" when none is
// set; empty for a connection of another engine.
QString DatabaseServerOf(const QSqlDatabase &db);

// The file a SQLite connection works on (its URI read back to a path); empty for an
// in-memory database or a connection of another engine.
QString DatabaseFileOf(const QSqlDatabase &db);
