#include "StatementCache.h"

#include "CleanText.h"
#include "DatabaseError.h"
#include "ServerQuery.h"

#include <QMutexLocker>
#include <QObject>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QVariant>

namespace {
// The values a statement holds for its run. The drivers read them from this list when the statement
// runs; binding by position fills it (and the placeholder names beside it, which stay the same from
// one run to the next as long as the count does), so once a statement has been bound by position
// with a count of values, writing other values into the list binds them alike.
struct HeldValues : QSqlResult {
    static QVariantList &of(const QSqlQuery &query) {
        // Named through this class, the protected member may be reached on any result.
        constexpr QVariantList &(QSqlResult::*list)() const = &HeldValues::boundValues;
        return (query.result()->*list)();
    }
};
} // namespace

void BindInOrder(QSqlQuery &query, const QVariantList &values) {
    if (!query.result())
        return;
    QVariantList &held = HeldValues::of(query);
    if (held.size() != values.size()) {
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, CleanValue(values.at(i)));
        return;
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        held[i] = CleanValue(values.at(i));
}

StatementCache &StatementCache::instance() {
    // Never destroyed: a driver may go at exit after a static cache would have.
    static StatementCache *cache = new StatementCache;
    return *cache;
}

std::optional<QSqlQuery> StatementCache::query(const QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlDriver *driver = db.driver();
    const QVariant handle = driver ? driver->handle() : QVariant();
    const void *connection = handle.isValid() ? *static_cast<void *const *>(handle.constData()) : nullptr;
    if (!driver || !connection || !db.isOpen()) {
        // A server connection that is not open was lost: told as such, not as the driver's words.
        if (error)
            *error = DatabaseServerOf(db).isEmpty() ? QStringLiteral("The database is not open.")
                                                    : DatabaseFailureText(DatabaseFailure::ConnectionFailed, db);
        return std::nullopt;
    }
    {
        QMutexLocker locker(&m_mutex);
        const auto it = m_byDriver.constFind(driver);
        if (it != m_byDriver.constEnd() && it->connection == connection) {
            // One look-up: hashing a statement's text is most of the cost of finding it.
            const auto kept = it->queries.constFind(sql);
            if (kept != it->queries.constEnd())
                return *kept;
        }
    }
    // On a server it is prepared there once, under a name of its own (ServerQuery.h).
    QSqlQuery query = ServerQuery(db, true);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        if (error)
            *error = DatabaseErrorText(query.lastError(), db);
        return std::nullopt;
    }
    QMutexLocker locker(&m_mutex);
    auto it = m_byDriver.find(driver);
    if (it == m_byDriver.end()) {
        it = m_byDriver.insert(driver, Kept());
        QObject::connect(driver, &QObject::destroyed, [this, driver] { forgetDriver(driver); });
    }
    if (it->connection != connection) {
        it->connection = connection;
        it->retire();
    }
    it->queries.insert(sql, query);
    return query;
}

void StatementCache::forgetStatements(const QSqlDriver *driver) {
    QMutexLocker locker(&m_mutex);
    const auto it = m_byDriver.find(driver);
    if (it != m_byDriver.end())
        it->retire();
}

void StatementCache::Kept::retire() {
    for (const QSqlQuery &query : std::as_const(queries))
        retired.append(query);
    queries.clear();
}

void StatementCache::forgetDriver(const QSqlDriver *driver) {
    Kept gone;
    QMutexLocker locker(&m_mutex);
    gone = m_byDriver.take(driver);
    locker.unlock();
}
