#include "Statements.h"

#include "DatabaseError.h"

#include <QSqlError>
#include <QVariant>

bool RunStatement(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *error) {
    if (query.prepare(sql)) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (query.exec())
            return true;
    }
    if (error)
        *error = DatabaseErrorText(query.lastError());
    return false;
}

std::optional<bool> StatementHasRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                    QString *error) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!RunStatement(query, sql, values, error))
        return std::nullopt;
    return query.next();
}
