#include "CustomerRules.h"

#include "CleanText.h"
#include "DatabaseError.h"
#include "Dialect.h"
#include "Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace {
QVariantList valuesOf(const CustomerValues &values) {
    QVariantList list;
    for (const QString &column : CustomerColumns()) {
        QString value = values.value(column);
        // A null text would be bound as Null: an empty box is stored as empty text.
        if (value.isNull())
            value = QStringLiteral("");
        list << CleanText(value);
    }
    return list;
}

bool failWith(QString *error, const QString &text) {
    if (error)
        *error = text;
    return false;
}
} // namespace

const QStringList &CustomerColumns() {
    static const QStringList columns{
        QStringLiteral("Company"),      QStringLiteral("Address1"),    QStringLiteral("Address2"),
        QStringLiteral("Address3"),     QStringLiteral("City"),        QStringLiteral("State"),
        QStringLiteral("Zip"),          QStringLiteral("Contact"),     QStringLiteral("Country"),
        QStringLiteral("Phone"),        QStringLiteral("Fax"),         QStringLiteral("Attention"),
        QStringLiteral("Shipping"),     QStringLiteral("Terms"),       QStringLiteral("FOB"),
        QStringLiteral("QteHeader"),    QStringLiteral("QteValid"),    QStringLiteral("QteRemark"),
        QStringLiteral("OurNotes"),     QStringLiteral("Email"),       QStringLiteral("BillAddress1"),
        QStringLiteral("BillAddress2"), QStringLiteral("BillCity"),    QStringLiteral("BillZip"),
        QStringLiteral("BillState"),    QStringLiteral("BillCountry"), QStringLiteral("ShipAddress1"),
        QStringLiteral("ShipAddress2"), QStringLiteral("ShipCity"),    QStringLiteral("ShipZip"),
        QStringLiteral("ShipState"),    QStringLiteral("ShipCountry"), QStringLiteral("InContact"),
        QStringLiteral("InAltContact"), QStringLiteral("InEmail"),     QStringLiteral("InPhone"),
        QStringLiteral("InAltPhone"),   QStringLiteral("InFax")};
    return columns;
}

bool CustomerNameMissing(const QString &company) {
    return company.isEmpty();
}

QString CustomerTextError(const CustomerValues &values) {
    return TextLengthError(QStringLiteral("Customer Name"), values.value(QStringLiteral("Company")),
                           kCustomerNameLength);
}

std::optional<qint64> AddCustomer(const QSqlDatabase &db, const CustomerValues &values, QString *error) {
    if (const QString tooLong = CustomerTextError(values); !tooLong.isEmpty()) {
        failWith(error, tooLong);
        return std::nullopt;
    }
    const QStringList &columns = CustomerColumns();
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO Customer (%1, QBSent) VALUES (%2, 0)")
                            .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    Transaction transaction(db);
    if (!transaction.isActive()) {
        failWith(error, transaction.error());
        return std::nullopt;
    }
    const std::optional<qint64> key =
        InsertReturningKey(db, sql, QStringLiteral("CustID"), valuesOf(values), error);
    if (!key)
        return std::nullopt;
    if (!transaction.commit()) {
        failWith(error, transaction.error());
        return std::nullopt;
    }
    return key;
}

bool UpdateCustomer(const QSqlDatabase &db, qint64 custId, const CustomerValues &values, QString *error) {
    if (const QString tooLong = CustomerTextError(values); !tooLong.isEmpty())
        return failWith(error, tooLong);
    QStringList sets;
    for (const QString &column : CustomerColumns())
        sets << column + QStringLiteral(" = ?");
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("UPDATE Customer SET %1 WHERE CustID = ?").arg(sets.join(QStringLiteral(", "))));
    for (const QVariant &value : valuesOf(values))
        query.addBindValue(value);
    query.addBindValue(custId);
    if (!query.exec())
        return failWith(error, DatabaseErrorText(query.lastError(), db));
    if (query.numRowsAffected() == 0)
        return failWith(error, QStringLiteral("This customer was deleted by another user meanwhile."));
    return true;
}

CustomerDeleteResult DeleteCustomer(const QSqlDatabase &db, qint64 custId, QString *error) {
    Transaction transaction(db);
    if (!transaction.isActive()) {
        failWith(error, transaction.error());
        return CustomerDeleteResult::Failed;
    }
    // The structure declares no relations, so the rows that refer to a customer are looked for
    // here, inside the transaction that deletes it: none can be added in between.
    static const char *const uses[] = {"SELECT 1 FROM Job WHERE CustID = ? LIMIT 1",
                                       "SELECT 1 FROM Estimate WHERE CustID = ? LIMIT 1",
                                       "SELECT 1 FROM SpareParts WHERE SCustID = ? LIMIT 1"};
    QSqlQuery query(db);
    for (const char *sql : uses) {
        query.prepare(QLatin1String(sql));
        query.addBindValue(custId);
        if (!query.exec()) {
            failWith(error, DatabaseErrorText(query.lastError(), db));
            return CustomerDeleteResult::Failed;
        }
        if (query.next())
            return CustomerDeleteResult::InUse;
    }
    query.prepare(QStringLiteral("DELETE FROM Customer WHERE CustID = ?"));
    query.addBindValue(custId);
    if (!query.exec()) {
        failWith(error, DatabaseErrorText(query.lastError(), db));
        return CustomerDeleteResult::Failed;
    }
    if (!transaction.commit()) {
        failWith(error, transaction.error());
        return CustomerDeleteResult::Failed;
    }
    return CustomerDeleteResult::Deleted;
}

QString CustomerInUseMessage() {
    return QStringLiteral("Jobs, Estimates or Spare Parts exist for this company!\n"
                          "You must delete associated records for\n"
                          "this company before it can be deleted!");
}
