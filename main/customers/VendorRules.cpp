#include "VendorRules.h"

#include "Dialect.h"
#include "LookupChanges.h"
#include "Statements.h"
#include "Transaction.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QVariantList>

namespace {
VendorOutcome failed(const QString &reason) {
    VendorOutcome outcome;
    outcome.status = VendorOutcome::Failed;
    outcome.message = reason;
    return outcome;
}

// Every written column in one order: the texts, then Cotr.
QStringList writtenColumns() {
    QStringList columns;
    for (const VendorTextColumn &text : VendorTextColumns())
        columns << SqlName(QString::fromLatin1(text.column));
    columns << SqlName(u"Cotr");
    return columns;
}

QVariantList writtenValues(const VendorRecord &vendor) {
    QVariantList values;
    for (const VendorTextColumn &text : VendorTextColumns()) {
        // A null QString would reach the database as no value; an empty box is empty text.
        const QString &value = vendor.*text.member;
        values << (value.isNull() ? QStringLiteral("") : value);
    }
    values << (vendor.Cotr ? 1 : 0);
    return values;
}

// Windows reload their vendor lists on the announcement, reading the database again. Inside a
// caller's transaction the change is not committed yet (and a failed read would spoil that
// transaction on PostgreSQL), so the caller announces it once its own transaction has ended.
void announce(const Transaction &transaction) {
    if (!transaction.isNested())
        LookupChanges::instance().announce(VendorLookup());
}

VendorOutcome commitAndAnnounce(Transaction &transaction, qint64 key) {
    if (!transaction.commit())
        return failed(transaction.error());
    announce(transaction);
    VendorOutcome outcome;
    outcome.key = key;
    return outcome;
}
} // namespace

const QList<VendorTextColumn> &VendorTextColumns() {
    static const QList<VendorTextColumn> columns = {
        {"Company", &VendorRecord::Company},
        {"Address1", &VendorRecord::Address1},
        {"Address2", &VendorRecord::Address2},
        {"Address3", &VendorRecord::Address3},
        {"Country", &VendorRecord::Country},
        {"City", &VendorRecord::City},
        {"State", &VendorRecord::State},
        {"Zip", &VendorRecord::Zip},
        {"Contact", &VendorRecord::Contact},
        {"Phone", &VendorRecord::Phone},
        {"Fax", &VendorRecord::Fax},
        {"Attention", &VendorRecord::Attention},
        {"Shipping", &VendorRecord::Shipping},
        {"Terms", &VendorRecord::Terms},
        {"FOB", &VendorRecord::FOB},
        {"OurNotes", &VendorRecord::OurNotes},
        {"Email", &VendorRecord::Email},
        {"BillAddress1", &VendorRecord::BillAddress1},
        {"BillAddress2", &VendorRecord::BillAddress2},
        {"BillAddress3", &VendorRecord::BillAddress3},
        {"BillCountry", &VendorRecord::BillCountry},
        {"BillCity", &VendorRecord::BillCity},
        {"BillState", &VendorRecord::BillState},
        {"BillZip", &VendorRecord::BillZip},
        {"BillContact", &VendorRecord::BillContact},
        {"BillPhone", &VendorRecord::BillPhone},
        {"BillFax", &VendorRecord::BillFax},
        {"BillEmail", &VendorRecord::BillEmail},
        {"AltContact", &VendorRecord::AltContact},
        {"AltPhone", &VendorRecord::AltPhone},
    };
    return columns;
}

QString VendorLookup() {
    return QStringLiteral("Vendor");
}

VendorRecord VendorFromSqlRecord(const QSqlRecord &row) {
    VendorRecord vendor;
    for (const VendorTextColumn &text : VendorTextColumns()) {
        const int index = row.indexOf(QString::fromLatin1(text.column));
        if (index >= 0 && !row.isNull(index))
            vendor.*text.member = row.value(index).toString();
    }
    const int cotr = row.indexOf(QStringLiteral("Cotr"));
    vendor.Cotr = cotr >= 0 && !row.isNull(cotr) && row.value(cotr).toLongLong() != 0;
    return vendor;
}

VendorRecord NewVendorRecord(const QSqlDatabase &db) {
    VendorRecord vendor;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT vShipping, vTerms, vFOB FROM SystemSettings")) && query.next()) {
        const QSqlRecord row = query.record();
        const auto text = [&row](const char *column) {
            const int index = row.indexOf(QString::fromLatin1(column));
            return index >= 0 && !row.isNull(index) ? row.value(index).toString() : QString();
        };
        vendor.Shipping = text("vShipping");
        vendor.Terms = text("vTerms");
        vendor.FOB = text("vFOB");
    }
    return vendor;
}

VendorOutcome CheckVendor(const VendorRecord &vendor) {
    VendorOutcome outcome;
    if (vendor.Company.isEmpty()) {
        outcome.status = VendorOutcome::Refused;
        outcome.message = QStringLiteral("Vendor Name must be Present!");
        outcome.title = QStringLiteral("Need Vendor Name!");
    }
    return outcome;
}

VendorOutcome AddVendor(const QSqlDatabase &db, const VendorRecord &vendor) {
    VendorOutcome checked = CheckVendor(vendor);
    if (!checked.ok())
        return checked;

    Transaction transaction(db);
    if (!transaction.isActive())
        return failed(transaction.error());
    QStringList columns = writtenColumns();
    QVariantList values = writtenValues(vendor);
    columns << SqlName(u"QBSent");
    values << 0; // not sent to the accounting package yet
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QString error;
    const std::optional<qint64> key =
        InsertReturningKey(db,
                           QStringLiteral("INSERT INTO Vendor (%1) VALUES (%2)")
                               .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                           QStringLiteral("VendID"), values, &error);
    if (!key)
        return failed(error);
    return commitAndAnnounce(transaction, *key);
}

VendorOutcome UpdateVendor(const QSqlDatabase &db, qint64 vendId, const VendorRecord &vendor) {
    VendorOutcome checked = CheckVendor(vendor);
    if (!checked.ok())
        return checked;

    Transaction transaction(db);
    if (!transaction.isActive())
        return failed(transaction.error());
    QStringList sets;
    for (const QString &column : writtenColumns())
        sets << column + QStringLiteral(" = ?");
    QVariantList values = writtenValues(vendor);
    values << vendId;
    QString error;
    const std::optional<int> rows = ChangedRows(
        db, QStringLiteral("UPDATE Vendor SET %1 WHERE VendID = ?").arg(sets.join(QStringLiteral(", "))),
        values, &error);
    if (!rows)
        return failed(error);
    if (*rows == 0) {
        VendorOutcome outcome;
        outcome.status = VendorOutcome::NotFound;
        outcome.message = QStringLiteral("This Vendor no longer exists. It may have been deleted on another "
                                         "workstation.");
        return outcome;
    }
    // Purchase orders and quotation requests print the vendor's name from their own copy.
    const QVariantList rename{values.first(), vendId};
    if (!RunStatement(db, QStringLiteral("UPDATE POVendor SET Company = ? WHERE VendorID = ?"), rename,
                      &error))
        return failed(error);
    if (!RunStatement(db, QStringLiteral("UPDATE RFQVendor SET Company = ? WHERE VendorID = ?"), rename,
                      &error))
        return failed(error);
    return commitAndAnnounce(transaction, vendId);
}

std::optional<QString> VendorRelatedTable(const QSqlDatabase &db, qint64 vendId, QString *error) {
    static const QList<std::pair<const char *, const char *>> tests = {
        {"TimeLog", "CotrNo"}, {"POVendor", "VendorID"}, {"RFQVendor", "VendorID"}};
    for (const auto &[table, column] : tests) {
        const std::optional<bool> found = StatementHasRow(
            db,
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                .arg(SqlName(QString::fromLatin1(table)), SqlName(QString::fromLatin1(column))),
            {vendId}, error);
        if (!found)
            return std::nullopt;
        if (*found)
            return QString::fromLatin1(table);
    }
    return QString();
}

QString VendorHasRelatedRecordsMessage() {
    return QStringLiteral(
        "This Vendor has related records in one of the following: RFQ; Job; Timelog. It cannot be deleted!");
}

QString VendorDeleteTitle() {
    return QStringLiteral("Delete");
}

VendorOutcome DeleteVendor(const QSqlDatabase &db, qint64 vendId) {
    Transaction transaction(db);
    if (!transaction.isActive())
        return failed(transaction.error());
    QString error;
    const std::optional<QString> related = VendorRelatedTable(db, vendId, &error);
    if (!related)
        return failed(error);
    if (!related->isEmpty()) {
        VendorOutcome outcome;
        outcome.status = VendorOutcome::Refused;
        outcome.message = VendorHasRelatedRecordsMessage();
        outcome.title = VendorDeleteTitle();
        return outcome;
    }
    if (!RunStatement(db, QStringLiteral("DELETE FROM Vendor WHERE VendID = ?"), {vendId}, &error))
        return failed(error);
    return commitAndAnnounce(transaction, vendId);
}
