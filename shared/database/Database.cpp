#include "Database.h"

#include "DatabaseError.h"
#include "DatabaseSettings.h"
#include "Dialect.h"
#include "JetLike.h"
#include "ScheduleTime.h"
#include "ServerQuery.h"
#include "SqliteHandle.h"
#include "StatementCache.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <chrono>
#include <condition_variable>
#include <libpq-fe.h>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
QString shown(const QString &path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString cannotOpen(const QString &path, const QString &why) {
    return QStringLiteral("The database file '%1' cannot be opened: %2").arg(shown(path), why);
}

QString notOurs(const QString &path) {
    return QStringLiteral("The file '%1' is not a Tavex database.").arg(shown(path));
}

// What the user is told when opening failed on an error of the engine: the plain
// sentence of a failure they can act on, otherwise that the file cannot be opened and why in the
// system's words (the engine's code and words on the detail line).
QString openFailure(const QString &path, const QSqlError &error) {
    const QString sentence = DatabaseFailureText(ClassifyDatabaseError(error), path);
    return sentence.isEmpty() ? cannotOpen(path, DatabaseErrorText(error, path)) : sentence;
}

bool exec(QSqlDatabase &db, const QString &sql, QSqlError *failure) {
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    *failure = q.lastError();
    return false;
}

// The settings every connection runs with. Reading the catalogue first tells a file
// that is not a database from one that is. On failure either the engine's error or,
// for the JETLIKE and MINUTEOFDAY functions, a text of its own.
bool applySettings(QSqlDatabase &db, QSqlError *failure, QString *why) {
    return exec(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), failure) &&
           exec(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs), failure) &&
           exec(db, QStringLiteral("PRAGMA journal_mode = WAL"), failure) &&
           exec(db, QStringLiteral("PRAGMA synchronous = FULL"), failure) &&
           // A negative size is in KiB rather than in pages, whatever the file's page size.
           exec(db, QStringLiteral("PRAGMA cache_size = -%1").arg(kPageCacheKiB), failure) &&
           exec(db, QStringLiteral("PRAGMA foreign_keys = ON"), failure) && RegisterJetLike(db, why) &&
           RegisterMinuteOfDay(db, why);
}

bool holdsStructure(QSqlDatabase &db, QSqlError *failure) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'SystemSettings'"))) {
        *failure = q.lastError();
        return false;
    }
    return q.next() && q.value(0).toInt() == 1;
}

// True when this user may write the file and it is not marked read-only for all:
// the superuser passes access() even then, but the log files SQLite would make
// beside such a file take its mode, and nobody else could use the database after.
bool isWritable(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    return ::access(name.constData(), W_OK) == 0 && ::stat(name.constData(), &st) == 0 &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool hasSqliteHeader(const QString &path) {
    static const QByteArray magic("SQLite format 3\0", 16);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(magic.size()) == magic;
}

enum class Structure { Ours, Foreign, Undecided };

// Reads the catalogue of a SQLite file without changing anything beside it. A
// connection that reads a database in WAL mode makes its log and shared-memory files
// even when it is read-only; an immutable one makes none and takes no lock, so it
// may read a page that another program is writing at that moment. Only a clear
// answer counts: any other failure is left for the real connection to report.
Structure probeStructure(const QString &path, DatabaseFailure *failure) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(QStringLiteral("mode=ro&immutable=1"));
    const QByteArray uri = url.toString(QUrl::FullyEncoded).toUtf8();
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt *statement = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(
            db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'SystemSettings'", -1,
            &statement, nullptr);
    Structure result = Structure::Undecided;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            result = sqlite3_column_int(statement, 0) == 1 ? Structure::Ours : Structure::Foreign;
    }
    if (result == Structure::Undecided) {
        const int primary = rc & 0xff;
        if (primary == SQLITE_CORRUPT)
            *failure = DatabaseFailure::Corrupt;
        else if (primary == SQLITE_NOTADB)
            *failure = DatabaseFailure::NotADatabase;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Whether SQLite opened the file read-only although read-write was asked for (it
// falls back quietly when it may not write). Asked before anything is read, so
// nothing has been made beside the file yet.
bool openedReadOnly(const QSqlDatabase &db) {
    sqlite3 *connection = SqliteHandle(db);
    return connection && sqlite3_db_readonly(connection, "main") == 1;
}

void discard(QSqlDatabase &db, const QString &connectionName) {
    if (db.isOpen())
        db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

bool openChecked(const QString &databasePath, const QString &connectionName, QSqlDatabase *out,
                 QString *error) {
    // A file that vanished since the check is reported, never created empty.
    QSqlDatabase db = AddExistingFileConnection(databasePath, connectionName);
    QString why;
    QSqlError failure;
    if (!db.open())
        why = openFailure(databasePath, db.lastError());
    else if (openedReadOnly(db))
        why = DatabaseFailureText(DatabaseFailure::ReadOnly, databasePath);
    else if (!holdsStructure(db, &failure))
        why = failure.isValid() ? openFailure(databasePath, failure) : notOurs(databasePath);
    else if (QString jetLike; !applySettings(db, &failure, &jetLike))
        why = jetLike.isEmpty() ? openFailure(databasePath, failure) : cannotOpen(databasePath, jetLike);
    if (!why.isEmpty()) {
        discard(db, connectionName);
        if (error)
            *error = why;
        return false;
    }
    *out = db;
    return true;
}
} // namespace

bool PrepareConnection(QSqlDatabase &db, QString *error) {
    QSqlError failure;
    QString why;
    if (applySettings(db, &failure, &why))
        return true;
    if (error)
        *error = why.isEmpty() ? DatabaseErrorText(failure, db) : why;
    return false;
}

QSqlDatabase AddExistingFileConnection(const QString &databasePath, const QString &connectionName,
                                       bool readOnly) {
    // A connection made anew under a used name starts outside any transaction.
    ForgetTransactions(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    // mode=rw and mode=ro open an existing file only.
    QUrl url = QUrl::fromLocalFile(QFileInfo(databasePath).absoluteFilePath());
    url.setQuery(readOnly ? QStringLiteral("mode=ro") : QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1%2")
                             .arg(kBusyTimeoutMs)
                             .arg(readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    return db;
}

bool CheckDatabaseFile(const QString &databasePath, QString *error) {
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QFileInfo info(databasePath);
    if (!info.exists())
        return fail(QStringLiteral("Could not find file '%1'.").arg(shown(databasePath)));
    // Said as what it is: "could not find" would send the user looking for a file that is there.
    if (info.isDir())
        return fail(QStringLiteral("The database '%1' is a folder, not a database file.").arg(shown(databasePath)));
    if (!info.isFile()) {
        const QString target = info.isSymLink() ? info.symLinkTarget() : QString();
        return fail(target.isEmpty()
                        ? QStringLiteral("The database '%1' is a device or other special file, not a "
                                         "database file.")
                              .arg(shown(databasePath))
                        : QStringLiteral("The database '%1' is a link to '%2', which is a device or other "
                                         "special file, not a database file.")
                              .arg(shown(databasePath), QDir::toNativeSeparators(target)));
    }
    if (!info.isReadable())
        return fail(QStringLiteral("The database file '%1' cannot be read.").arg(shown(databasePath)));
    // An empty file would open as an empty database, and one of another kind only
    // fails at the first read: the header tells them apart without opening anything.
    if (!hasSqliteHeader(databasePath))
        return fail(DatabaseFailureText(DatabaseFailure::NotADatabase, databasePath));
    for (const QString &path :
         {databasePath, databasePath + QStringLiteral("-wal"), databasePath + QStringLiteral("-shm")})
        if ((path == databasePath || QFileInfo::exists(path)) && !isWritable(path))
            return fail(DatabaseFailureText(DatabaseFailure::ReadOnly, path));
    DatabaseFailure failure = DatabaseFailure::Other;
    switch (probeStructure(databasePath, &failure)) {
    case Structure::Ours:
        return true;
    case Structure::Foreign:
        return fail(notOurs(databasePath));
    case Structure::Undecided:
        break;
    }
    if (failure != DatabaseFailure::Other)
        return fail(DatabaseFailureText(failure, databasePath));
    return true;
}

bool OpenDatabaseFile(const QString &databasePath, const QString &connectionName, QSqlDatabase *out,
                      QString *error) {
    return CheckDatabaseFile(databasePath, error) && openChecked(databasePath, connectionName, out, error);
}

bool OpenSharedDatabase(const QString &databasePath, const QString &connectionName, SharedConnection *out,
                        QString *error) {
    // Checked before the lock, so a file that is refused gets no lock file beside it.
    if (!CheckDatabaseFile(databasePath, error))
        return false;
    auto lock = std::make_unique<DatabaseLock>();
    QString why;
    switch (lock->acquire(DatabaseLock::lockPathFor(databasePath), DatabaseLock::Mode::Shared, &why)) {
    case DatabaseLock::Result::Acquired:
        break;
    case DatabaseLock::Result::Busy:
        if (error)
            *error = QStringLiteral("The database file '%1' is opened exclusively by another program "
                                    "(the updater or a compaction). Try again when it has finished.")
                         .arg(shown(databasePath));
        return false;
    case DatabaseLock::Result::Failed:
        if (error)
            *error = why;
        return false;
    }
    if (!openChecked(databasePath, connectionName, &out->db, error))
        return false;
    out->lock = std::move(lock);
    return true;
}

namespace {
// The shared server locks of the programs' connections, by connection name, and what became of
// each after its connection was opened again.
struct HeldLocks {
    enum class State { Held, Pending, TakenOver };
    struct Entry {
        std::weak_ptr<ProgramLock> lock;
        State state = State::Held;
        QString why; // the sentence of a lock that is not held
        QString place;
    };
    QMutex mutex;
    QHash<QString, Entry> entries;
};

HeldLocks &heldLocks() {
    static HeldLocks locks;
    return locks;
}

QString takenOver(const QString &place) {
    return QStringLiteral("%1 is being updated or compacted by another program, so nothing can be saved "
                          "now. Close this program and start it again when that has finished.")
        .arg(place);
}

// Makes sure the shared lock of a connection is held, taking it again when it went with a lost
// connection, and notes what came of it. True when it is held.
bool retakeSharedLock(const QString &connectionName, QString *error) {
    HeldLocks &locks = heldLocks();
    std::shared_ptr<ProgramLock> lock;
    QString place;
    {
        QMutexLocker locker(&locks.mutex);
        const auto entry = locks.entries.constFind(connectionName);
        if (entry == locks.entries.constEnd())
            return true;
        if (entry->state == HeldLocks::State::TakenOver) {
            if (error)
                *error = entry->why;
            return false;
        }
        lock = entry->lock.lock();
        place = entry->place;
    }
    if (!lock)
        return true;
    QString why;
    const ProgramLock::Result result = lock->ensureHeld(&why);
    QMutexLocker locker(&locks.mutex);
    HeldLocks::Entry &entry = locks.entries[connectionName];
    switch (result) {
    case ProgramLock::Result::Acquired:
        entry.state = HeldLocks::State::Held;
        entry.why.clear();
        return true;
    case ProgramLock::Result::Busy:
        entry.state = HeldLocks::State::TakenOver;
        entry.why = takenOver(place);
        break;
    case ProgramLock::Result::Failed:
        entry.state = HeldLocks::State::Pending;
        entry.why = why;
        break;
    }
    if (error)
        *error = entry.why;
    return false;
}
} // namespace

bool SharedLockHeld(const QString &connectionName, QString *error) {
    {
        HeldLocks &locks = heldLocks();
        QMutexLocker locker(&locks.mutex);
        const auto entry = locks.entries.constFind(connectionName);
        // The usual case asks nothing of the server.
        if (entry == locks.entries.constEnd() || entry->state == HeldLocks::State::Held)
            return true;
    }
    return retakeSharedLock(connectionName, error);
}

bool OpenProgramDatabase(const QString &programFolder, const QString &connectionName, SharedConnection *out,
                         QString *error) {
    const std::optional<DatabaseChoice> choice = ReadDatabaseChoice(programFolder, error);
    if (!choice)
        return false;
    if (choice->engine == Engine::SQLite)
        return OpenSharedDatabase(choice->databasePath, connectionName, out, error);
    if (!OpenServerConnection(*choice, connectionName, error))
        return false;
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    // The lock holds a server connection of its own, made from these settings.
    auto lock = std::make_unique<ProgramLock>(db);
    QString why;
    switch (lock->tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Shared, &why)) {
    case ProgramLock::Result::Acquired:
        break;
    case ProgramLock::Result::Busy:
        why = QStringLiteral("The database '%1' on the server '%2' is opened exclusively by another program "
                             "(the updater or a compaction). Try again when it has finished.")
                  .arg(choice->databaseName, choice->host);
        [[fallthrough]];
    case ProgramLock::Result::Failed:
        // The lock keeps a handle of the connection it was made from.
        lock.reset();
        db = QSqlDatabase();
        CloseDatabase(connectionName);
        if (error)
            *error = why;
        return false;
    }
    out->db = db;
    out->serverLock = std::move(lock);
    {
        HeldLocks &locks = heldLocks();
        QMutexLocker locker(&locks.mutex);
        locks.entries.insert(
            connectionName,
            {out->serverLock, HeldLocks::State::Held, QString(),
             QStringLiteral("The database '%1' on the server '%2'").arg(choice->databaseName, choice->host)});
    }
    return true;
}

void CloseProgramDatabase(SharedConnection *connection, const QString &connectionName) {
    {
        HeldLocks &locks = heldLocks();
        QMutexLocker locker(&locks.mutex);
        locks.entries.remove(connectionName);
    }
    connection->db = QSqlDatabase();
    // The server lock keeps a handle of the connection it was made from; it goes first so
    // the connection can be removed.
    connection->serverLock.reset();
    CloseDatabase(connectionName);
    connection->lock.reset();
}

namespace {
void forgetFailedReconnect(const QString &connectionName);
} // namespace

void CloseDatabase(const QString &connectionName) {
    forgetFailedReconnect(connectionName);
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    ForgetTransactions(connectionName);
}

namespace {
PGconn *serverHandle(const QSqlDatabase &db) {
    if (!db.isValid() || db.driverName() != QLatin1String("QPSQL"))
        return nullptr;
    return ServerConnectionOf(db.driver());
}

struct Reconnects {
    QMutex mutex;
    QHash<QString, int> counts;
    QHash<QString, int> bounds;
    QSet<QString> failed; // left closed by a reconnect that failed
};

Reconnects &reconnects() {
    static Reconnects state;
    return state;
}

void forgetFailedReconnect(const QString &connectionName) {
    Reconnects &state = reconnects();
    QMutexLocker locker(&state.mutex);
    state.failed.remove(connectionName);
}

// One thread watches the statements under a bound; a statement past its bound has its
// socket shut, which ends the wait in libpq at once, however the server fares.
class Watchdog {
public:
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    quint64 watch(int socket, std::chrono::milliseconds bound) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        const quint64 id = ++m_lastId;
        const auto deadline = std::chrono::steady_clock::now() + bound;
        m_watched.emplace(id, Entry{socket, deadline});
        m_shortestBound = std::min(m_shortestBound, bound);
        // The thread is woken only for a deadline before the time it already looks again: with one
        // bound per connection a new statement's deadline comes after every earlier one, so a run
        // of statements costs no wake-up of the thread (and no wait for it) each.
        if (deadline < m_nextLook)
            m_wake.notify_all();
        return id;
    }

    void release(quint64 id) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_watched.erase(id);
    }

private:
    struct Entry {
        int socket;
        std::chrono::steady_clock::time_point deadline;
    };

    void run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        bool idleBefore = false; // nothing was watched at the look before either
        while (!m_stop) {
            const auto now = std::chrono::steady_clock::now();
            auto next = std::chrono::steady_clock::time_point::max();
            for (auto it = m_watched.begin(); it != m_watched.end();) {
                if (it->second.deadline <= now) {
                    // The statement is still running, so its socket is still the connection's.
                    ::shutdown(it->second.socket, SHUT_RDWR);
                    it = m_watched.erase(it);
                } else {
                    next = std::min(next, it->second.deadline);
                    ++it;
                }
            }
            // With nothing watched the thread still looks again one shortest bound later, so the
            // statements that follow soon need not wake it; after a whole bound with nothing
            // watched it sleeps until a statement wakes it.
            const bool idle = m_watched.empty();
            if (idle && !idleBefore && m_shortestBound != std::chrono::milliseconds::max())
                next = now + m_shortestBound;
            idleBefore = idle;
            m_nextLook = next;
            if (next == std::chrono::steady_clock::time_point::max())
                m_wake.wait(lock);
            else
                m_wake.wait_until(lock, next);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<quint64, Entry> m_watched;
    // When the thread looks at the watched statements again (time_point::max(): only when woken).
    std::chrono::steady_clock::time_point m_nextLook = std::chrono::steady_clock::time_point::max();
    std::chrono::milliseconds m_shortestBound = std::chrono::milliseconds::max();
    quint64 m_lastId = 0;
    bool m_stop = false;
    std::thread m_thread;
};

Watchdog &watchdog() {
    static Watchdog dog;
    return dog;
}
} // namespace

bool ConnectionLost(const QSqlDatabase &db) {
    if (DatabaseServerOf(db).isEmpty())
        return false;
    if (!db.isOpen())
        return true;
    PGconn *connection = serverHandle(db);
    return connection && PQstatus(connection) == CONNECTION_BAD;
}

bool ConnectionBroken(const QSqlDatabase &db) {
    if (DatabaseServerOf(db).isEmpty())
        return false;
    // The driver counts a connection that libpq found lost as closed, but keeps its handle; one
    // closed on purpose has none.
    PGconn *connection = serverHandle(db);
    if (connection && PQstatus(connection) == CONNECTION_BAD)
        return true;
    if (db.isOpen())
        return false;
    Reconnects &state = reconnects();
    QMutexLocker locker(&state.mutex);
    return state.failed.contains(db.connectionName());
}

bool ReconnectDatabase(QSqlDatabase &db, QString *error) {
    const QString name = db.connectionName();
    QSqlError failure;
    for (int attempt = 1; attempt <= kReconnectTries; ++attempt) {
        if (attempt > 1)
            QThread::msleep(kReconnectPauseMs);
        // What was open on the old session ended with it, the statements prepared on it too: the
        // new session may even get the old one's handle back, so the cache must not go by that.
        db.close();
        ForgetTransactions(name);
        StatementCache::instance().forgetStatements(db.driver());
        if (db.open()) {
            // A database file needs its settings and functions again; a server keeps its own.
            QString prepared;
            if (EngineOf(db) == Engine::SQLite && !applySettings(db, &failure, &prepared)) {
                db.close();
                if (!prepared.isEmpty()) {
                    if (error)
                        *error = prepared;
                    return false;
                }
                continue;
            }
            {
                Reconnects &state = reconnects();
                QMutexLocker locker(&state.mutex);
                ++state.counts[name];
                state.failed.remove(name);
            }
            // The new session holds none of the old one's locks. Whether the program's own lock
            // could be had again is noted for its next write, which is refused without it.
            retakeSharedLock(name, nullptr);
            emit DatabaseEvents::instance().reconnected(name);
            return true;
        }
        failure = db.lastError();
    }
    {
        Reconnects &state = reconnects();
        QMutexLocker locker(&state.mutex);
        state.failed.insert(name);
    }
    if (error)
        *error = DatabaseErrorText(failure, db);
    return false;
}

DatabaseEvents &DatabaseEvents::instance() {
    static DatabaseEvents events;
    return events;
}

int ReconnectCount(const QString &connectionName) {
    Reconnects &state = reconnects();
    QMutexLocker locker(&state.mutex);
    return state.counts.value(connectionName);
}

void SetStatementBound(const QString &connectionName, int milliseconds) {
    Reconnects &state = reconnects();
    QMutexLocker locker(&state.mutex);
    if (milliseconds > 0)
        state.bounds.insert(connectionName, milliseconds);
    else
        state.bounds.remove(connectionName);
}

int StatementBound(const QString &connectionName) {
    Reconnects &state = reconnects();
    QMutexLocker locker(&state.mutex);
    return state.bounds.value(connectionName);
}

StatementDeadline::StatementDeadline(const QSqlDatabase &db) {
    PGconn *connection = serverHandle(db);
    if (!connection || PQstatus(connection) != CONNECTION_OK)
        return;
    const int bound = StatementBound(db.connectionName());
    const int socket = PQsocket(connection);
    if (bound > 0 && socket >= 0)
        m_id = watchdog().watch(socket, std::chrono::milliseconds(bound));
}

StatementDeadline::~StatementDeadline() {
    if (m_id != 0)
        watchdog().release(m_id);
}
