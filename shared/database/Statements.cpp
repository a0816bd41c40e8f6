#include "Statements.h"

#include "CleanText.h"
#include "Database.h"
#include "DatabaseError.h"
#include "StatementCache.h"
#include "Transaction.h"

#include <QSqlError>

namespace {
// Prepares (when there are values) and runs; false when either fails, the reason in the query.
bool runOn(QSqlQuery &query, const QString &sql, const QVariantList &values) {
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
bool ready(const QSqlDatabase &db, QString *error) {
    if (!ConnectionLost(db) || TransactionDepth(db.connectionName()) > 0)
        return true;
    QSqlDatabase handle = db;
    QString why;
    if (ReconnectDatabase(handle, &why))
        return true;
    if (error)
        *error = why;
    return false;
}
} // namespace

void SetError(QString *error, const QString &text) {
    if (error)
        *error = text;
}

bool RunStatement(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *error) {
    if (runOn(query, sql, values))
        return true;
    SetError(error, DatabaseErrorText(query.lastError()));
    return false;
}

bool RunStatement(QSqlQuery &query, const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                  QString *error) {
    query.setForwardOnly(true);
    const StatementDeadline deadline(db);
    if (runOn(query, sql, values))
        return true;
    SetError(error, DatabaseErrorText(query.lastError(), db));
    return false;
}

bool RunPrepared(QSqlQuery &query, const QSqlDatabase &db, QString *error) {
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
