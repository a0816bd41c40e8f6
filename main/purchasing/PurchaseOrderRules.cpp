#include "PurchaseOrderRules.h"

#include "DataChanges.h"
#include "Dialect.h"
#include "LineWriter.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

QString text(const QSqlRecord &record, const char *column) {
    return record.value(QLatin1String(column)).toString();
}

// The lines of a vendor's orders: every order whose vendor copy names it.
const QString kVendorLines = QStringLiteral(
    "POItem.PONumber IN (SELECT POVendor.OrderNumber FROM POVendor JOIN PO ON PO.PONumber = "
    "POVendor.OrderNumber WHERE POVendor.VendorID = ?)");

// The line table as the line writer writes it: every column but the key and the order's number,
// which the writer puts in itself.
LineTable lineTable() {
    return {QStringLiteral("POItem"), QStringLiteral("PONumber"), QStringLiteral("ID"), true,
            QStringList{QStringLiteral("ItemKey"), QStringLiteral("ItemNumber")} + LineValueColumns() +
                QStringList{QStringLiteral("ReceivedQuantity")}};
}

// Every line that is not deleted, as a new row of the order (its ItemKey built from the order's
// number and the line's own number, nothing received yet).
QList<LineRow> newRows(qint64 poNumber, const QList<PurchaseLine> &lines) {
    QList<LineRow> rows;
    for (const PurchaseLine &line : lines) {
        if (line.deleted)
            continue;
        LineRow row;
        row.values = {QStringLiteral("%1-%2").arg(poNumber).arg(line.itemNumber), line.itemNumber};
        row.values << LineValues(line) << 0;
        rows << row;
    }
    return rows;
}

QVariantList headerValues(const PurchaseOrderHeader &h) {
    return {h.title,         StoredDate(h.poDate), StoredDate(h.reqDate), h.ship2Name,  h.ship2Address1,
            h.ship2Address2, h.ship2Address3,      h.ship2Country,        h.ship2City,  h.ship2State,
            h.ship2Zip,      h.ship2Email};
}

const QString kHeaderColumns = QStringLiteral(
    "Title, PODate, ReqDate, Ship2Name, Ship2Address1, Ship2Address2, Ship2Address3, Ship2Country, Ship2City, "
    "Ship2State, Ship2Zip, Ship2Email");

// The vendor copy's columns after OrderNumber, in the order of vendorValues.
const QStringList kVendorColumns = {
    QStringLiteral("VendorID"),     QStringLiteral("Company"),     QStringLiteral("MailAddress1"),
    QStringLiteral("MailAddress2"), QStringLiteral("MailAddress3"), QStringLiteral("MailCountry"),
    QStringLiteral("MailCity"),     QStringLiteral("MailState"),    QStringLiteral("MailZip"),
    QStringLiteral("Contact"),      QStringLiteral("Terms"),        QStringLiteral("Shipping"),
    QStringLiteral("FOB"),          QStringLiteral("Phone"),        QStringLiteral("Fax"),
    QStringLiteral("Notes"),        QStringLiteral("Email")};

QVariantList vendorValues(const VendorCopy &v) {
    return {v.vendorId != 0 ? QVariant(v.vendorId) : QVariant(),
            v.company,
            v.mailAddress1,
            v.mailAddress2,
            v.mailAddress3,
            v.mailCountry,
            v.mailCity,
            v.mailState,
            v.mailZip,
            v.contact,
            v.terms,
            v.shipping,
            v.fob,
            v.phone,
            v.fax,
            v.notes,
            v.email};
}

bool insertVendorCopy(const QSqlDatabase &db, qint64 poNumber, const VendorCopy &vendor, QString *error) {
    QStringList marks(kVendorColumns.size() + 1, QStringLiteral("?"));
    QVariantList values{poNumber};
    values << vendorValues(vendor);
    return RunStatement(db,
                        QStringLiteral("INSERT INTO POVendor (OrderNumber, %1) VALUES (%2)")
                            .arg(kVendorColumns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                        values, error);
}

QString partValuesSql(const char *column) {
    return QStringLiteral("SELECT DISTINCT POItem.%1 FROM POItem WHERE %2 AND POItem.PartNumber = ? "
                          "AND POItem.%1 IS NOT NULL AND POItem.%1 <> '' ORDER BY POItem.%1")
        .arg(QLatin1String(column), kVendorLines);
}

bool setCommon(const QSqlDatabase &db, const char *column, qint64 vendId, const QString &partNumber,
               const QString &value, QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return false;
    const QString sql = QStringLiteral("UPDATE POItem SET %1 = ? WHERE %2 AND PartNumber = ?")
                            .arg(QLatin1String(column), kVendorLines);
    return RunStatement(db, sql, {value, vendId, partNumber}, error) && CommitTransaction(transaction, error);
}

} // namespace

// ----- Figures -----

Money PurchaseLine::total() const {
    return LineTotal(quantity, unitPrice);
}

Money LineTotal(qint64 quantity, Money unitPrice) {
    return unitPrice.rounded(4).multiply(double(quantity)).rounded(2);
}

Money OrderTotal(const QList<PurchaseLine> &lines) {
    Money sum;
    for (const PurchaseLine &line : lines)
        if (!line.deleted)
            sum += line.total();
    return sum;
}

void RenumberLines(QList<PurchaseLine> *lines) {
    qint64 next = 1;
    for (PurchaseLine &line : *lines)
        if (!line.deleted)
            line.itemNumber = next++;
}

int VisibleLineCount(const QList<PurchaseLine> &lines) {
    return int(std::count_if(lines.cbegin(), lines.cend(), [](const PurchaseLine &l) { return !l.deleted; }));
}

int AppendNewLine(QList<PurchaseLine> *lines, const PurchaseLine &typed) {
    PurchaseLine line = typed;
    line.id = 0;
    line.deleted = false;
    line.received = 0;
    line.itemNumber = VisibleLineCount(*lines) + 1;
    lines->append(line);
    return int(lines->size()) - 1;
}

void TakeTypedLine(PurchaseLine *line, const PurchaseLine &typed) {
    line->partNumber = typed.partNumber;
    line->description = typed.description;
    line->manufacturer = typed.manufacturer;
    line->type = typed.type;
    line->estimate = typed.estimate;
    line->job = typed.job;
    line->unit = typed.unit;
    line->unitPrice = typed.unitPrice;
    line->quantity = typed.quantity;
    line->delivery = typed.delivery;
    line->notes = typed.notes;
}

// Every amount of an order reads as the money boxes show amounts: the user's locale, its grouping,
// a digit before the point. A list of prices in three forms (".4500", "1,250.0000", "2500.00") is
// read wrong at a glance.
QString UnitPriceText(Money price, const QString &currencySymbol) {
    return currencySymbol + price.formatNumber(4);
}

QString LineTotalText(Money total, const QString &currencySymbol) {
    return currencySymbol + total.formatNumber(2);
}

QString AmountText(Money amount) {
    return amount.formatNumber(2);
}

QString QuantityText(double quantity) {
    return QLocale().toString(quantity, 'g', 15);
}

QString OrderTotalText(Money total, const QString &currencySymbol) {
    return QStringLiteral("Total Cost = ") + currencySymbol + AmountText(total);
}

// ----- Shared columns -----

QStringList HeaderColumns() {
    return kHeaderColumns.split(QStringLiteral(", "));
}

QVariantList HeaderValues(const PurchaseOrderHeader &header) {
    return headerValues(header);
}

QStringList VendorCopyColumns() {
    return kVendorColumns;
}

QVariantList VendorCopyValues(const VendorCopy &vendor) {
    return vendorValues(vendor);
}

QString LineColumns() {
    return QStringLiteral("ItemNumber, PartNumber, Description, Manufacturer, Type, Estimate, Job, UnitOfMeasure, "
                          "UnitPrice, Quantity, DeliverySchedule, ItemNotes");
}

PurchaseLine LineFromQuery(const QSqlQuery &query) {
    PurchaseLine line;
    line.itemNumber = query.value(0).toLongLong();
    line.partNumber = query.value(1).toString();
    line.description = query.value(2).toString();
    line.manufacturer = query.value(3).toString();
    line.type = query.value(4).toString();
    line.estimate = query.value(5).toLongLong();
    line.job = query.value(6).toLongLong();
    line.unit = query.value(7).toString();
    line.unitPrice = Money::fromSql(query.value(8));
    line.quantity = qRound64(query.value(9).toDouble());
    line.delivery = query.value(10).toString();
    line.notes = query.value(11).toString();
    return line;
}

QStringList LineValueColumns() {
    return {QStringLiteral("Quantity"),    QStringLiteral("PartNumber"),       QStringLiteral("Description"),
            QStringLiteral("Manufacturer"), QStringLiteral("DeliverySchedule"), QStringLiteral("Type"),
            QStringLiteral("UnitPrice"),    QStringLiteral("ItemTotal"),        QStringLiteral("ItemNotes"),
            QStringLiteral("Estimate"),     QStringLiteral("Job"),              QStringLiteral("UnitOfMeasure")};
}

QVariantList LineValues(const PurchaseLine &line) {
    return {line.quantity,
            line.partNumber,
            line.description,
            line.manufacturer,
            line.delivery,
            line.type,
            line.unitPrice.rounded(4).toSql(),
            line.total().toSql(),
            line.notes,
            line.estimate,
            line.job,
            line.unit};
}

// ----- Reading -----

PurchaseOrderHeader HeaderFromRecord(const QSqlRecord &r) {
    PurchaseOrderHeader h;
    h.title = text(r, "Title");
    h.poDate = ReadStoredDate(r.value(QStringLiteral("PODate")));
    h.reqDate = ReadStoredDate(r.value(QStringLiteral("ReqDate")));
    h.ship2Name = text(r, "Ship2Name");
    h.ship2Address1 = text(r, "Ship2Address1");
    h.ship2Address2 = text(r, "Ship2Address2");
    h.ship2Address3 = text(r, "Ship2Address3");
    h.ship2City = text(r, "Ship2City");
    h.ship2State = text(r, "Ship2State");
    h.ship2Zip = text(r, "Ship2Zip");
    h.ship2Country = text(r, "Ship2Country");
    h.ship2Email = text(r, "Ship2Email");
    return h;
}

std::optional<VendorCopy> LoadVendorCopy(const QSqlDatabase &db, qint64 poNumber, QString *error) {
    SetError(error, QString());
    QSqlQuery query(db);
    // An order has one copy; should there be more, the lowest vendor number's, as the stock-ins take it.
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT * FROM POVendor WHERE OrderNumber = ? ORDER BY VendorID"), {poNumber},
                      error) ||
        !query.next())
        return std::nullopt;
    return VendorCopyFromRecord(query.record());
}

VendorCopy VendorCopyFromRecord(const QSqlRecord &r) {
    VendorCopy v;
    v.vendorId = r.value(QStringLiteral("VendorID")).toLongLong();
    v.company = text(r, "Company");
    v.mailAddress1 = text(r, "MailAddress1");
    v.mailAddress2 = text(r, "MailAddress2");
    v.mailAddress3 = text(r, "MailAddress3");
    v.mailCity = text(r, "MailCity");
    v.mailState = text(r, "MailState");
    v.mailZip = text(r, "MailZip");
    v.mailCountry = text(r, "MailCountry");
    v.contact = text(r, "Contact");
    v.terms = text(r, "Terms");
    v.shipping = text(r, "Shipping");
    v.fob = text(r, "FOB");
    v.phone = text(r, "Phone");
    v.fax = text(r, "Fax");
    v.notes = text(r, "Notes");
    v.email = text(r, "Email");
    return v;
}

std::optional<VendorCopy> VendorCopyFromVendor(const QSqlDatabase &db, qint64 vendId, QString *error) {
    SetError(error, QString());
    QSqlQuery query(db);
    if (!RunStatement(query, db, QStringLiteral("SELECT * FROM Vendor WHERE VendID = ?"), {vendId}, error) ||
        !query.next())
        return std::nullopt;
    const QSqlRecord r = query.record();
    VendorCopy v;
    v.vendorId = vendId;
    v.company = text(r, "Company");
    v.mailAddress1 = text(r, "Address1");
    v.mailAddress2 = text(r, "Address2");
    v.mailAddress3 = text(r, "Address3");
    v.mailCity = text(r, "City");
    v.mailState = text(r, "State");
    v.mailZip = text(r, "Zip");
    v.mailCountry = text(r, "Country");
    v.contact = text(r, "Contact");
    v.terms = text(r, "Terms");
    v.shipping = text(r, "Shipping");
    v.fob = text(r, "FOB");
    v.phone = text(r, "Phone");
    v.fax = text(r, "Fax");
    // The shop's own notes on the vendor become the order's vendor notes.
    v.notes = text(r, "OurNotes");
    v.email = text(r, "Email");
    return v;
}

bool LoadPurchaseLines(const QSqlDatabase &db, qint64 poNumber, QList<PurchaseLine> *lines, QString *error) {
    lines->clear();
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT %1, ID, ReceivedQuantity FROM POItem WHERE PONumber = ? ORDER BY "
                                     "ItemNumber, ID")
                          .arg(LineColumns()),
                      {poNumber}, error))
        return false;
    while (query.next()) {
        PurchaseLine line = LineFromQuery(query);
        line.id = query.value(12).toLongLong();
        line.received = query.value(13).toDouble();
        lines->append(line);
    }
    return true;
}

PurchaseOrderHeader DefaultShipTo(const QSqlDatabase &db) {
    PurchaseOrderHeader h;
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT POShiptoName, POShiptoAddress1, POShiptoAddress2, POShiptoAddress3, "
                                     "POShiptoCountry, POShiptoCity, POShiptoState, POShiptoZip, POShiptoEmail "
                                     "FROM SystemSettings"),
                      {}) ||
        !query.next())
        return h;
    h.ship2Name = query.value(0).toString();
    h.ship2Address1 = query.value(1).toString();
    h.ship2Address2 = query.value(2).toString();
    h.ship2Address3 = query.value(3).toString();
    h.ship2Country = query.value(4).toString();
    h.ship2City = query.value(5).toString();
    h.ship2State = query.value(6).toString();
    h.ship2Zip = query.value(7).toString();
    h.ship2Email = query.value(8).toString();
    return h;
}

// ----- Saving -----

PurchaseOrderCheck CheckPurchaseOrder(const PurchaseOrder &order) {
    if (!order.vendor.isChosen())
        return PurchaseOrderCheck::NoVendor;
    if (VisibleLineCount(order.lines) == 0)
        return PurchaseOrderCheck::NoLines;
    return PurchaseOrderCheck::Ok;
}

QString PurchaseOrderCheckMessage(PurchaseOrderCheck check) {
    switch (check) {
    case PurchaseOrderCheck::NoVendor:
        return QStringLiteral("You must specify a Vendor to save this record!");
    case PurchaseOrderCheck::NoLines:
        return QStringLiteral("You must have at least One (1) Line Item to save this record!");
    case PurchaseOrderCheck::Ok:
        break;
    }
    return QString();
}

QString LinesChangedMessage() {
    return QStringLiteral("The lines of this purchase order were changed on another workstation since you began "
                          "editing it. Cancel and edit it again to see the changes.");
}

namespace {

// insertPurchaseOrder, with the IDs its lines were stored under when `lineIds` is given.
std::optional<qint64> insertOrder(const QSqlDatabase &db, const PurchaseOrderHeader &header,
                                  const VendorCopy &vendor, const QList<PurchaseLine> &lines,
                                  QList<qint64> *lineIds, QString *error) {
    QVariantList values = headerValues(header);
    values << 0 << 1;
    const std::optional<qint64> poNumber = InsertReturningKey(
        db,
        QStringLiteral("INSERT INTO PO (%1, Complete, Active) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(kHeaderColumns),
        QStringLiteral("PONumber"), values, error);
    if (!poNumber)
        return std::nullopt;
    if (!insertVendorCopy(db, *poNumber, vendor, error))
        return std::nullopt;
    if (!WriteLines(db, lineTable(), *poNumber, {}, newRows(*poNumber, lines), lineIds, error))
        return std::nullopt;
    return poNumber;
}

} // namespace

std::optional<qint64> insertPurchaseOrder(const QSqlDatabase &db, const PurchaseOrderHeader &header,
                                          const VendorCopy &vendor, const QList<PurchaseLine> &lines,
                                          QString *error) {
    return insertOrder(db, header, vendor, lines, nullptr, error);
}

std::optional<qint64> copyPurchaseOrder(const QSqlDatabase &db, qint64 templateNumber,
                                        const QList<qint64> &lineIds, const QDate &required,
                                        const QDate &today, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db, QStringLiteral("SELECT * FROM PO WHERE PONumber = ?"), {templateNumber}, error))
        return std::nullopt;
    if (!q.next()) {
        SetError(error, QStringLiteral("The purchase order was deleted on another workstation meanwhile."));
        return std::nullopt;
    }
    PurchaseOrderHeader header = HeaderFromRecord(q.record());
    q.finish();
    header.poDate = today;
    header.reqDate = required;
    QString readError;
    const std::optional<VendorCopy> vendor = LoadVendorCopy(db, templateNumber, &readError);
    if (!vendor) {
        SetError(error, readError.isEmpty() ? QStringLiteral("The purchase order has no vendor to copy.")
                                            : readError);
        return std::nullopt;
    }
    QList<PurchaseLine> stored;
    if (!LoadPurchaseLines(db, templateNumber, &stored, error))
        return std::nullopt;
    QList<PurchaseLine> lines;
    for (qint64 id : lineIds) {
        const auto found =
            std::find_if(stored.cbegin(), stored.cend(), [id](const PurchaseLine &l) { return l.id == id; });
        // A chosen line that a save elsewhere rewrote is no longer the one chosen.
        if (found == stored.cend()) {
            SetError(error,
                     QStringLiteral("The lines of this purchase order were changed on another workstation "
                                    "meanwhile. Show it again and copy anew."));
            return std::nullopt;
        }
        PurchaseLine line = *found;
        line.id = 0;
        line.deleted = false;
        line.received = 0;
        line.itemNumber = lines.size() + 1;
        lines << line;
    }
    if (lines.isEmpty()) {
        SetError(error, QStringLiteral("Choose at least one line to copy."));
        return std::nullopt;
    }
    const std::optional<qint64> made = insertPurchaseOrder(db, header, *vendor, lines, error);
    if (made)
        AnnounceNewPurchaseOrder(db, *made);
    return made;
}

void AnnounceNewPurchaseOrder(const QSqlDatabase &db, qint64 poNumber) {
    AnnounceChange(db, QStringLiteral("PO"), poNumber, DataChange::Kind::Added);
    AnnounceChange(db, DataChange{QStringLiteral("POItem"), {}, DataChange::Kind::Added});
}

QString PurchaseOrderReportFormula(qint64 poNumber) {
    return QStringLiteral("({po.ponumber} = %1)").arg(poNumber);
}

bool deletePurchaseOrder(const QSqlDatabase &db, qint64 poNumber, QString *error) {
    // The lines are named in the notice by the rows they were.
    QList<qint64> lineIds;
    {
        KeptStatement lines(db);
        if (!lines.run(QStringLiteral("SELECT ID FROM POItem WHERE PONumber = ? ORDER BY ID"), {poNumber},
                       error))
            return false;
        while (lines.next())
            lineIds << lines.value(0).toLongLong();
    }
    // Only the order's own rows: lines without an order (number 0) may be another window's work.
    for (const char *sql :
         {"DELETE FROM POReceived WHERE PONumber = ?", "DELETE FROM POItem WHERE PONumber = ?",
          "DELETE FROM POVendor WHERE OrderNumber = ?", "DELETE FROM PO WHERE PONumber = ?"})
        if (!RunStatement(db, QLatin1String(sql), {poNumber}, error))
            return false;
    AnnounceChange(db, QStringLiteral("PO"), poNumber, DataChange::Kind::Removed);
    if (!lineIds.isEmpty()) {
        AnnounceChange(db, DataChange{QStringLiteral("POItem"), lineIds, DataChange::Kind::Removed});
        // Its receipts went with it, whichever they were.
        AnnounceChange(db, DataChange{QStringLiteral("POReceived"), {}, DataChange::Kind::Removed});
    }
    return true;
}

PurchaseOrderSave savePurchaseOrder(const QSqlDatabase &db, const PurchaseOrder &order) {
    PurchaseOrderSave out;
    const PurchaseOrderCheck check = CheckPurchaseOrder(order);
    if (check != PurchaseOrderCheck::Ok) {
        out.status = PurchaseOrderSave::Refused;
        out.message = PurchaseOrderCheckMessage(check);
        return out;
    }
    if (const LineCheck figures = CheckLinesFigures(order.lines); !figures.ok()) {
        out.status = PurchaseOrderSave::Refused;
        out.message = figures.message;
        return out;
    }
    if (order.poNumber == 0) {
        QList<qint64> lineIds;
        const std::optional<qint64> made =
            insertOrder(db, order.header, order.vendor, order.lines, &lineIds, &out.message);
        if (made) {
            out.status = PurchaseOrderSave::Done;
            out.poNumber = *made;
            AnnounceChange(db, QStringLiteral("PO"), *made, DataChange::Kind::Added);
            AnnounceChange(db, DataChange{QStringLiteral("POItem"), lineIds, DataChange::Kind::Added});
        }
        return out;
    }

    const qint64 n = order.poNumber;
    out.poNumber = n;
    QString *error = &out.message;
    // The stored lines must be exactly those the window loaded: a line written, rewritten or
    // deleted elsewhere meanwhile would be doubled, lost or left without its order.
    QList<qint64> loaded;
    for (const PurchaseLine &line : order.lines)
        if (line.id != 0)
            loaded << line.id;
    std::sort(loaded.begin(), loaded.end());
    // The save's statements of fixed text are kept prepared (KeptStatement): on a server each is then
    // one round trip, not a preparing, a run and a letting go.
    QList<qint64> stored;
    {
        KeptStatement query(db);
        if (!query.run(QStringLiteral("SELECT ID FROM POItem WHERE PONumber = ? ORDER BY ID"), {n}, error))
            return out;
        while (query.next())
            stored << query.value(0).toLongLong();
    }
    if (stored != loaded) {
        out.status = PurchaseOrderSave::Refused;
        out.message = LinesChangedMessage();
        return out;
    }

    QVariantList values = headerValues(order.header);
    values << n;
    KeptStatement header(db);
    if (!header.run(QStringLiteral("UPDATE PO SET Title = ?, PODate = ?, ReqDate = ?, Ship2Name = ?, Ship2Address1 = ?, "
                                   "Ship2Address2 = ?, Ship2Address3 = ?, Ship2Country = ?, Ship2City = ?, "
                                   "Ship2State = ?, Ship2Zip = ?, Ship2Email = ? WHERE PONumber = ?"),
                    values, error))
        return out;
    if (header.rowsAffected() != 1) {
        out.message = QStringLiteral("This purchase order was deleted by another user meanwhile.");
        return out;
    }

    QStringList assignments;
    for (const QString &column : kVendorColumns)
        assignments << column + QStringLiteral(" = ?");
    QVariantList vendor = vendorValues(order.vendor);
    vendor << n;
    KeptStatement copy(db);
    if (!copy.run(QStringLiteral("UPDATE POVendor SET %1 WHERE OrderNumber = ?").arg(assignments.join(QStringLiteral(", "))),
                  vendor, error))
        return out;
    // An order written without its copy gets one now.
    if (copy.rowsAffected() == 0 && !insertVendorCopy(db, n, order.vendor, error))
        return out;

    // Every loaded line's row goes (exactly those: never another order's, never one without an
    // order) and the lines go in again as they stand, each under a new ID.
    QList<qint64> keys;
    if (!WriteLines(db, lineTable(), n, loaded, newRows(n, order.lines), &keys, error))
        return out;
    // A kept line's receipts follow it to its new ID, many lines to a statement.
    QList<std::pair<qint64, qint64>> moves;
    int next = 0;
    for (const PurchaseLine &line : order.lines) {
        if (line.deleted)
            continue;
        const qint64 newId = keys.value(next++);
        if (line.id != 0)
            moves.append({line.id, newId});
    }
    if (!MoveReferences(db, QStringLiteral("POReceived"), QStringLiteral("ItemID"), moves, error))
        return out;
    // What a line has received is what its receipts add up to, those made elsewhere meanwhile too.
    if (!KeptStatement(db).run(
            QStringLiteral("UPDATE POItem SET ReceivedQuantity = COALESCE((SELECT SUM(POReceived.QtyRecvd) "
                           "FROM POReceived WHERE POReceived.ItemID = POItem.ID), 0) WHERE PONumber = ?"),
            {n}, error))
        return out;
    // The lines went in again as new rows; the receipts of the lines kept now name those.
    AnnounceChange(db, QStringLiteral("PO"), n, DataChange::Kind::Changed);
    if (!loaded.isEmpty())
        AnnounceChange(db, DataChange{QStringLiteral("POItem"), loaded, DataChange::Kind::Removed});
    if (!keys.isEmpty())
        AnnounceChange(db, DataChange{QStringLiteral("POItem"), keys, DataChange::Kind::Added});
    if (!moves.isEmpty())
        AnnounceChange(db, DataChange{QStringLiteral("POReceived"), {}, DataChange::Kind::Changed});
    out.status = PurchaseOrderSave::Done;
    out.message.clear();
    return out;
}

// ----- The line dialogs' look-ups -----

QString EstimateNumbersSql() {
    return QStringLiteral("SELECT EstNo FROM Estimate ORDER BY EstNo DESC");
}

QString UnshippedJobNumbersSql() {
    return QStringLiteral("SELECT JobNo FROM Job WHERE Shipped = 0 ORDER BY JobNo DESC");
}

QString VendorPartNumbersSql() {
    return QStringLiteral("SELECT DISTINCT POItem.PartNumber FROM POItem WHERE %1 ORDER BY POItem.PartNumber")
        .arg(kVendorLines);
}

QVariantList VendorPartNumbersValues(qint64 vendId) {
    return {vendId};
}

QString VendorPartDescriptionsSql() {
    return partValuesSql("Description");
}

QString VendorPartUnitsSql() {
    return partValuesSql("UnitOfMeasure");
}

QVariantList VendorPartValues(qint64 vendId, const QString &partNumber) {
    return {vendId, partNumber};
}

std::optional<QStringList> PartHistoryValues(const QSqlDatabase &db, const QString &sql, qint64 vendId,
                                             const QString &partNumber, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db, sql, VendorPartValues(vendId, partNumber), error))
        return std::nullopt;
    QStringList found;
    while (query.next())
        found << query.value(0).toString();
    return found;
}

std::optional<QStringList> VendorPartDescriptions(const QSqlDatabase &db, qint64 vendId, const QString &partNumber,
                                                  QString *error) {
    return PartHistoryValues(db, VendorPartDescriptionsSql(), vendId, partNumber, error);
}

std::optional<QStringList> VendorPartUnits(const QSqlDatabase &db, qint64 vendId, const QString &partNumber,
                                           QString *error) {
    return PartHistoryValues(db, VendorPartUnitsSql(), vendId, partNumber, error);
}

std::optional<bool> VendorHasPartHistory(const QSqlDatabase &db, qint64 vendId, QString *error) {
    return StatementHasRow(db, QStringLiteral("SELECT POItem.ID FROM POItem WHERE %1").arg(kVendorLines), {vendId},
                           error);
}

bool SetCommonDescription(const QSqlDatabase &db, qint64 vendId, const QString &partNumber,
                          const QString &description, QString *error) {
    return setCommon(db, "Description", vendId, partNumber, description, error);
}

bool SetCommonUnit(const QSqlDatabase &db, qint64 vendId, const QString &partNumber, const QString &unit,
                   QString *error) {
    return setCommon(db, "UnitOfMeasure", vendId, partNumber, unit, error);
}

std::optional<qint64> ReadLineQuantity(const QString &text) {
    bool ok = false;
    const qint64 quantity = text.trimmed().toLongLong(&ok);
    if (!ok || quantity < 1 || quantity > kMaxLineQuantity)
        return std::nullopt;
    return quantity;
}

LineCheck CheckLine(const QString &partNumber, const QString &description, const QString &unit,
                    const QString &quantityText, const std::optional<Money> &price) {
    if (partNumber.trimmed().isEmpty())
        return {QStringLiteral("You must include a Part Number!"), QStringLiteral("txtPartNumber")};
    if (description.trimmed().isEmpty())
        return {QStringLiteral("You must include a description!"), QStringLiteral("txtDescription")};
    if (unit.trimmed().isEmpty())
        return {QStringLiteral("Units Field cannot be blank!"), QStringLiteral("dbcUnits")};
    return CheckLineFigures(quantityText, price);
}

LineCheck CheckLinesFigures(const QList<PurchaseLine> &lines) {
    for (const PurchaseLine &line : lines)
        if (!line.deleted)
            if (LineCheck figures = CheckLineFigures(QString::number(line.quantity), line.unitPrice);
                !figures.ok())
                return figures;
    return {};
}

LineCheck CheckLineFigures(const QString &quantityText, const std::optional<Money> &price) {
    // Out of range is refused, never cut to fit.
    if (!ReadLineQuantity(quantityText))
        return {QStringLiteral("The Quantity must be a whole number from 1 to 9,999,999!"), QStringLiteral("txtQty")};
    if (!price || *price < Money() || *price > kMaxUnitPrice)
        return {QStringLiteral("The Unit Price must be an amount from 0 to 9,999,999!"), QStringLiteral("txtPrice")};
    return {};
}
