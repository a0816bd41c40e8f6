#include "RfqCreation.h"

#include "Dialect.h"
#include "Statements.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// "?, ?, ?" for n values.
QString placeholders(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

RfqWrite refused(const QString &message) {
    RfqWrite out;
    out.status = RfqWrite::Refused;
    out.message = message;
    return out;
}

RfqWrite failed(const QString &message) {
    RfqWrite out;
    out.status = RfqWrite::Failed;
    out.message = message;
    return out;
}

// The columns of a request line that a copy takes over as they stand, named in both statements so
// the copy never depends on the order of the table's columns.
const QString kCopiedLineColumns = QStringLiteral(
    "VendorID, ItemNumber, Quantity, PartNumber, Description, Manufacturer, DeliverySchedule, Type, "
    "UnitPrice, ItemTotal, ItemNotes, Estimate, Job, UnitOfMeasure");
constexpr int kCopiedLineColumnCount = 14;

// Inserts the vendor request row: its key, the group and the vendor copy.
bool insertRequest(const QSqlDatabase &db, const QString &vOrderKey, qint64 group, const VendorCopy &vendor,
                   QString *error) {
    const QStringList columns = VendorCopyColumns();
    QVariantList values{vOrderKey, group};
    values << VendorCopyValues(vendor);
    return RunStatement(db,
                        QStringLiteral("INSERT INTO RFQVendor (VOrderKey, OrderNumber, %1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), placeholders(values.size())),
                        values, error);
}

// Whether the vendor already has a request in the group; nullopt with *error.
std::optional<bool> vendorAsked(const QSqlDatabase &db, qint64 group, qint64 vendId, QString *error) {
    return StatementHasRow(
        db,
        QStringLiteral("SELECT VOrderKey FROM RFQVendor WHERE (OrderNumber = ? AND VendorID = ?) "
                       "OR VOrderKey = ?"),
        {group, vendId, RfqKey::vOrderKey(group, vendId)}, error);
}

// The vendor's current record, read inside the write: gone is a refusal, not a failure.
std::optional<VendorCopy> currentVendor(const QSqlDatabase &db, qint64 vendId, RfqWrite *out) {
    QString error;
    std::optional<VendorCopy> vendor = VendorCopyFromVendor(db, vendId, &error);
    if (!vendor)
        *out = error.isEmpty() ? refused(kRfqVendorGone) : failed(error);
    return vendor;
}

// Commits, or turns the write into the commit's failure.
RfqWrite committed(Transaction &transaction, RfqWrite out) {
    QString error;
    if (!CommitTransaction(transaction, &error))
        return failed(error);
    out.status = RfqWrite::Done;
    return out;
}

} // namespace

QString RfqNewStyle(int option, bool carryLines) {
    switch (option) {
    case 1:
        return kRfqNewGroupCopy;
    case 2:
        return carryLines ? kRfqNewVendorCopy : kRfqNewVendor;
    default:
        return kRfqAllNew;
    }
}

// ----- The vendors -----

QString RfqVendorListSql(qint64 group) {
    if (group == 0)
        return QStringLiteral("SELECT VendID, Company FROM Vendor ORDER BY Company, VendID");
    return QStringLiteral(
        "SELECT VendID, Company FROM Vendor WHERE VendID NOT IN (SELECT VendorID FROM RFQVendor "
        "WHERE OrderNumber = ? AND VendorID IS NOT NULL) ORDER BY Company, VendID");
}

QVariantList RfqVendorListValues(qint64 group) {
    return group == 0 ? QVariantList{} : QVariantList{group};
}

std::optional<bool> RfqAnyVendorOffered(const QSqlDatabase &db, qint64 group, QString *error) {
    return StatementHasRow(db, RfqVendorListSql(group), RfqVendorListValues(group), error);
}

// ----- New groups and requests -----

RfqWrite CreateRfqGroup(const QSqlDatabase &db, qint64 vendId) {
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return failed(error);
    RfqWrite out;
    const std::optional<VendorCopy> vendor = currentVendor(db, vendId, &out);
    if (!vendor)
        return out;
    // The ship-to address starts as the system preferences give it, as a new order's does.
    PurchaseOrderHeader header = DefaultShipTo(db);
    QVariantList values = HeaderValues(header);
    values << 0;
    const std::optional<qint64> group =
        InsertReturningKey(db,
                           QStringLiteral("INSERT INTO RFQ (%1, Complete) VALUES (%2)")
                               .arg(HeaderColumns().join(QStringLiteral(", ")), placeholders(values.size())),
                           QStringLiteral("PONumber"), values, &error);
    if (!group)
        return failed(error);
    const QString key = RfqKey::vOrderKey(*group, vendId);
    if (!insertRequest(db, key, *group, *vendor, &error))
        return failed(error);
    AnnounceRfqChange(db, *group, DataChange::Kind::Added, DataChange::Kind::Added);
    out.number = *group;
    out.vOrderKey = key;
    return committed(transaction, out);
}

RfqWrite AddRfqVendorRequest(const QSqlDatabase &db, qint64 group, qint64 vendId) {
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return failed(error);
    const std::optional<bool> stored =
        StatementHasRow(db, QStringLiteral("SELECT PONumber FROM RFQ WHERE PONumber = ?"), {group}, &error);
    if (!stored)
        return failed(error);
    if (!*stored)
        return refused(kRfqGroupGone);
    // The list was read when the dialog opened; another workstation may have asked the vendor since.
    const std::optional<bool> asked = vendorAsked(db, group, vendId, &error);
    if (!asked)
        return failed(error);
    if (*asked)
        return refused(kRfqVendorTaken);
    RfqWrite out;
    const std::optional<VendorCopy> vendor = currentVendor(db, vendId, &out);
    if (!vendor)
        return out;
    const QString key = RfqKey::vOrderKey(group, vendId);
    if (!insertRequest(db, key, group, *vendor, &error))
        return failed(error);
    AnnounceRfqChange(db, group, DataChange::Kind::Changed, DataChange::Kind::Added);
    out.number = group;
    out.vOrderKey = key;
    return committed(transaction, out);
}

// ----- The template copy -----

RfqWrite CopyRfqGroup(const QSqlDatabase &db, qint64 templateGroup, const QList<RfqCopiedRequest> &requests) {
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return failed(error);

    PurchaseOrderHeader header;
    {
        QSqlQuery q(db);
        if (!RunStatement(q, db, QStringLiteral("SELECT * FROM RFQ WHERE PONumber = ?"), {templateGroup},
                          &error))
            return failed(error);
        if (!q.next())
            return refused(kRfqGroupGone);
        header = RfqHeaderFromRecord(q.record());
    }
    // A copy is a new request: it is issued and answered on days of its own.
    header.poDate = QDate();
    header.reqDate = QDate();
    const QVariantList headerValues = HeaderValues(header);
    const std::optional<qint64> group = InsertReturningKey(
        db,
        QStringLiteral("INSERT INTO RFQ (%1) VALUES (%2)")
            .arg(HeaderColumns().join(QStringLiteral(", ")), placeholders(headerValues.size())),
        QStringLiteral("PONumber"), headerValues, &error);
    if (!group)
        return failed(error);

    const QString lineInsert =
        QStringLiteral("INSERT INTO RFQItem (ItemKey, VOrderKey, OrderNumber, %1) VALUES (%2)")
            .arg(kCopiedLineColumns, placeholders(3 + kCopiedLineColumnCount));
    for (const RfqCopiedRequest &request : requests) {
        const std::optional<QString> newKey = RfqKey::intoGroup(request.vOrderKey, *group);
        if (!newKey)
            return refused(kRfqRequestGone);
        std::optional<VendorCopy> vendor;
        {
            QSqlQuery q(db);
            if (!RunStatement(
                    q, db, QStringLiteral("SELECT * FROM RFQVendor WHERE VOrderKey = ? AND OrderNumber = ?"),
                    {request.vOrderKey, templateGroup}, &error))
                return failed(error);
            if (!q.next())
                return refused(kRfqRequestGone);
            vendor = VendorCopyFromRecord(q.record());
        }
        if (!insertRequest(db, *newKey, *group, *vendor, &error))
            return failed(error);
        for (const QString &itemKey : request.itemKeys) {
            const std::optional<QString> newItemKey = RfqKey::intoGroup(itemKey, *group);
            if (!newItemKey)
                return refused(kRfqLineGone);
            QVariantList values{*newItemKey, *newKey, *group};
            {
                QSqlQuery q(db);
                if (!RunStatement(q, db,
                                  QStringLiteral("SELECT %1 FROM RFQItem WHERE ItemKey = ? AND VOrderKey = ?")
                                      .arg(kCopiedLineColumns),
                                  {itemKey, request.vOrderKey}, &error))
                    return failed(error);
                if (!q.next())
                    return refused(kRfqLineGone);
                for (int c = 0; c < kCopiedLineColumnCount; ++c)
                    values << q.value(c);
            }
            // A line the database refuses fails the copy: a template copy never comes out short.
            if (!RunStatement(db, lineInsert, values, &error))
                return failed(error);
        }
    }
    AnnounceRfqChange(db, *group, DataChange::Kind::Added, DataChange::Kind::Added);
    RfqWrite out;
    out.number = *group;
    return committed(transaction, out);
}

// ----- The purchase order -----

RfqWrite RfqToPurchaseOrder(const QSqlDatabase &db, const QString &vOrderKey, const QStringList &itemKeys,
                            const QDate &required, const QDate &today) {
    if (itemKeys.isEmpty())
        return refused(kRfqLineGone);
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return failed(error);

    VendorCopy vendor;
    qint64 group = 0;
    {
        QSqlQuery q(db);
        if (!RunStatement(q, db, QStringLiteral("SELECT * FROM RFQVendor WHERE VOrderKey = ?"), {vOrderKey},
                          &error))
            return failed(error);
        if (!q.next())
            return refused(kRfqRequestGone);
        vendor = VendorCopyFromRecord(q.record());
        group = q.record().value(QStringLiteral("OrderNumber")).toLongLong();
    }
    PurchaseOrderHeader header;
    {
        QSqlQuery q(db);
        if (!RunStatement(q, db, QStringLiteral("SELECT * FROM RFQ WHERE PONumber = ?"), {group}, &error))
            return failed(error);
        if (!q.next())
            return refused(kRfqRequestGone);
        header = RfqHeaderFromRecord(q.record());
    }
    header.poDate = today;
    header.reqDate = required;

    QList<PurchaseLine> stored;
    if (!LoadRfqLines(db, vOrderKey, &stored, &error))
        return failed(error);
    // Each chosen line is found by its own key: a line taken out or renumbered since the choice was
    // made refuses the order rather than putting another line in its place.
    QList<PurchaseLine> lines;
    for (const QString &itemKey : itemKeys) {
        const std::optional<RfqKey> key = RfqKey::read(itemKey);
        const PurchaseLine *found = nullptr;
        if (key && key->itemNumber &&
            RfqKey::itemKey(vOrderKey, *key->itemNumber).compare(itemKey, Qt::CaseInsensitive) == 0)
            for (const PurchaseLine &line : stored)
                if (line.itemNumber == *key->itemNumber)
                    found = &line;
        if (!found)
            return refused(kRfqLineGone);
        PurchaseLine line = *found;
        line.id = 0;
        line.deleted = false;
        line.received = 0;
        line.itemNumber = lines.size() + 1;
        lines << line;
    }
    const std::optional<qint64> order = insertPurchaseOrder(db, header, vendor, lines, &error);
    if (!order)
        return failed(error);
    AnnounceNewPurchaseOrder(db, *order);
    RfqWrite out;
    out.number = *order;
    return committed(transaction, out);
}

// ----- Deleting -----

std::optional<int> RfqRequestCount(const QSqlDatabase &db, qint64 group, QString *error) {
    const std::optional<QVariant> count = StatementValue(
        db, QStringLiteral("SELECT COUNT(*) FROM RFQVendor WHERE OrderNumber = ?"), {group}, error);
    if (!count)
        return std::nullopt;
    return count->toInt();
}

std::optional<qint64> RfqGroupAfterDelete(const QSqlDatabase &db, qint64 group, QString *error) {
    for (const char *sql : {"SELECT MAX(PONumber) FROM RFQ WHERE PONumber < ?",
                            "SELECT MIN(PONumber) FROM RFQ WHERE PONumber > ?"}) {
        const std::optional<QVariant> found = StatementValue(db, QLatin1String(sql), {group}, error);
        if (!found)
            return std::nullopt;
        if (found->isValid() && !found->isNull())
            return found->toLongLong();
    }
    return 0;
}

bool DeleteRfqGroup(const QSqlDatabase &db, qint64 group, QString *error) {
    // The same rows as taking back a new group: its lines, its requests and the group, together.
    return RemoveNewGroup(db, group, error);
}

bool DeleteRfqVendorRequest(const QSqlDatabase &db, const QString &vOrderKey, QString *error) {
    return RemoveNewVendorRequest(db, vOrderKey, error);
}

// ----- Printing -----

QString RfqReportFormula(qint64 group, const QString &vOrderKey) {
    return QStringLiteral("({rfq.ponumber} = %1) and ({RFQVendor.vorderkey} = '%2')")
        .arg(group)
        .arg(vOrderKey);
}
