#pragma once

#include "Dialect.h"

#include <QString>
#include <optional>

// Which database a program folder works with. Without a connection file beside the programs it is
// the SQLite file Tavex.mdb there; with one, it is a database on the PostgreSQL server the file
// names. The file is UTF-8 text in sections of "name = value" lines; lines starting with '#' or
// ';' and blank lines are ignored, names are read without regard to case:
//
//     [server]
//     host = db.shop.example      (a host name, or the absolute path of a socket folder)
//     port = 5432                 (optional, 1 to 65535; 5432 when left out)
//     database = tavex
//     user = shop                 (optional; the account's own name when left out)
//     statement_timeout = 120     (optional, seconds; see kServerStatementTimeoutSeconds)
//     keepalives_idle = 30        (optional, seconds of silence before the first probe)
//     keepalives_interval = 10    (optional, seconds between two probes)
//     keepalives_count = 3        (optional, probes unanswered before the connection is lost)
//
// It never holds a password: libpq takes that from each user's password file (~/.pgpass) or the
// PGPASSWORD environment variable, so the file can be shared by everyone using the folder.

inline QString ConnectionFileName() {
    return QStringLiteral("Tavex.connection");
}

inline constexpr int kDefaultServerPort = 5432;
// Seconds a program waits for the server to answer a connection before it says it cannot reach it.
inline constexpr int kServerConnectTimeoutSeconds = 10;

// A statement the server has not finished after this many seconds is ended by the server; the
// program itself gives up on it (and on a server that stopped answering) a little later, after
// ClientStatementBoundMs. Long enough for the largest report or compaction of a shop, short enough
// that a save on a hung server ends while the user still waits for it.
inline constexpr int kServerStatementTimeoutSeconds = 120;
// TCP keepalives on every server connection, so a server or network that went silent is noticed
// between statements too: the first probe after this many idle seconds, then one every interval,
// and the connection counts as lost after count unanswered probes.
inline constexpr int kServerKeepalivesIdleSeconds = 30;
inline constexpr int kServerKeepalivesIntervalSeconds = 10;
inline constexpr int kServerKeepalivesCount = 3;

struct DatabaseChoice {
    Engine engine = Engine::SQLite;
    QString databasePath;   // SQLite: Tavex.mdb in the program folder
    QString connectionFile; // PostgreSQL: the connection file it was read from
    QString host;           // PostgreSQL: host name or socket folder
    int port = kDefaultServerPort;
    QString databaseName;
    QString userName; // empty: libpq's default, the account's own name
    int statementTimeoutSeconds = kServerStatementTimeoutSeconds;
    int keepalivesIdleSeconds = kServerKeepalivesIdleSeconds;
    int keepalivesIntervalSeconds = kServerKeepalivesIntervalSeconds;
    int keepalivesCount = kServerKeepalivesCount;
};

// The milliseconds the program waits for one statement before it takes the connection as lost:
// the server's statement timeout, and as much again (at most ten seconds more) for the server to
// say so itself.
int ClientStatementBoundMs(const DatabaseChoice &choice);

// The libpq connection options of a server connection (Qt's form, ';' between options): the
// connect timeout, the keepalives, and the lock and statement timeouts of the session. A connection
// opened again with them (see ReconnectDatabase) has every one of its settings back.
QString ServerConnectOptions(const DatabaseChoice &choice);

// Reads the choice of the program folder: SQLite with the path of Tavex.mdb when there is no
// connection file, otherwise PostgreSQL with the file's settings. std::nullopt and a sentence
// naming the file in *error when the file cannot be read, has a line that is not a section or
// "name = value", an unknown section or setting, a setting given twice, no host or no database,
// a port that is not 1 to 65535, a timeout or keepalive setting that is not a whole number in its
// range, a host that is a relative path, or any password.
std::optional<DatabaseChoice> ReadDatabaseChoice(const QString &programFolder, QString *error = nullptr);

// Opens a PostgreSQL connection of the given name with the choice's settings (ServerConnectOptions):
// a connection that the server does not answer gives up after kServerConnectTimeoutSeconds, a
// statement waiting for a lock another program holds gives up after the busy timeout
// kBusyTimeoutMs, as on SQLite, and every statement after the choice's statement timeout (the
// program's own bound, ClientStatementBoundMs, is set for the connection name: SetStatementBound).
// The database must hold this system's structure. On failure the connection is removed again and
// *error holds a sentence naming the database and its server (see DatabaseErrorText).
bool OpenServerConnection(const DatabaseChoice &choice, const QString &connectionName,
                          QString *error = nullptr);

// The same connection to a database that need not hold this system's structure yet, for the
// setup that makes it.
bool ConnectToServer(const DatabaseChoice &choice, const QString &connectionName, QString *error = nullptr);
