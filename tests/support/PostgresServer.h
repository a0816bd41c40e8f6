#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// A throwaway PostgreSQL server for one test program: a fresh cluster in a temporary folder,
// listening only on a Unix socket in a folder of its own (no TCP port), with trust
// authentication for the superuser "postgres". Everything goes when the object does.
//
// When the server programs or Qt's QPSQL driver are missing, isAvailable() is false and
// unavailableReason() says why, so a test can skip. When they are there but the server does
// not start, isRunning() is false and error() holds what went wrong with the server's log.
//
// initdb and postgres refuse to run as root; run as root, the server runs as the unprivileged
// account "nobody", which then owns the temporary folders.
//
// When the environment names a server already running (kHostVariable and kPortVariable, set by the
// runner that starts one server for a whole run of the tests), that one is used instead, and left
// running when the object goes.
class PostgresServer {
public:
    // The environment that names a running server: its socket folder and port.
    static constexpr const char *kHostVariable = "TAVEX_TEST_PGHOST";
    static constexpr const char *kPortVariable = "TAVEX_TEST_PGPORT";
    // The database every new Tavex database is copied from: made once, from the model.
    static QString modelDatabaseName() { return QStringLiteral("tavex_model"); }

    // useNamed: the server the environment names, when it names one (see kHostVariable).
    explicit PostgresServer(bool useNamed = true);
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    // One server for the whole test program, started when first asked for and stopped when the
    // application object goes.
    static PostgresServer &shared();
    // Makes the shared server of this test program a cluster of its own even when the environment
    // names a running one, so the program may restart it (restart()) without ending the sessions
    // of the test programs that run beside it. Asked before the first shared().
    static void ownSharedServer();

    // Restarts a server this object started, as an administrator does: a fast stop (every session
    // ends and the sessions' clients find their connections lost), then a start on the same
    // folder, waiting until it takes connections again. False, with the reason in *error, for a
    // server named by the environment or when either step fails.
    bool restart(QString *error = nullptr);

    bool isAvailable() const { return m_unavailableReason.isEmpty(); }
    QString unavailableReason() const { return m_unavailableReason; }
    bool isRunning() const { return m_running; }
    QString error() const { return m_error; }

    // The connection parameters: the socket folder stands where a host name would, and the port
    // only names the socket file in it.
    QString host() const { return m_socketDir; }
    int port() const { return m_port; }
    QString userName() const { return QStringLiteral("postgres"); }
    QString socketPath() const;
    // The server's folder of binaries (initdb, pg_ctl, postgres), empty when none was found.
    QString binDir() const { return m_binDir; }
    // The file the server started here writes its log to; empty for a server named by the
    // environment, whose log is elsewhere.
    QString logPath() const { return m_external ? QString() : m_logPath; }

    // Makes an empty database. The name cannot be a bound value, so only a plain identifier
    // (a letter or underscore, then letters, digits and underscores; at most 63) is taken.
    bool createDatabase(const QString &name, QString *error = nullptr);
    // A new database holding the whole Tavex structure, made from the model database the
    // build makes (master.mdb), as a server is set up for a shop. It is a copy of the model
    // database (modelDatabaseName()), which the first call makes when the server lacks it.
    bool createTavexDatabase(const QString &name, QString *error = nullptr);
    // Makes the model database unless the server has it.
    bool ensureModelDatabase(QString *error = nullptr);
    // Drops a database, ending every session still connected to it.
    bool dropDatabase(const QString &name, QString *error = nullptr);
    // addConnection, opened; on failure the driver's reason is in *error.
    bool openConnection(const QString &connectionName, const QString &databaseName, QString *error) const;
    // Adds a QPSQL connection to a database of this server under connectionName; not opened.
    QSqlDatabase addConnection(const QString &connectionName, const QString &databaseName) const;

    static bool isValidDatabaseName(const QString &name);

private:
    bool start();
    void stop();
    // Runs statements on the server's maintenance database "postgres"; on failure *error names
    // the statement.
    bool runAdmin(const QStringList &statements, QString *error);
    // Runs a server program (as the unprivileged account when needed); on failure sets m_error.
    bool runTool(const QString &tool, const QStringList &arguments, int timeoutMs);
    QString logText() const;

    QTemporaryDir m_dir;
    QString m_binDir;
    QString m_dataDir;
    QString m_socketDir;
    QString m_logPath;
    QString m_runAs; // the account the server runs as, empty for the current one
    int m_port = 0;
    bool m_running = false;
    bool m_external = false; // a server this object did not start and does not stop
    QString m_unavailableReason;
    QString m_error;
};
