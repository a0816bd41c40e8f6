#include "Transaction.h"

#include "DataChanges.h"
#include "Database.h"
#include "DatabaseError.h"
#include "Dialect.h"
#include "StatementCache.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace {
// The open levels of each connection, outermost first, by a number never used twice:
// a level ended (or forgotten with its connection) is never mistaken for a later one
// at the same depth.
struct OpenLevels {
    QMutex mutex;
    QHash<QString, QList<quint64>> byConnection;
    // What the writes inside each open level said they changed, until the level ends.
    QHash<quint64, DataChangeList> changes;
    quint64 lastId = 0;
};

OpenLevels &openLevels() {
    static OpenLevels levels;
    return levels;
}

// The depth (1 for the outermost) at which a level is open, 0 when it is not.
int levelOf(const QString &connection, quint64 id) {
    OpenLevels &levels = openLevels();
    QMutexLocker locker(&levels.mutex);
    const auto it = levels.byConnection.constFind(connection);
    if (it == levels.byConnection.constEnd())
        return 0;
    return int(it->indexOf(id) + 1);
}

// SAVEPOINT, RELEASE and ROLLBACK TO speak the same on SQLite and PostgreSQL. Only
// the innermost savepoint of a name counts, and each depth has its own name.
QString savepoint(int level) {
    return QStringLiteral("tavex_level_%1").arg(level);
}

// On SQLite the few statements that open and end a level are kept prepared: a scan or a roll-up
// runs two or three of them, and parsing them anew each time was a tenth of its work. The server's
// driver prepares through PREPARE, which takes no BEGIN, COMMIT or SAVEPOINT, so there they run as
// text; there the begin and the wait for the write lock go as one text, one round trip.
bool keptPrepared(Engine engine, const QString &sql) {
    return engine == Engine::SQLite || sql.startsWith(QLatin1String("SELECT "));
}

bool run(QSqlDatabase &db, const QString &sql, QString *error) {
    const StatementDeadline deadline(db);
    if (keptPrepared(EngineOf(db), sql)) {
        // A statement that cannot be had prepared (a closed connection) runs as text below and
        // fails there with the engine's own words.
        if (std::optional<QSqlQuery> kept = StatementCache::instance().query(db, sql, nullptr)) {
            if (kept->exec()) {
                kept->finish();
                return true;
            }
            if (error)
                *error = DatabaseErrorText(kept->lastError(), db);
            return false;
        }
    }
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = DatabaseErrorText(q.lastError(), db);
    return false;
}

// Begins the write transaction and takes the write lock; on PostgreSQL the write lock is
// taken after BEGIN, and a failed wait ends the transaction.
bool beginWrite(QSqlDatabase &db, QString *error) {
    for (const QString &sql : BeginWriteStatements(EngineOf(db))) {
        if (!run(db, sql, error)) {
            if (sql != QLatin1String("BEGIN IMMEDIATE"))
                run(db, QStringLiteral("ROLLBACK"), nullptr);
            return false;
        }
    }
    return true;
}

// Opens a level on the connection: the write transaction itself, or a savepoint in it.
quint64 beginLevel(QSqlDatabase &db, int *level, QString *error) {
    const QString name = db.connectionName();
    const int depth = TransactionDepth(name);
    if (depth == 0) {
        // A connection found lost is opened again before the work starts, so every save gets it.
        if (ConnectionLost(db) && !ReconnectDatabase(db, error))
            return 0;
        // Nothing is written while the updater or the compaction may hold the database.
        if (!SharedLockHeld(name, error))
            return 0;
        QString why;
        bool begun = beginWrite(db, &why);
        // The server may have gone since the last statement without anyone noticing: nothing
        // had begun, so the connection is opened again and the write begins once more.
        if (!begun && ConnectionLost(db)) {
            if (!ReconnectDatabase(db, error) || !SharedLockHeld(name, error))
                return 0;
            begun = beginWrite(db, &why);
        }
        if (!begun) {
            if (error)
                *error = why;
            return 0;
        }
    } else if (!run(db, QStringLiteral("SAVEPOINT ") + savepoint(depth + 1), error)) {
        return 0;
    }
    OpenLevels &levels = openLevels();
    QMutexLocker locker(&levels.mutex);
    QList<quint64> &stack = levels.byConnection[name];
    stack.append(++levels.lastId);
    *level = int(stack.size());
    return levels.lastId;
}

// Ends an open level, and with it every level inside it: commits it (for a savepoint,
// hands its changes to the level around it) or rolls it back. A failed commit rolls
// the level back. False when the level was not open or its commit failed.
bool endLevel(QSqlDatabase &db, quint64 id, bool commit, QString *error) {
    const QString name = db.connectionName();
    const int level = levelOf(name, id);
    if (level == 0) {
        if (error)
            *error = QStringLiteral("The transaction has already ended.");
        return false;
    }
    bool ok = true;
    if (level == 1) {
        if (commit)
            ok = run(db, QStringLiteral("COMMIT"), error);
        if (!commit || !ok)
            run(db, QStringLiteral("ROLLBACK"), nullptr);
    } else {
        const QString point = savepoint(level);
        if (commit)
            ok = run(db, QStringLiteral("RELEASE SAVEPOINT ") + point, error);
        if (!commit || !ok) {
            // ROLLBACK TO keeps the savepoint open; releasing it then changes nothing more.
            run(db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + point, nullptr);
            run(db, QStringLiteral("RELEASE SAVEPOINT ") + point, nullptr);
        }
    }
    DataChangeList committed;
    {
        OpenLevels &levels = openLevels();
        QMutexLocker locker(&levels.mutex);
        const auto it = levels.byConnection.find(name);
        if (it != levels.byConnection.end()) {
            // The level's changes and those of the levels inside it: handed to the level around
            // it, announced once the outermost has committed, or forgotten with a rollback.
            DataChangeList ended;
            for (qsizetype i = level - 1; i < it->size(); ++i)
                ended += levels.changes.take(it->at(i));
            if (commit && ok) {
                if (level == 1)
                    committed = std::move(ended);
                else
                    levels.changes[it->at(level - 2)] += ended;
            }
            it->resize(std::min(it->size(), qsizetype(level - 1)));
            if (it->isEmpty())
                levels.byConnection.erase(it);
        }
    }
    // Outside the lock: a listener may well read or write the database again.
    DataChangeNotices::instance().announce(committed);
    return ok;
}
} // namespace

int TransactionDepth(const QString &connectionName) {
    OpenLevels &levels = openLevels();
    QMutexLocker locker(&levels.mutex);
    return int(levels.byConnection.value(connectionName).size());
}

void ForgetTransactions(const QString &connectionName) {
    OpenLevels &levels = openLevels();
    QMutexLocker locker(&levels.mutex);
    for (quint64 id : levels.byConnection.take(connectionName))
        levels.changes.remove(id);
}

bool HoldUntilCommit(const QString &connectionName, const DataChange &change) {
    OpenLevels &levels = openLevels();
    QMutexLocker locker(&levels.mutex);
    const auto it = levels.byConnection.constFind(connectionName);
    if (it == levels.byConnection.constEnd() || it->isEmpty())
        return false;
    levels.changes[it->last()].append(change);
    return true;
}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db)) {
    m_id = beginLevel(m_db, &m_level, &m_error);
}

Transaction::~Transaction() {
    rollback();
}

bool Transaction::isActive() const {
    return m_id != 0 && levelOf(m_db.connectionName(), m_id) != 0;
}

bool Transaction::commit() {
    if (m_id == 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("The transaction has already ended.");
        return false;
    }
    const quint64 id = m_id;
    m_id = 0;
    return endLevel(m_db, id, true, &m_error);
}

void Transaction::rollback() {
    if (m_id == 0)
        return;
    const quint64 id = m_id;
    m_id = 0;
    endLevel(m_db, id, false, nullptr);
}

void Workspace::dropEnded() {
    while (!m_levels.empty() && levelOf(m_connection, m_levels.back()) == 0)
        m_levels.pop_back();
}

bool Workspace::BeginTrans(QString *error) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    int level = 0;
    const quint64 id = beginLevel(db, &level, error);
    if (id == 0)
        return false;
    dropEnded();
    m_levels.push_back(id);
    return true;
}

bool Workspace::CommitTrans(QString *error) {
    dropEnded();
    if (m_levels.empty()) {
        if (error)
            *error = QStringLiteral("There is no transaction to commit.");
        return false;
    }
    const quint64 id = m_levels.back();
    m_levels.pop_back();
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    return endLevel(db, id, true, error);
}

void Workspace::Rollback() {
    dropEnded();
    if (m_levels.empty())
        return;
    const quint64 id = m_levels.back();
    m_levels.pop_back();
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    endLevel(db, id, false, nullptr);
}
