#include "ItemOrderRules.h"

#include "DataChanges.h"
#include "Money.h"
#include "PurchaseOrderRules.h"
#include "Statements.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <initializer_list>

namespace {

const QString kEstimate = QStringLiteral("Estimate");
const QString kJob = QStringLiteral("Job");
const QString kOverhead = QStringLiteral("Overhead");
const QString kStock = QStringLiteral("Stock");

// An empty vendor field goes into the order's copy as an empty text, never as Null.
void emptyNotNull(std::initializer_list<QString *> fields) {
    for (QString *field : fields)
        if (field->isNull())
            *field = QStringLiteral("");
}

// The item's fields a line copies; nullopt with the result's message when it is gone or the read
// failed.
std::optional<PurchaseLine> itemLine(const QSqlDatabase &db, const ItemOrder &order, ItemOrderResult *out) {
    QSqlQuery query(db);
    if (!RunStatement(
            query, db,
            QStringLiteral("SELECT Manufacturer, PartNumber, Description, PricePer, Units FROM Items "
                           "WHERE ID = ?"),
            {order.itemId}, &out->message))
        return std::nullopt;
    if (!query.next()) {
        out->status = ItemOrderResult::Refused;
        out->message = QStringLiteral("This item was deleted on another workstation meanwhile.");
        return std::nullopt;
    }
    PurchaseLine line;
    line.manufacturer = query.value(0).toString();
    line.partNumber = query.value(1).toString();
    line.description = query.value(2).toString();
    line.unitPrice = Money::fromSql(query.value(3));
    line.unit = query.value(4).toString();
    line.quantity = order.quantity;
    line.type = order.type;
    line.estimate = order.type == kEstimate ? order.number : 0;
    line.job = order.type == kJob ? order.number : 0;
    return line;
}

// The new order with the item as its one line.
bool writeNewOrder(const QSqlDatabase &db, const ItemOrder &order, PurchaseLine line, ItemOrderResult *out) {
    // Two vendors may share a company name: the one entered first is the one meant.
    const std::optional<QVariant> vendId =
        StatementValue(db, QStringLiteral("SELECT MIN(VendID) FROM Vendor WHERE Company = ?"),
                       {order.vendorCompany}, &out->message);
    if (!vendId)
        return false;
    std::optional<VendorCopy> vendor;
    if (vendId->isValid() && !vendId->isNull())
        vendor = VendorCopyFromVendor(db, vendId->toLongLong(), &out->message);
    if (!vendor) {
        if (out->message.isEmpty()) {
            out->status = ItemOrderResult::Refused;
            out->message = QStringLiteral("The vendor %1 was deleted on another workstation meanwhile.")
                               .arg(order.vendorCompany);
        }
        return false;
    }
    vendor->company = order.vendorCompany;
    emptyNotNull({&vendor->mailAddress1, &vendor->mailAddress2, &vendor->mailAddress3, &vendor->mailCity,
                  &vendor->mailState, &vendor->mailZip, &vendor->mailCountry, &vendor->contact,
                  &vendor->terms, &vendor->shipping, &vendor->fob, &vendor->phone, &vendor->fax,
                  &vendor->notes, &vendor->email});
    PurchaseOrderHeader header; // no ship-to address
    header.title = order.title.isNull() ? QStringLiteral("") : order.title;
    header.poDate = order.today;
    header.reqDate = order.required;
    line.itemNumber = 1;
    const std::optional<qint64> made = insertPurchaseOrder(db, header, *vendor, {line}, &out->message);
    if (!made)
        return false;
    out->poNumber = *made;
    out->itemNumber = 1;
    return true;
}

// The item as a new line of an existing order.
bool addToOrder(const QSqlDatabase &db, const ItemOrder &order, PurchaseLine line, ItemOrderResult *out) {
    // The order's row is changed first: on a server that holds any other workstation adding to it
    // until this one commits, so the highest line number read next is this line's to follow.
    const std::optional<int> changed =
        ChangedRows(db, QStringLiteral("UPDATE PO SET Active = ? WHERE PONumber = ?"), {1, order.poNumber},
                    &out->message);
    if (!changed)
        return false;
    if (*changed != 1) {
        out->status = ItemOrderResult::Refused;
        out->message = QStringLiteral("Purchase order %1 was deleted on another workstation meanwhile.")
                           .arg(order.poNumber);
        return false;
    }
    const std::optional<QVariant> highest =
        StatementValue(db, QStringLiteral("SELECT MAX(ItemNumber) FROM POItem WHERE PONumber = ?"),
                       {order.poNumber}, &out->message);
    if (!highest)
        return false;
    line.itemNumber = (highest->isValid() && !highest->isNull() ? highest->toLongLong() : 0) + 1;
    // The columns and values the purchase-order window's own lines are written with.
    QStringList columns{QStringLiteral("ItemKey"), QStringLiteral("PONumber"), QStringLiteral("ItemNumber")};
    columns << LineValueColumns() << QStringLiteral("ReceivedQuantity");
    QVariantList values{QStringLiteral("%1-%2").arg(order.poNumber).arg(line.itemNumber), order.poNumber,
                        line.itemNumber};
    values << LineValues(line) << 0;
    const QStringList marks(columns.size(), QStringLiteral("?"));
    if (!RunStatement(db,
                      QStringLiteral("INSERT INTO POItem (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      values, &out->message))
        return false;
    out->poNumber = order.poNumber;
    out->itemNumber = line.itemNumber;
    return true;
}

} // namespace

QStringList NewOrderLineTypes() {
    return {kEstimate, kJob, kOverhead, kStock};
}

QStringList ExistingOrderLineTypes() {
    return {kJob, kEstimate, kOverhead, kStock};
}

std::optional<LineNumberChoice> LineNumberChoiceOf(const QString &type) {
    if (type == kEstimate)
        return LineNumberChoice{QStringLiteral("Select Estimate"), EstimateNumbersSql()};
    if (type == kJob)
        return LineNumberChoice{QStringLiteral("Select Job"), UnshippedJobNumbersSql()};
    return std::nullopt;
}

std::optional<QStringList> ReadTextList(const QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db, sql, {}, error))
        return std::nullopt;
    QStringList texts;
    while (query.next())
        texts << query.value(0).toString();
    return texts;
}

QString ActiveOrderNumbersSql() {
    return QStringLiteral("SELECT PONumber FROM PO WHERE Active = 1 ORDER BY PONumber DESC");
}

QString VendorCompaniesSql() {
    return QStringLiteral("SELECT DISTINCT Company FROM Vendor WHERE Company IS NOT NULL AND Company <> '' "
                          "ORDER BY Company");
}

ItemOrderCheck CheckItemOrder(const ItemOrderForm &form) {
    const bool n = form.newOrder;
    if (form.choice.trimmed().isEmpty())
        return {n ? QStringLiteral("Please select a vendor.") : QStringLiteral("Please select a PO."),
                n ? QStringLiteral("dbcVendor") : QStringLiteral("dbcPONo")};
    bool read = false;
    const qint64 quantity = form.quantityText.trimmed().toLongLong(&read);
    if (!read || quantity <= 0)
        return {QStringLiteral("Please enter a quantity."),
                n ? QStringLiteral("txtQuantity") : QStringLiteral("txtQuantity2")};
    if (form.type.isEmpty())
        return {QStringLiteral("Please choose an item type."),
                n ? QStringLiteral("cboType") : QStringLiteral("cboType2")};
    if (form.numberEnabled && form.number.trimmed().isEmpty())
        return {form.type + QStringLiteral(" number cannot be blank."),
                n ? QStringLiteral("dbcNumber") : QStringLiteral("dbcNumber2")};
    if (n && !form.requiredDateValid)
        return {QStringLiteral("Please enter the date the order is required."), QStringLiteral("txtReqDate")};
    return {};
}

ItemOrderResult WriteItemOrder(const QSqlDatabase &db, const ItemOrder &order) {
    ItemOrderResult out;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &out.message))
        return out;
    const std::optional<PurchaseLine> line = itemLine(db, order, &out);
    if (!line)
        return out;
    const bool written =
        order.newOrder ? writeNewOrder(db, order, *line, &out) : addToOrder(db, order, *line, &out);
    if (written) {
        AnnounceChange(db, QStringLiteral("PO"), out.poNumber,
                       order.newOrder ? DataChange::Kind::Added : DataChange::Kind::Changed);
        AnnounceChange(db, DataChange{QStringLiteral("POItem"), {}, DataChange::Kind::Added});
    }
    if (!written || !CommitTransaction(transaction, &out.message)) {
        out.poNumber = 0;
        out.itemNumber = 0;
        return out;
    }
    out.status = ItemOrderResult::Done;
    return out;
}

QString FlaggedItemsSql() {
    return QStringLiteral(
        "SELECT Items.ID, Items.Description AS Description, Items.PartNumber, Items.Manufacturer, "
        "ItemLocations.Description AS LocationDesc, ItemTypes.Description AS TypeDesc, Items.Quantity, "
        "Items.FlagQuantity, Items.Location, Items.Type "
        "FROM (Items INNER JOIN ItemTypes ON Items.Type = ItemTypes.ID) "
        "INNER JOIN ItemLocations ON Items.Location = ItemLocations.ID "
        "WHERE Items.FlagQuantity > Items.Quantity ORDER BY Items.Description");
}

QString FlaggedCaption(int count) {
    return QStringLiteral("%1 Item%2 Found").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

qint64 Shortfall(const QVariant &flagQuantity, const QVariant &quantity) {
    const double missing = flagQuantity.toDouble() - quantity.toDouble();
    if (!(missing > 0))
        return 0;
    // Quantities are stored as REAL: a difference a hair above a whole number is that number.
    return qint64(std::ceil(missing - 1e-6));
}
