#include "ProgramLock.h"

#include "DatabaseError.h"

#include "DatabaseLock.h"
#include "Dialect.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <optional>

class ProgramLock::Backing {
public:
    virtual ~Backing() = default;
    virtual Result tryAcquire(Kind kind, Mode mode, QString *error) = 0;
    virtual Result changeMode(Mode mode, QString *error) = 0;
    virtual void release() = 0;
    virtual Result test(Kind kind, QString *error) = 0;
    virtual bool isHeld() const = 0;
    virtual Result ensureHeld(QString *error) = 0;
};

namespace {
ProgramLock::Result resultOf(DatabaseLock::Result result) {
    switch (result) {
    case DatabaseLock::Result::Acquired:
        return ProgramLock::Result::Acquired;
    case DatabaseLock::Result::Busy:
        return ProgramLock::Result::Busy;
    case DatabaseLock::Result::Failed:
        break;
    }
    return ProgramLock::Result::Failed;
}

DatabaseLock::Mode fileModeOf(ProgramLock::Mode mode) {
    return mode == ProgramLock::Mode::Shared ? DatabaseLock::Mode::Shared : DatabaseLock::Mode::Exclusive;
}

class FileBacking final : public ProgramLock::Backing {
public:
    explicit FileBacking(const QString &folder) : m_folder(folder) {}

    ProgramLock::Result tryAcquire(ProgramLock::Kind kind, ProgramLock::Mode mode, QString *error) override {
        const QString path = QDir(m_folder).filePath(ProgramLock::fileName(kind));
        return resultOf(m_lock.acquire(path, fileModeOf(mode), error));
    }
    ProgramLock::Result changeMode(ProgramLock::Mode mode, QString *error) override {
        return resultOf(m_lock.changeMode(fileModeOf(mode), error));
    }
    void release() override { m_lock.release(); }
    ProgramLock::Result test(ProgramLock::Kind kind, QString *error) override {
        return resultOf(DatabaseLock::test(QDir(m_folder).filePath(ProgramLock::fileName(kind)), error));
    }
    bool isHeld() const override { return m_lock.isHeld(); }
    ProgramLock::Result ensureHeld(QString *error) override { return resultOf(m_lock.ensureHeld(error)); }

private:
    QString m_folder;
    DatabaseLock m_lock;
};

class ServerBacking final : public ProgramLock::Backing {
public:
    explicit ServerBacking(const QSqlDatabase &settings) : m_settings(settings) {}
    ~ServerBacking() override { release(); }
    ServerBacking(const ServerBacking &) = delete;
    ServerBacking &operator=(const ServerBacking &) = delete;

    ProgramLock::Result tryAcquire(ProgramLock::Kind kind, ProgramLock::Mode mode, QString *error) override {
        release();
        static std::atomic<int> serial{0};
        const QString name = QStringLiteral("ProgramLock-%1").arg(++serial);
        QSqlError failure;
        const std::optional<bool> taken = take(name, kind, mode, &failure);
        if (taken == true) {
            m_connection = name;
            m_kind = kind;
            m_mode = mode;
            m_wanted = true;
            m_pid = backendOf(name);
            return ProgramLock::Result::Acquired;
        }
        drop(name);
        if (taken == false)
            return ProgramLock::Result::Busy;
        if (error)
            *error = QStringLiteral("Cannot take the lock %1 on the database server: %2")
                         .arg(ProgramLock::fileName(kind), DatabaseErrorText(failure, m_settings));
        return ProgramLock::Result::Failed;
    }

    // A session's own advisory locks never conflict with each other, so on the lock's own session
    // the other mode can be taken on top of the held one before that is let go: the key is held
    // throughout. Going up is a try, which fails while another session holds the key in any mode;
    // going down waits for nothing, as no other session can hold the key while this one has it
    // exclusively (and the server lets a session pass others waiting for a key it holds).
    ProgramLock::Result changeMode(ProgramLock::Mode mode, QString *error) override {
        if (m_connection.isEmpty()) {
            if (error)
                *error = QStringLiteral("No lock is held, so there is no mode to change.");
            return ProgramLock::Result::Failed;
        }
        if (mode == m_mode)
            return ProgramLock::Result::Acquired;
        const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        QSqlError failure;
        if (mode == ProgramLock::Mode::Exclusive) {
            const std::optional<QVariant> taken =
                ask(db, QStringLiteral("SELECT pg_try_advisory_lock(?)"), &failure);
            if (!taken)
                return failed(failure, error);
            if (!taken->toBool())
                return ProgramLock::Result::Busy;
            // Held in both modes now, which is as good as exclusively: should letting go of the
            // shared one fail, release() still lets go of both.
            m_mode = mode;
            ask(db, QStringLiteral("SELECT pg_advisory_unlock_shared(?)"), &failure);
            return ProgramLock::Result::Acquired;
        }
        if (!ask(db, QStringLiteral("SELECT pg_advisory_lock_shared(?)"), &failure) ||
            !ask(db, QStringLiteral("SELECT pg_advisory_unlock(?)"), &failure))
            // still held exclusively (perhaps shared as well)
            return failed(failure, error);
        m_mode = mode;
        return ProgramLock::Result::Acquired;
    }

    void release() override {
        m_wanted = false;
        m_pid = 0;
        if (m_connection.isEmpty())
            return;
        {
            // Ending the session lets the lock go anyway; unlocking first makes it go at once
            // rather than when the server notices the closed connection. The session is the lock's
            // own, so every advisory lock on it is this one, in whichever modes it holds.
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
        }
        drop(m_connection);
        m_connection.clear();
    }

    // On a session of its own, so a lock this object holds stays as it is.
    ProgramLock::Result test(ProgramLock::Kind kind, QString *error) override {
        static std::atomic<int> serial{0};
        const QString name = QStringLiteral("ProgramLockTest-%1").arg(++serial);
        QSqlError failure;
        const std::optional<bool> taken = take(name, kind, ProgramLock::Mode::Exclusive, &failure);
        if (taken == true) {
            // Let go at once, not only when the server notices the closed session.
            QSqlQuery q(QSqlDatabase::database(name, false));
            q.exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
        }
        drop(name);
        if (taken)
            return *taken ? ProgramLock::Result::Acquired : ProgramLock::Result::Busy;
        if (error)
            *error = QStringLiteral("Cannot test the lock %1 on the database server: %2")
                         .arg(ProgramLock::fileName(kind), DatabaseErrorText(failure, m_settings));
        return ProgramLock::Result::Failed;
    }

    bool isHeld() const override { return !m_connection.isEmpty(); }

    // A session advisory lock lives exactly as long as its session: while the lock's connection
    // still answers, the lock is held; once it does not, the lock went with it.
    ProgramLock::Result ensureHeld(QString *error) override {
        if (!m_wanted) {
            if (error)
                *error = QStringLiteral("No lock is held, so there is none to keep.");
            return ProgramLock::Result::Failed;
        }
        if (!m_connection.isEmpty()) {
            QSqlQuery q(QSqlDatabase::database(m_connection, false));
            if (q.exec(QStringLiteral("SELECT 1")) && q.next())
                return ProgramLock::Result::Acquired;
            q = QSqlQuery();
            drop(m_connection);
            m_connection.clear();
        }
        static std::atomic<int> serial{0};
        const QString name = QStringLiteral("ProgramLockAgain-%1").arg(++serial);
        QSqlError failure;
        const std::optional<bool> taken = take(name, m_kind, m_mode, &failure);
        if (taken == true) {
            m_connection = name;
            m_pid = backendOf(name);
            return ProgramLock::Result::Acquired;
        }
        // The server may not have ended the lost session yet (it notices a cut network late, and a
        // terminated session lets go of its locks a moment after its client hears of it): a key held
        // by that session alone is still this object's, to be taken again by a later call.
        const bool ownLostSession = taken == false && m_pid != 0 && !heldByOthers(name);
        drop(name);
        if (ownLostSession) {
            if (error)
                *error = QStringLiteral("The lock %1 still belongs to the lost connection on the database "
                                        "server; it is taken again once the server lets that go.")
                             .arg(ProgramLock::fileName(m_kind));
            return ProgramLock::Result::Failed;
        }
        if (taken == false) {
            // Somebody else holds it now: what this object held is gone for good.
            m_wanted = false;
            m_pid = 0;
            return ProgramLock::Result::Busy;
        }
        if (error)
            *error = QStringLiteral("Cannot take the lock %1 again on the database server: %2")
                         .arg(ProgramLock::fileName(m_kind), DatabaseErrorText(failure, m_settings));
        return ProgramLock::Result::Failed;
    }

private:
    // The server process of a connection's session; 0 when it cannot be asked.
    static qint64 backendOf(const QString &name) {
        QSqlQuery q(QSqlDatabase::database(name, false));
        return q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next() ? q.value(0).toLongLong() : 0;
    }

    // Whether a session other than the lost one (m_pid) holds the key; asked on the connection of
    // the given name. True when that cannot be asked, which keeps on the safe side.
    bool heldByOthers(const QString &name) const {
        // A 64-bit advisory key shows in pg_locks as its high half and its low half; the same key
        // on another database of the server is another lock.
        const qint64 key = ProgramLock::serverKey(m_kind);
        QSqlQuery q(QSqlDatabase::database(name, false));
        if (!q.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND "
                                      "classid = ? AND objid = ? AND objsubid = 1 "
                                      "AND database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                                      "AND granted AND pid <> ?")))
            return true;
        q.addBindValue(key >> 32);
        q.addBindValue(key & 0xffffffff);
        q.addBindValue(m_pid);
        return !(q.exec() && q.next()) || q.value(0).toLongLong() > 0;
    }

    // Runs a lock function on the held key: what it answers, or nothing and the error when the
    // server could not be asked.
    std::optional<QVariant> ask(const QSqlDatabase &db, const QString &sql, QSqlError *failure) const {
        QSqlQuery q(db);
        if (!q.prepare(sql)) {
            *failure = q.lastError();
            return std::nullopt;
        }
        q.addBindValue(ProgramLock::serverKey(m_kind));
        if (!q.exec() || !q.next()) {
            *failure = q.lastError();
            return std::nullopt;
        }
        return q.value(0);
    }

    ProgramLock::Result failed(const QSqlError &failure, QString *error) const {
        if (error)
            *error = QStringLiteral("Cannot change the lock %1 on the database server: %2")
                         .arg(ProgramLock::fileName(m_kind), DatabaseErrorText(failure, m_settings));
        return ProgramLock::Result::Failed;
    }

    // Opens a connection of the given name with the program's settings and tries the lock on it:
    // whether it was taken, or nothing and the error when the server could not be asked.
    std::optional<bool> take(const QString &name, ProgramLock::Kind kind, ProgramLock::Mode mode,
                             QSqlError *failure) const {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(m_settings, name);
        if (!db.open()) {
            *failure = db.lastError();
            return std::nullopt;
        }
        QSqlQuery q(db);
        if (!q.prepare(mode == ProgramLock::Mode::Shared
                           ? QStringLiteral("SELECT pg_try_advisory_lock_shared(?)")
                           : QStringLiteral("SELECT pg_try_advisory_lock(?)"))) {
            *failure = q.lastError();
            return std::nullopt;
        }
        q.addBindValue(ProgramLock::serverKey(kind));
        if (!q.exec() || !q.next()) {
            *failure = q.lastError();
            return std::nullopt;
        }
        return q.value(0).toBool();
    }

    // Every handle of the connection must be gone before it is removed.
    static void drop(const QString &name) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    QSqlDatabase m_settings;
    QString m_connection; // empty while no lock is held
    bool m_wanted = false; // a lock was taken and not let go: ensureHeld takes it again when lost
    qint64 m_pid = 0;      // the server process of the session that took it
    ProgramLock::Kind m_kind = ProgramLock::Kind::Database;
    ProgramLock::Mode m_mode = ProgramLock::Mode::Shared;
};
} // namespace

ProgramLock::ProgramLock(const QSqlDatabase &database) {
    if (EngineOf(database) == Engine::PostgreSQL)
        m_backing = std::make_unique<ServerBacking>(database);
    else
        // the connection's name for its file may be a "file:" URI: ask for the file itself
        m_backing = std::make_unique<FileBacking>(QFileInfo(DatabaseFileOf(database)).absolutePath());
}

ProgramLock::ProgramLock(const QString &programFolder)
    : m_backing(std::make_unique<FileBacking>(programFolder)) {}

ProgramLock::~ProgramLock() = default;
ProgramLock::ProgramLock(ProgramLock &&other) noexcept = default;
ProgramLock &ProgramLock::operator=(ProgramLock &&other) noexcept = default;

ProgramLock::Result ProgramLock::tryAcquire(Kind kind, Mode mode, QString *error) {
    if (m_backing)
        return m_backing->tryAcquire(kind, mode, error);
    if (error)
        *error = QStringLiteral("The lock %1 was moved away.").arg(fileName(kind));
    return Result::Failed;
}

ProgramLock::Result ProgramLock::changeMode(Mode mode, QString *error) {
    if (m_backing)
        return m_backing->changeMode(mode, error);
    if (error)
        *error = QStringLiteral("The lock was moved away.");
    return Result::Failed;
}

void ProgramLock::release() {
    if (m_backing)
        m_backing->release();
}

ProgramLock::Result ProgramLock::test(Kind kind, QString *error) {
    if (m_backing)
        return m_backing->test(kind, error);
    if (error)
        *error = QStringLiteral("The lock %1 was moved away.").arg(fileName(kind));
    return Result::Failed;
}

ProgramLock::Result ProgramLock::ensureHeld(QString *error) {
    if (m_backing)
        return m_backing->ensureHeld(error);
    if (error)
        *error = QStringLiteral("The lock was moved away.");
    return Result::Failed;
}

bool ProgramLock::isHeld() const {
    return m_backing && m_backing->isHeld();
}

QString ProgramLock::fileName(Kind kind) {
    switch (kind) {
    case Kind::TrayProgram:
        return QStringLiteral("VorloOn.txt");
    case Kind::TrayPass:
        return QStringLiteral("VorloRun.txt");
    case Kind::Database:
        break;
    }
    return QStringLiteral("Tavex.ldb");
}

qint64 ProgramLock::serverKey(Kind kind) {
    constexpr qint64 base = 0x54617665784C00; // "TavexL" and a zero byte
    static_assert(kWriteLockKey < base, "the lock keys must keep clear of the write transactions' key");
    switch (kind) {
    case Kind::TrayProgram:
        return base + 2;
    case Kind::TrayPass:
        return base + 3;
    case Kind::Database:
        break;
    }
    return base + 1;
}
