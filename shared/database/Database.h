#pragma once

#include "DatabaseLock.h"
#include "ProgramLock.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <memory>

// Milliseconds a statement waits for another program's write to finish before it
// gives up with a "database is busy" error.
inline constexpr int kBusyTimeoutMs = 8000;

// The pages of a SQLite file a connection keeps in memory, in KiB. A shop's file runs to a few
// hundred megabytes, and the engine's default of 2 MB sends a roll-up or a scan back to the disk
// for the same index pages again and again; 64 MB holds the hot part of a large shop.
inline constexpr int kPageCacheKiB = 64 * 1024;

inline QString DatabaseFileName() {
    return QStringLiteral("Tavex.mdb");
}

// An open connection to the shared database together with the shared lock that says
// "in use" to the updater and the compaction: on Tavex.ldb beside a database file
// (lock), or an advisory lock on the PostgreSQL server (serverLock). The server lock is shared
// with the connection layer, which takes it again when the connection is opened again (see
// SharedLockHeld); it goes with the last owner.
struct SharedConnection {
    QSqlDatabase db;
    std::unique_ptr<DatabaseLock> lock;
    std::shared_ptr<ProgramLock> serverLock;
};

// Adds a connection of the given name to an existing database file, not yet open.
// Opening it never creates the file: a missing file fails to open.
QSqlDatabase AddExistingFileConnection(const QString &databasePath, const QString &connectionName,
                                       bool readOnly = false);

// Tells whether a file can be opened as this system's database without touching it
// or its folder: it must exist and be readable, be a SQLite database holding this
// system's structure, and be writable together with the log files SQLite keeps
// beside it (a file nobody may write counts as read-only even for the superuser,
// because the log files made beside it would take its read-only mode and lock out
// everybody else). False, with a sentence naming the file, otherwise; a folder, a device or a
// link to one at that path is said to be what it is.
bool CheckDatabaseFile(const QString &databasePath, QString *error);

// Opens an existing database file read-write on a connection of the given name:
// WAL journal, busy timeout, foreign keys, full sync, and the JETLIKE and MINUTEOFDAY functions.
// The file is checked first (see CheckDatabaseFile) and never created: a missing,
// unreadable, read-only or non-database file is an error whose text names the
// file, and such a file leaves the folder as it was.
bool OpenDatabaseFile(const QString &databasePath, const QString &connectionName, QSqlDatabase *out,
                      QString *error);

// Checks the file, then takes the shared lock on the lock file beside it (so a file
// that is refused gets no lock file), then opens it as OpenDatabaseFile does. An
// exclusive holder of the lock makes the open fail as busy.
bool OpenSharedDatabase(const QString &databasePath, const QString &connectionName, SharedConnection *out,
                        QString *error);

// Opens the database a program folder names (see ReadDatabaseChoice): the SQLite
// file as OpenSharedDatabase does, or the PostgreSQL database of its connection file,
// holding the shared database lock on that server. A connection file that cannot be
// used, a server that refuses, and an exclusive holder of the lock are errors whose
// text names the file or the server.
bool OpenProgramDatabase(const QString &programFolder, const QString &connectionName, SharedConnection *out,
                         QString *error);

// Closes what OpenProgramDatabase opened: the connection, then the lock, so the
// updater finds the database free only when this program has let go of it.
void CloseProgramDatabase(SharedConnection *connection, const QString &connectionName);

// Closes and removes a named connection (all copies of its handle must be gone) and
// forgets the transactions that were open on it.
void CloseDatabase(const QString &connectionName);

// Runs every setting a connection needs (pragmas, SQL functions). Used by the open
// functions and by tools that make databases.
bool PrepareConnection(QSqlDatabase &db, QString *error);

// A server connection can be lost (a restart of the server, the network). Then the
// server has rolled back whatever was under way on it, the statement that met the loss
// fails (its text says ConnectionFailed, see DatabaseErrorText), and the connection is
// opened again by the next action: a write Transaction (or Workspace::BeginTrans) that
// begins on a lost connection, and a statement run through Statements.h outside a
// transaction, first call ReconnectDatabase. A connection opened again is a new session:
// it holds no server locks, no TEMP tables and no prepared statements of the old one.

// A program's shared lock on the server (SharedConnection::serverLock) goes with a lost
// connection too. ReconnectDatabase takes it again for the connection it was opened with
// (OpenProgramDatabase); when the updater or the compaction holds the database by then, the
// program must not go on writing: every write transaction on that connection is refused
// (SharedLockHeld) until the program is started again.

// Tries of ReconnectDatabase, and the pause between two of them.
inline constexpr int kReconnectTries = 3;
inline constexpr int kReconnectPauseMs = 500;

// Whether the program's shared lock that goes with a connection is held, for a write about to
// begin on it. True without a server lock, and while the lock held on. When taking it again
// after a reconnect failed (the server had not let go of the old session yet), it is tried
// once more; false, with a sentence in *error, when it
// cannot be had: taken by the updater or the compaction (for good: the program has to be
// started again), or the server does not let it be taken yet.
bool SharedLockHeld(const QString &connectionName, QString *error = nullptr);

// True when db is a server connection that is closed or that libpq has found lost (after
// a statement met the loss). A SQLite connection, and a server connection whose loss no
// statement has met yet, is not.
bool ConnectionLost(const QSqlDatabase &db);

// Like ConnectionLost, but without a connection that was closed on purpose: true when libpq
// found the open server connection lost, or when the last ReconnectDatabase of it failed and
// left it closed. This is what MainDatabase opens again by itself.
bool ConnectionBroken(const QSqlDatabase &db);

// Opens a connection again with the settings it was opened with (host, port,
// database, user, and its options: timeouts and keepalives included; a database file gets
// its settings and functions again, see PrepareConnection), up to
// kReconnectTries times kReconnectPauseMs apart. On success the connection starts
// outside any transaction, the program's shared server lock that goes with it is taken
// again (see SharedLockHeld) and DatabaseEvents::reconnected is emitted; false with a
// sentence naming the server in *error otherwise. Only for a connection that is outside
// a transaction: work under way was rolled back by the server and stays failed.
bool ReconnectDatabase(QSqlDatabase &db, QString *error = nullptr);

// Notifications of the connection layer, for code that holds server state beyond a
// statement. reconnected(connectionName) is emitted, in the thread that reconnected,
// each time ReconnectDatabase opened a connection again: a program that held server
// locks on it (its own, or on connections made from its settings) takes them again or
// stops the work they guarded. ReconnectCount tells the same without a connection.
class DatabaseEvents : public QObject {
    Q_OBJECT
public:
    static DatabaseEvents &instance();

signals:
    void reconnected(const QString &connectionName);
};

// How many times a connection name was opened again by ReconnectDatabase.
int ReconnectCount(const QString &connectionName);

// The client's own bound on one statement of a server connection, in milliseconds (0:
// none). The server's statement timeout cannot end a statement when the server itself
// stops answering; past this bound the connection's socket is shut, the statement
// fails as a lost connection, and the next action reconnects. Set by
// OpenServerConnection from the connection file's statement timeout.
void SetStatementBound(const QString &connectionName, int milliseconds);
int StatementBound(const QString &connectionName);

// Holds the bound of db's connection over one statement, from its construction to its
// end; nothing on SQLite or without a bound. Used by Statements.h and Transaction.
class StatementDeadline {
public:
    explicit StatementDeadline(const QSqlDatabase &db);
    ~StatementDeadline();
    StatementDeadline(const StatementDeadline &) = delete;
    StatementDeadline &operator=(const StatementDeadline &) = delete;

private:
    quint64 m_id = 0;
};
