#include "VendorRules.h"

#include "CleanText.h"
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
        {"Company", &VendorRecord::Company, "txtVendor", "Vendor Name", 35},
        {"Address1", &VendorRecord::Address1, "txtAdd1", "Address Line 1", 30},
        {"Address2", &VendorRecord::Address2, "txtAdd2", "Address Line 2", 30},
        {"Address3", &VendorRecord::Address3, "txtAdd3", "Address Line 3", 30},
        {"Country", &VendorRecord::Country},
        {"City", &VendorRecord::City, "txtCity", "City", 15},
        {"State", &VendorRecord::State},
        {"Zip", &VendorRecord::Zip, "txtZip1", "Postal Code", 20},
        {"Contact", &VendorRecord::Contact, "txtContact", "Contact", 25},
        {"Phone", &VendorRecord::Phone, "etxtPhone", "Phone", 20},
        {"Fax", &VendorRecord::Fax, "etxtFax", "Fax", 20},
        {"Attention", &VendorRecord::Attention, "txtAttention", "Attention", 25},
        {"Shipping", &VendorRecord::Shipping, "txtShip", "Shipping", 15},
        {"Terms", &VendorRecord::Terms},
        {"FOB", &VendorRecord::FOB, "txtFOB", "FOB Point", 15},
        {"OurNotes", &VendorRecord::OurNotes},
        {"Email", &VendorRecord::Email, "txtEmail", "E-Mail", 255},
        {"BillAddress1", &VendorRecord::BillAddress1, "BillAddress1", "Billing Address Line 1", 30},
        {"BillAddress2", &VendorRecord::BillAddress2, "BillAddress2", "Billing Address Line 2", 30},
        {"BillAddress3", &VendorRecord::BillAddress3, "BillAddress3", "Billing Address Line 3", 30},
        {"BillCountry", &VendorRecord::BillCountry},
        {"BillCity", &VendorRecord::BillCity, "BillCity", "Billing City", 15},
        {"BillState", &VendorRecord::BillState},
        {"BillZip", &VendorRecord::BillZip, "BillZip", "Billing Postal Code", 20},
        {"BillContact", &VendorRecord::BillContact, "BillContact", "Billing Contact", 25},
        {"BillPhone", &VendorRecord::BillPhone, "BillPhone", "Billing Phone", 20},
        {"BillFax", &VendorRecord::BillFax, "BillFax", "Billing Fax", 20},
        {"BillEmail", &VendorRecord::BillEmail, "BillEmail", "Billing E-Mail", 255},
        {"AltContact", &VendorRecord::AltContact, "AltContact", "Alt. Contact", 25},
        {"AltPhone", &VendorRecord::AltPhone, "AltPhone", "Alt. Phone", 20},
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
        return outcome;
    }
    for (const VendorTextColumn &text : VendorTextColumns()) {
        const QString tooLong = TextLengthError(QString::fromLatin1(text.label), vendor.*text.member, text.limit);
        if (!tooLong.isEmpty()) {
            outcome.status = VendorOutcome::Refused;
            outcome.message = tooLong;
            outcome.focus = QString::fromLatin1(text.control);
            return outcome;
        }
    }
    return outcome;
}

int VendorTextLimit(const char *column) {
    for (const VendorTextColumn &text : VendorTextColumns())
        if (qstrcmp(text.column, column) == 0)
            return text.limit;
    return 0;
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
