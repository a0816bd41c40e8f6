#include "Statements.h"

#include "CleanText.h"
#include "Database.h"
#include "DatabaseError.h"
#include "ServerQuery.h"
#include "StatementCache.h"
#include "Transaction.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>

namespace {
// On a server a statement runs over libpq (ServerQuery.h): the caller's query is made such a one,
// reading as the caller set it to.
void overLibpq(QSqlQuery &query) {
    const QSqlDriver *driver = query.driver();
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL || IsServerQuery(query))
        return;
    QSqlQuery server = ServerQuery(driver);
    if (!IsServerQuery(server))
        return;
    server.setForwardOnly(query.isForwardOnly());
    server.setNumericalPrecisionPolicy(query.numericalPrecisionPolicy());
    query = std::move(server);
}

// Prepares (when there are values) and runs; false when either fails, the reason in the query.
bool runOn(QSqlQuery &query, const QString &sql, const QVariantList &values) {
    overLibpq(query);
    if (values.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(CleanValue(value));
    return query.exec();
}

// Outside a transaction a server connection found lost is opened again before the statement
// runs; inside one it stays lost, so the work under way fails as the server rolled it back.
// *reopened (when asked) tells whether it was opened again: what was prepared on it is gone.
bool ready(const QSqlDatabase &db, QString *error, bool *reopened = nullptr) {
    if (reopened)
        *reopened = false;
    if (!ConnectionLost(db) || TransactionDepth(db.connectionName()) > 0)
        return true;
    QSqlDatabase handle = db;
    QString why;
    if (ReconnectDatabase(handle, &why)) {
        if (reopened)
            *reopened = true;
        return true;
    }
    if (error)
        *error = why;
    return false;
}

// The connection a query was made on when it is a server connection that is not open (closed, or
// found lost: the driver counts such a one as closed), for ready(); otherwise none, without looking
// through the connections.
QSqlDatabase closedServerConnectionOf(const QSqlQuery &query) {
    const QSqlDriver *driver = query.driver();
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL || driver->isOpen())
        return QSqlDatabase();
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString &name : names) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.driver() == driver)
            return db;
    }
    return QSqlDatabase();
}
} // namespace

void SetError(QString *error, const QString &text) {
    if (error)
        *error = text;
}

bool RunStatement(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *error) {
    if (!ready(closedServerConnectionOf(query), error))
        return false;
    if (runOn(query, sql, values))
        return true;
    SetError(error, DatabaseErrorText(query.lastError()));
    return false;
}

bool RunStatement(QSqlQuery &query, const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                  QString *error) {
    query.setForwardOnly(true);
    if (!ready(db, error))
        return false;
    const StatementDeadline deadline(db);
    if (runOn(query, sql, values))
        return true;
    SetError(error, DatabaseErrorText(query.lastError(), db));
    return false;
}

bool RunPrepared(QSqlQuery &query, const QSqlDatabase &db, QString *error) {
    bool reopened = false;
    if (!ready(db, error, &reopened))
        return false;
    if (reopened) {
        // The statement was prepared on the session that was lost: prepared again on the new one,
        // with the values it held.
        const QString sql = query.lastQuery();
        const QVariantList values = query.boundValues();
        if (!query.prepare(sql)) {
            SetError(error, DatabaseErrorText(query.lastError(), db));
            return false;
        }
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values.at(i));
    }
    CleanBoundValues(query);
    const StatementDeadline deadline(db);
    if (query.exec())
        return true;
    SetError(error, DatabaseErrorText(query.lastError(), db));
    return false;
}

namespace {
// The statement run on a fresh query of db (reconnected first when it was lost); nullopt, with
// *error, when it fails.
std::optional<QSqlQuery> runOnConnection(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                         QString *error) {
    if (!ready(db, error))
        return std::nullopt;
    QSqlQuery query(db);
    if (!RunStatement(query, db, sql, values, error))
        return std::nullopt;
    return query;
}
} // namespace

bool RunStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error) {
    return runOnConnection(db, sql, values, error).has_value();
}

std::optional<int> ChangedRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                               QString *error) {
    std::optional<QSqlQuery> query = runOnConnection(db, sql, values, error);
    return query ? std::optional<int>(query->numRowsAffected()) : std::nullopt;
}

std::optional<bool> StatementHasRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                    QString *error) {
    std::optional<QSqlQuery> query = runOnConnection(db, sql, values, error);
    return query ? std::optional<bool>(query->next()) : std::nullopt;
}

std::optional<QVariant> StatementValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                       QString *error) {
    std::optional<QSqlQuery> query = runOnConnection(db, sql, values, error);
    if (!query)
        return std::nullopt;
    return query->next() ? query->value(0) : QVariant();
}

bool TransactionStarted(const Transaction &transaction, QString *error) {
    if (transaction.isActive())
        return true;
    SetError(error, transaction.error());
    return false;
}

bool CommitTransaction(Transaction &transaction, QString *error) {
    if (transaction.commit())
        return true;
    SetError(error, transaction.error());
    return false;
}

KeptStatement::KeptStatement(const QSqlDatabase &db) : m_db(db) {}

KeptStatement::KeptStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &values) : m_db(db) {
    prepare(sql, values);
}

KeptStatement::~KeptStatement() {
    if (m_query)
        m_query->finish();
}

void KeptStatement::prepare(const QString &sql, const QVariantList &values) {
    if (m_query)
        m_query->finish();
    m_error.clear();
    // A lost connection is opened again first (outside a transaction), which lets go of every
    // statement kept prepared on it; the cache then prepares this one on the new session.
    if (!ready(m_db, &m_error)) {
        m_query.reset();
        return;
    }
    m_query = StatementCache::instance().query(m_db, sql, &m_error);
    if (!m_query)
        return;
    BindInOrder(*m_query, values);
}

bool KeptStatement::exec(QString *error) {
    if (!m_query) {
        SetError(error, m_error);
        return false;
    }
    const StatementDeadline deadline(m_db);
    if (m_query->exec())
        return true;
    SetError(error, DatabaseErrorText(m_query->lastError(), m_db));
    StatementCache::instance().forgetStatements(m_db.driver());
    return false;
}

bool KeptStatement::run(const QString &sql, const QVariantList &values, QString *error) {
    prepare(sql, values);
    if (m_query)
        m_query->setForwardOnly(true);
    return exec(error);
}
