#include "Statements.h"

#include "DatabaseError.h"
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
        query.addBindValue(value);
    return query.exec();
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
    if (runOn(query, sql, values))
        return true;
    SetError(error, DatabaseErrorText(query.lastError(), db));
    return false;
}

bool RunPrepared(QSqlQuery &query, const QSqlDatabase &db, QString *error) {
    if (query.exec())
        return true;
    SetError(error, DatabaseErrorText(query.lastError(), db));
    return false;
}

bool RunStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error) {
    QSqlQuery query(db);
    return RunStatement(query, db, sql, values, error);
}

std::optional<int> ChangedRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                               QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db, sql, values, error))
        return std::nullopt;
    return query.numRowsAffected();
}

std::optional<bool> StatementHasRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                    QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db, sql, values, error))
        return std::nullopt;
    return query.next();
}

std::optional<QVariant> StatementValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                       QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db, sql, values, error))
        return std::nullopt;
    return query.next() ? query.value(0) : QVariant();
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
