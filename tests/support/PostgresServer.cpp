#include "PostgresServer.h"

#include "Database.h"
#include "PostgresSchema.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVersionNumber>

#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kInitTimeoutMs = 120000;
constexpr int kStartTimeoutSeconds = 60;
constexpr int kStopTimeoutSeconds = 30;

// The account that runs the server when the tests run as root.
const char kUnprivilegedAccount[] = "nobody";

// The newest installed server's folder of binaries, or empty.
QString findBinDir() {
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QString best;
    QVersionNumber bestVersion;
    const QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : versions) {
        const QString bin = root.filePath(entry + QStringLiteral("/bin"));
        bool complete = true;
        for (const char *tool : {"initdb", "pg_ctl", "postgres"})
            complete = complete && QFileInfo(bin + QLatin1Char('/') + QLatin1String(tool)).isExecutable();
        const QVersionNumber version = QVersionNumber::fromString(entry);
        if (complete && (best.isEmpty() || version > bestVersion)) {
            best = bin;
            bestVersion = version;
        }
    }
    return best;
}

// A TCP port that nothing listens on now: the server never opens it, it only names the socket
// file, but a free one means a connection attempt to it shows whether the server listens on TCP.
int freeTcpPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool changeOwner(const QString &path, const QString &account) {
    const passwd *pw = ::getpwnam(account.toLocal8Bit().constData());
    return pw && ::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) == 0;
}

} // namespace

PostgresServer::PostgresServer(bool useNamed) {
    m_binDir = findBinDir();
    if (m_binDir.isEmpty()) {
        m_unavailableReason = QStringLiteral("no PostgreSQL server installed (no initdb, pg_ctl and postgres "
                                             "under /usr/lib/postgresql/*/bin)");
        return;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        m_unavailableReason = QStringLiteral("Qt's QPSQL driver is not installed");
        return;
    }
    const QByteArray externalHost = useNamed ? qgetenv(kHostVariable) : QByteArray();
    if (!externalHost.isEmpty()) {
        m_external = true;
        m_socketDir = QString::fromLocal8Bit(externalHost);
        m_port = qEnvironmentVariableIntValue(kPortVariable);
        m_running = true;
        return;
    }
    if (::geteuid() == 0) {
        m_runAs = QLatin1String(kUnprivilegedAccount);
        if (!::getpwnam(kUnprivilegedAccount)) {
            m_unavailableReason = QStringLiteral("running as root and there is no account \"%1\" to run the "
                                                 "PostgreSQL server as")
                                      .arg(m_runAs);
            return;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty()) {
            m_unavailableReason =
                QStringLiteral("running as root and there is no runuser to run the PostgreSQL server with");
            return;
        }
    }
    m_running = start();
}

PostgresServer::~PostgresServer() {
    stop();
}

namespace {
bool g_ownSharedServer = false;
} // namespace

void PostgresServer::ownSharedServer() {
    g_ownSharedServer = true;
}

PostgresServer &PostgresServer::shared() {
    static std::unique_ptr<PostgresServer> server;
    if (!server) {
        server = std::make_unique<PostgresServer>(!g_ownSharedServer);
        // Stopped while Qt still runs, before the statics go.
        qAddPostRoutine([] { server.reset(); });
    }
    return *server;
}

QString PostgresServer::socketPath() const {
    return m_socketDir + QStringLiteral("/.s.PGSQL.%1").arg(m_port);
}

bool PostgresServer::start() {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder for the PostgreSQL server");
        return false;
    }
    m_dataDir = m_dir.filePath(QStringLiteral("data"));
    m_socketDir = m_dir.filePath(QStringLiteral("socket"));
    m_logPath = m_dir.filePath(QStringLiteral("server.log"));
    // The folder goes into the server's settings between single quotes.
    if (m_socketDir.contains(QLatin1Char('\'')) || m_socketDir.contains(QLatin1Char('\\'))) {
        m_error = QStringLiteral("the temporary folder's path cannot go into the server's settings: ") +
                  m_socketDir;
        return false;
    }
    if (!QDir().mkpath(m_socketDir)) {
        m_error = QStringLiteral("cannot make the socket folder ") + m_socketDir;
        return false;
    }
    if (!m_runAs.isEmpty()) {
        for (const QString &path : {m_dir.path(), m_socketDir}) {
            if (!changeOwner(path, m_runAs)) {
                m_error = QStringLiteral("cannot give %1 to the account %2").arg(path, m_runAs);
                return false;
            }
        }
    }
    m_port = freeTcpPort();
    if (m_port == 0) {
        m_error = QStringLiteral("cannot find a free port number for the PostgreSQL server");
        return false;
    }

    // Nothing here needs to survive a crash, so nothing waits for the disk.
    if (!runTool(QStringLiteral("initdb"),
                 {QStringLiteral("--pgdata=") + m_dataDir, QStringLiteral("--auth=trust"),
                  QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C"),
                  QStringLiteral("--username=") + userName(), QStringLiteral("--no-sync"),
                  QStringLiteral("--no-instructions")},
                 kInitTimeoutMs))
        return false;

    QFile config(m_dataDir + QStringLiteral("/postgresql.conf"));
    if (!config.open(QIODevice::Append | QIODevice::Text)) {
        m_error = QStringLiteral("cannot add to ") + config.fileName();
        return false;
    }
    const QString settings = QStringLiteral("\n# Test server: Unix socket only, no durability.\n"
                                            "listen_addresses = ''\n"
                                            "unix_socket_directories = '%1'\n"
                                            "port = %2\n"
                                            "fsync = off\n"
                                            "synchronous_commit = off\n"
                                            "full_page_writes = off\n"
                                            "shared_buffers = 16MB\n"
                                            // A whole run of the tests at once, each with a few
                                            // connections of its own.
                                            "max_connections = 400\n")
                                 .arg(m_socketDir)
                                 .arg(m_port);
    if (config.write(settings.toUtf8()) < 0 || !config.flush()) {
        m_error = QStringLiteral("cannot add to ") + config.fileName();
        return false;
    }
    config.close();

    if (!runTool(QStringLiteral("pg_ctl"),
                 {QStringLiteral("start"), QStringLiteral("--pgdata=") + m_dataDir,
                  QStringLiteral("--log=") + m_logPath, QStringLiteral("--wait"),
                  QStringLiteral("--timeout=%1").arg(kStartTimeoutSeconds)},
                 (kStartTimeoutSeconds + 10) * 1000)) {
        // pg_ctl may have given up on a server that is still coming up.
        m_running = true;
        stop();
        return false;
    }
    return true;
}

bool PostgresServer::restart(QString *error) {
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (m_external)
        return fail(QStringLiteral("the server was started by another program and is not restarted here"));
    if (!m_running)
        return fail(isAvailable() ? m_error : m_unavailableReason);
    if (!runTool(QStringLiteral("pg_ctl"),
                 {QStringLiteral("restart"), QStringLiteral("--pgdata=") + m_dataDir,
                  QStringLiteral("--log=") + m_logPath, QStringLiteral("--mode=fast"), QStringLiteral("--wait"),
                  QStringLiteral("--timeout=%1").arg(kStartTimeoutSeconds)},
                 (kStartTimeoutSeconds + kStopTimeoutSeconds + 10) * 1000))
        return fail(m_error);
    return true;
}

void PostgresServer::stop() {
    if (!m_running || m_external)
        return;
    m_running = false;
    const QString error = m_error;
    runTool(QStringLiteral("pg_ctl"),
            {QStringLiteral("stop"), QStringLiteral("--pgdata=") + m_dataDir,
             QStringLiteral("--mode=immediate"), QStringLiteral("--wait"),
             QStringLiteral("--timeout=%1").arg(kStopTimeoutSeconds)},
            (kStopTimeoutSeconds + 10) * 1000);
    // A failed stop leaves nothing to do about it here; the first error is the one that counts.
    m_error = error;
}

bool PostgresServer::runTool(const QString &tool, const QStringList &arguments, int timeoutMs) {
    const QString path = m_binDir + QLatin1Char('/') + tool;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The caller's PostgreSQL settings must not steer the throwaway server.
    const QStringList keys = environment.keys();
    for (const QString &key : keys)
        if (key.startsWith(QLatin1String("PG")))
            environment.remove(key);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    // The unprivileged account may not be able to enter the test's own working folder.
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (m_runAs.isEmpty())
        process.start(path, arguments);
    else
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), m_runAs, QStringLiteral("--"), path} + arguments);
    const bool finished = process.waitForFinished(timeoutMs);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    QString what = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (process.error() == QProcess::FailedToStart)
        what = process.errorString();
    else if (!finished)
        what += QStringLiteral("\n(timed out)");
    m_error = QStringLiteral("%1 failed: %2").arg(tool, what);
    const QString log = logText();
    if (!log.isEmpty())
        m_error += QStringLiteral("\nserver log:\n") + log;
    return false;
}

QString PostgresServer::logText() const {
    QFile log(m_logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).trimmed();
}

bool PostgresServer::isValidDatabaseName(const QString &name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return identifier.match(name).hasMatch();
}

bool PostgresServer::runAdmin(const QStringList &statements, QString *error) {
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!m_running)
        return fail(isAvailable() ? m_error : m_unavailableReason);
    static int serial = 0;
    const QString connectionName = QStringLiteral("PostgresServer-admin-%1").arg(++serial);
    QString failure;
    {
        QSqlDatabase db = addConnection(connectionName, QStringLiteral("postgres"));
        if (!db.open()) {
            failure = QStringLiteral("cannot connect to the PostgreSQL server: ") + db.lastError().text();
        } else {
            QSqlQuery query(db);
            for (const QString &statement : statements) {
                if (!query.exec(statement)) {
                    failure = QStringLiteral("%1: %2").arg(statement, query.lastError().text());
                    break;
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return failure.isEmpty() || fail(failure);
}

bool PostgresServer::createDatabase(const QString &name, QString *error) {
    if (!isValidDatabaseName(name)) {
        if (error)
            *error = QStringLiteral("not a plain database name: \"%1\"").arg(name);
        return false;
    }
    // Quoted, the name keeps its case, so a connection finds it by exactly this name.
    return runAdmin({QStringLiteral("CREATE DATABASE \"%1\"").arg(name)}, error);
}

bool PostgresServer::dropDatabase(const QString &name, QString *error) {
    if (!isValidDatabaseName(name)) {
        if (error)
            *error = QStringLiteral("not a plain database name: \"%1\"").arg(name);
        return false;
    }
    return runAdmin({QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name)}, error);
}

QSqlDatabase PostgresServer::addConnection(const QString &connectionName, const QString &databaseName) const {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(host());
    db.setPort(port());
    db.setUserName(userName());
    db.setDatabaseName(databaseName);
    return db;
}

bool PostgresServer::ensureModelDatabase(QString *error) {
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!m_running)
        return fail(isAvailable() ? m_error : m_unavailableReason);
    const QString name = modelDatabaseName();
    bool exists = false;
    {
        const QString check = QStringLiteral("postgres_server_model_check");
        {
            QSqlDatabase db = addConnection(check, QStringLiteral("postgres"));
            QSqlQuery query(db);
            if (!db.open())
                return fail(db.lastError().text());
            if (!query.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?")))
                return fail(query.lastError().text());
            query.addBindValue(name);
            if (!query.exec())
                return fail(query.lastError().text());
            exists = query.next();
        }
        QSqlDatabase::removeDatabase(check);
    }
    if (exists)
        return true;

    QStringList statements;
    QString failure;
    const QString model = QStringLiteral("postgres_server_model");
    {
        QSqlDatabase db = AddExistingFileConnection(masterDatabasePath(), model, true);
        if (!db.open())
            failure = db.lastError().text();
        else
            statements = PostgresSchemaStatements(db, &failure);
    }
    QSqlDatabase::removeDatabase(model);
    if (!failure.isEmpty())
        return fail(failure);
    if (!createDatabase(name, error))
        return false;
    const QString connection = QStringLiteral("postgres_server_structure");
    bool done = true;
    {
        QSqlDatabase db = addConnection(connection, name);
        done = db.open();
        if (!done)
            failure = db.lastError().text();
        QSqlQuery query(db);
        for (qsizetype i = 0; done && i < statements.size(); ++i) {
            done = query.exec(statements.at(i));
            if (!done)
                failure = statements.at(i) + QStringLiteral(": ") + query.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!done) {
        dropDatabase(name);
        return fail(failure);
    }
    return true;
}

bool PostgresServer::createTavexDatabase(const QString &name, QString *error) {
    if (!isValidDatabaseName(name)) {
        if (error)
            *error = QStringLiteral("not a plain database name: \"%1\"").arg(name);
        return false;
    }
    // Copying a finished database is much quicker than running the model's statements again.
    return ensureModelDatabase(error) &&
           runAdmin({QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE %2").arg(name, modelDatabaseName())},
                    error);
}

bool PostgresServer::openConnection(const QString &connectionName, const QString &databaseName,
                                    QString *error) const {
    QSqlDatabase db = addConnection(connectionName, databaseName);
    if (db.open())
        return true;
    if (error)
        *error = db.lastError().text();
    return false;
}
