#include "QuotationRules.h"

#include "CodedValues.h"
#include "LineWriter.h"
#include "Statements.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace {

// One number of a key: plain decimal digits, no sign, blank, grouping or leading zero, within 64 bits.
std::optional<qint64> keyNumber(QStringView part) {
    if (part.isEmpty() || part.size() > 19 || (part.size() > 1 && part.front() == u'0'))
        return std::nullopt;
    for (const QChar c : part)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 value = part.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// The line table as the line writer writes a request's lines: under the group's number, each line
// under its item number, which the save gives 1 to n; the request's key, the vendor and the line's
// own key travel with the line's values.
LineTable lineTable() {
    return {QStringLiteral("RFQItem"), QStringLiteral("OrderNumber"), QStringLiteral("ItemNumber"), false,
            QStringList{QStringLiteral("ItemKey"), QStringLiteral("VOrderKey"), QStringLiteral("VendorID")} +
                LineValueColumns()};
}

// The lines that are not deleted, numbered 1 to n in their order: a request made by a template
// copy keeps gaps in its numbers, and a line added to it could otherwise take a number in use.
QList<LineRow> newRows(const RfqVendorRequest &request, const QList<PurchaseLine> &lines) {
    QList<LineRow> rows;
    qint64 number = 0;
    for (const PurchaseLine &line : lines) {
        if (line.deleted)
            continue;
        LineRow row;
        row.key = ++number;
        row.values = {RfqKey::itemKey(request.vOrderKey, number), request.vOrderKey, request.vendor.vendorId};
        row.values << LineValues(line);
        rows << row;
    }
    return rows;
}

// Runs the statements in order in a transaction of their own, announcing the group as `kind`
// tells and its requests and lines removed; false with *error, and nothing done, at the first that
// fails.
bool runTogether(const QSqlDatabase &db, std::initializer_list<const char *> statements,
                 const QVariant &value, qint64 group, DataChange::Kind kind, QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return false;
    for (const char *sql : statements)
        if (!RunStatement(db, QLatin1String(sql), {value}, error))
            return false;
    AnnounceRfqChange(db, group, kind, DataChange::Kind::Removed);
    return CommitTransaction(transaction, error);
}

QString partValuesSql(const char *column) {
    return QStringLiteral(
               "SELECT DISTINCT %1 FROM RFQItem WHERE VendorID = ? AND PartNumber = ? AND %1 IS NOT NULL "
               "AND %1 <> '' ORDER BY %1")
        .arg(QLatin1String(column));
}

bool setCommon(const QSqlDatabase &db, const char *column, qint64 vendId, const QString &partNumber,
               const QString &value, QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return false;
    if (!RunStatement(db,
                      QStringLiteral("UPDATE RFQItem SET %1 = ? WHERE VendorID = ? AND PartNumber = ?")
                          .arg(QLatin1String(column)),
                      {value, vendId, partNumber}, error))
        return false;
    AnnounceChange(db, DataChange{QStringLiteral("RFQItem"), {}, DataChange::Kind::Changed});
    return CommitTransaction(transaction, error);
}

RfqSave refused(const QString &message) {
    RfqSave out;
    out.status = RfqSave::Refused;
    out.message = message;
    return out;
}

} // namespace

// ----- Keys -----

QString RfqKey::vOrderKey(qint64 group, qint64 vendId) {
    return QStringLiteral("%1-%2").arg(group).arg(vendId);
}

QString RfqKey::itemKey(const QString &vOrderKey, qint64 itemNumber) {
    return QStringLiteral("%1-%2").arg(vOrderKey).arg(itemNumber);
}

std::optional<RfqKey> RfqKey::read(const QString &text) {
    const QList<QStringView> parts = QStringView(text).split(u'-');
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    RfqKey key;
    const std::optional<qint64> group = keyNumber(parts.at(0));
    const std::optional<qint64> vendId = keyNumber(parts.at(1));
    if (!group || !vendId)
        return std::nullopt;
    key.group = *group;
    key.vendId = *vendId;
    if (parts.size() == 3) {
        key.itemNumber = keyNumber(parts.at(2));
        if (!key.itemNumber)
            return std::nullopt;
    }
    return key;
}

std::optional<QString> RfqKey::intoGroup(const QString &key, qint64 group) {
    const std::optional<RfqKey> read = RfqKey::read(key);
    if (!read)
        return std::nullopt;
    const QString request = vOrderKey(group, read->vendId);
    return read->itemNumber ? itemKey(request, *read->itemNumber) : request;
}

// ----- Reading -----

PurchaseOrderHeader RfqHeaderFromRecord(const QSqlRecord &record) {
    // A group's header has the fields of an order's, under the same names.
    return HeaderFromRecord(record);
}

std::optional<QList<RfqVendorRequest>> LoadVendorRequests(const QSqlDatabase &db, qint64 group,
                                                          QString *error) {
    QSqlQuery query(db);
    // By company, and requests of one company name in the order of their vendors, so the first
    // shown is always the same.
    if (!RunStatement(
            query, db,
            QStringLiteral("SELECT * FROM RFQVendor WHERE OrderNumber = ? ORDER BY Company, VendorID"),
            {group}, error))
        return std::nullopt;
    QList<RfqVendorRequest> requests;
    while (query.next()) {
        const QSqlRecord record = query.record();
        RfqVendorRequest request;
        request.vOrderKey = record.value(QStringLiteral("VOrderKey")).toString();
        request.group = record.value(QStringLiteral("OrderNumber")).toLongLong();
        request.vendor = VendorCopyFromRecord(record);
        requests << request;
    }
    return requests;
}

bool LoadRfqLines(const QSqlDatabase &db, const QString &vOrderKey, QList<PurchaseLine> *lines,
                  QString *error) {
    lines->clear();
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT %1 FROM RFQItem WHERE VOrderKey = ? ORDER BY ItemNumber, ItemKey")
                          .arg(LineColumns()),
                      {vOrderKey}, error))
        return false;
    while (query.next())
        lines->append(LineFromQuery(query));
    return true;
}

// ----- Saving -----

RfqCheck CheckRfq(const QList<PurchaseLine> &lines) {
    return VisibleLineCount(lines) == 0 ? RfqCheck::NoLines : RfqCheck::Ok;
}

QString RfqCheckMessage(RfqCheck check) {
    return check == RfqCheck::NoLines
               ? QStringLiteral("You must have at least One (1) Line Item to save this record!")
               : QString();
}

RfqSave saveRFQ(const QSqlDatabase &db, const RfqShown &shown) {
    const RfqCheck check = CheckRfq(shown.lines);
    if (check != RfqCheck::Ok)
        return refused(RfqCheckMessage(check));
    if (const LineCheck figures = CheckLinesFigures(shown.lines); !figures.ok())
        return refused(figures.message);
    const RfqVendorRequest &request = shown.request;
    // The lines are filed under the request's key, group and vendor: all three must agree, and the
    // request must be the group's, or the lines would land in another request.
    const std::optional<RfqKey> key = RfqKey::read(request.vOrderKey);
    if (!key || key->itemNumber || key->group != request.group || key->vendId != request.vendor.vendorId ||
        request.group != shown.group)
        return refused(
            QStringLiteral("The vendor request shown is not one of this RFQ group's. Nothing was saved."));

    RfqSave out;
    QString *error = &out.message;
    // The request first: one deleted elsewhere is refused before anything is written.
    QStringList assignments;
    const QStringList vendorColumns = VendorCopyColumns().mid(2); // not VendorID and Company
    for (const QString &column : vendorColumns)
        assignments << column + QStringLiteral(" = ?");
    QVariantList values = VendorCopyValues(request.vendor).mid(2);
    values << request.vOrderKey;
    const std::optional<int> requestRows =
        ChangedRows(db,
                    QStringLiteral("UPDATE RFQVendor SET %1 WHERE VOrderKey = ?")
                        .arg(assignments.join(QStringLiteral(", "))),
                    values, error);
    if (!requestRows)
        return out;
    if (*requestRows == 0)
        return refused(QStringLiteral("This vendor request was deleted by another user. Nothing was saved."));

    assignments.clear();
    for (const QString &column : HeaderColumns())
        assignments << column + QStringLiteral(" = ?");
    values = HeaderValues(shown.header);
    values << shown.group;
    const std::optional<int> groupRows = ChangedRows(
        db,
        QStringLiteral("UPDATE RFQ SET %1 WHERE PONumber = ?").arg(assignments.join(QStringLiteral(", "))),
        values, error);
    if (!groupRows)
        return out;
    if (*groupRows == 0)
        return refused(QStringLiteral("This RFQ group was deleted by another user. Nothing was saved."));

    // Every stored line of the request goes, and the lines shown go in again, many to a statement.
    if (!RunStatement(db, QStringLiteral("DELETE FROM RFQItem WHERE VOrderKey = ?"), {request.vOrderKey},
                      error))
        return out;
    if (!WriteLines(db, lineTable(), request.group, {}, newRows(request, shown.lines), nullptr, error))
        return out;
    AnnounceRfqChange(db, shown.group, DataChange::Kind::Changed);
    out.status = RfqSave::Done;
    out.message.clear();
    return out;
}

void AnnounceRfqChange(const QSqlDatabase &db, qint64 group, DataChange::Kind kind, DataChange::Kind rows) {
    AnnounceChange(
        db, DataChange{QStringLiteral("RFQ"), group == 0 ? QList<qint64>{} : QList<qint64>{group}, kind});
    AnnounceChange(db, DataChange{QStringLiteral("RFQVendor"), {}, rows});
    AnnounceChange(db, DataChange{QStringLiteral("RFQItem"), {}, rows});
}

bool RemoveNewGroup(const QSqlDatabase &db, qint64 group, QString *error) {
    // Lines before requests, requests before the group: nothing is ever left without its owner.
    return runTogether(db,
                       {"DELETE FROM RFQItem WHERE OrderNumber = ?",
                        "DELETE FROM RFQVendor WHERE OrderNumber = ?", "DELETE FROM RFQ WHERE PONumber = ?"},
                       group, group, DataChange::Kind::Removed, error);
}

bool RemoveNewVendorRequest(const QSqlDatabase &db, const QString &vOrderKey, QString *error) {
    return runTogether(
        db, {"DELETE FROM RFQItem WHERE VOrderKey = ?", "DELETE FROM RFQVendor WHERE VOrderKey = ?"},
        vOrderKey, RfqKey::read(vOrderKey).value_or(RfqKey()).group, DataChange::Kind::Changed, error);
}

// ----- The line dialogs' look-ups -----

QString RfqPartNumbersSql() {
    return QStringLiteral("SELECT DISTINCT PartNumber FROM RFQItem WHERE VendorID = ? ORDER BY PartNumber");
}

QString RfqPartDescriptionsSql() {
    return partValuesSql("Description");
}

QString RfqPartUnitsSql() {
    return partValuesSql("UnitOfMeasure");
}

bool SetCommonRfqDescription(const QSqlDatabase &db, qint64 vendId, const QString &partNumber,
                             const QString &description, QString *error) {
    return setCommon(db, "Description", vendId, partNumber, description, error);
}

bool SetCommonRfqUnit(const QSqlDatabase &db, qint64 vendId, const QString &partNumber, const QString &unit,
                      QString *error) {
    return setCommon(db, "UnitOfMeasure", vendId, partNumber, unit, error);
}

std::optional<bool> RfqHasPartHistory(const QSqlDatabase &db, qint64 vendId, QString *error) {
    return StatementHasRow(db, QStringLiteral("SELECT ItemKey FROM RFQItem WHERE VendorID = ?"), {vendId},
                           error);
}

std::optional<QStringList> RfqPartDescriptions(const QSqlDatabase &db, qint64 vendId,
                                               const QString &partNumber, QString *error) {
    return PartHistoryValues(db, RfqPartDescriptionsSql(), vendId, partNumber, error);
}

std::optional<QStringList> RfqPartUnits(const QSqlDatabase &db, qint64 vendId, const QString &partNumber,
                                        QString *error) {
    return PartHistoryValues(db, RfqPartUnitsSql(), vendId, partNumber, error);
}

// ----- The line dialogs' checks -----

LineCheck CheckRfqLine(const LineEntry &entry) {
    if (entry.partNumber.trimmed().isEmpty())
        return {QStringLiteral("You must include a Part Number!"), QStringLiteral("txtPartNumber")};
    if (entry.description.trimmed().isEmpty())
        return {QStringLiteral("You must include a Description!"), QStringLiteral("txtDescription")};
    if (entry.unit.trimmed().isEmpty())
        return {QStringLiteral("Units Field cannot be blank!"), QStringLiteral("txtPartNumber")};
    // The type is compared exactly, as the number box is shown for these two only.
    if (entry.type == QLatin1String(LineItemCode::Job) && entry.number.trimmed().isEmpty())
        return {QStringLiteral("Select a Job number."), QStringLiteral("dbcNumber")};
    if (entry.type == QLatin1String(LineItemCode::Estimate) && entry.number.trimmed().isEmpty())
        return {QStringLiteral("Select a Estimate number."), QStringLiteral("dbcNumber")};
    // The line's total needs both figures; the boxes hold them to the same limits.
    return CheckLineFigures(entry.quantityText, entry.price);
}
