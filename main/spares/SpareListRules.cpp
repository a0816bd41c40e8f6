#include "SpareListRules.h"

#include "DataChanges.h"
#include "Database.h"
#include "Statements.h"
#include "Transaction.h"

#include <QVariant>

QString SpareCustomersSql() {
    return QStringLiteral("SELECT DISTINCT Customer.CustID, Customer.Company FROM Customer "
                          "JOIN SpareParts ON SpareParts.SCustID = Customer.CustID "
                          "ORDER BY Customer.Company, Customer.CustID");
}

QStringList SpareCustomersTables() {
    return {QStringLiteral("Customer"), QStringLiteral("SpareParts")};
}

std::optional<bool> AnyCustomers(const QSqlDatabase &db, QString *error) {
    return StatementHasRow(db, QStringLiteral("SELECT CustID FROM Customer"), {}, error);
}

bool SelectSpareBatches(QSqlQuery &query, const QSqlDatabase &db, qint64 custId,
                        const std::optional<QString> &location, QString *error) {
    // Quantities are whole pieces; the table keeps them as numbers of any kind.
    QString sql = QStringLiteral(
        "SELECT \"index\" AS \"index\", SPartNo AS SPartNo, SJobNo AS SJobNo, SDate AS SDate, SPONo AS "
        "SPONo, "
        "CAST(SSpareQty AS INTEGER) AS SSpareQty, CAST(SJobQty AS INTEGER) AS SJobQty, SLocation AS "
        "SLocation, "
        "SparePrice AS SparePrice, SpareTotPrice AS SpareTotPrice, SEmpID AS SEmpID, Notes AS Notes "
        "FROM SpareParts WHERE SCustID = ?");
    QVariantList values{custId};
    if (location) {
        sql += QStringLiteral(" AND SLocation = ?");
        values << *location;
    }
    sql += QStringLiteral(" ORDER BY \"index\"");
    return RunStatement(query, db, sql, values, error);
}

std::optional<int> DeleteSpareBatches(const QSqlDatabase &db, const QList<qint64> &indexes, QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return std::nullopt;
    int deleted = 0;
    for (const qint64 index : indexes) {
        const std::optional<int> rows =
            ChangedRows(db, QStringLiteral("DELETE FROM SpareParts WHERE \"index\" = ?"), {index}, error);
        if (!rows)
            return std::nullopt;
        deleted += *rows;
    }
    AnnounceChange(db, DataChange{QStringLiteral("SpareParts"), indexes, DataChange::Kind::Removed});
    if (!CommitTransaction(transaction, error))
        return std::nullopt;
    return deleted;
}

QString SpareAllFormula() {
    return {};
}

QString SpareShownFormula(qint64 custId, const std::optional<QString> &location) {
    QString formula = QStringLiteral("{SpareParts.sCustid} = %1").arg(custId);
    if (location) {
        QString literal = *location;
        literal.replace(u'\'', QStringLiteral("''"));
        formula += QStringLiteral(" and {SpareParts.sLocation} = '%1'").arg(literal);
    }
    return formula;
}

QString SpareSelectedFormula(const QList<qint64> &indexes) {
    // Built from the lowest row up, each term as "or <term> ", and the first "or" dropped.
    QString text;
    for (qsizetype i = indexes.size() - 1; i >= 0; --i)
        text += QStringLiteral("or {SpareParts.index} = %1 ").arg(indexes.at(i));
    return text.mid(2);
}

QString SpareAllTitle() {
    return QStringLiteral("Full Spare Parts Report");
}

QString SpareShownTitle(const QString &company) {
    return QStringLiteral("Spare Parts Inventory for ") + company;
}

QString SpareSelectedTitle() {
    return QStringLiteral("Spare Parts Inventory - Selected");
}
