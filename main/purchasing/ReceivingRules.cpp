#include "ReceivingRules.h"

#include "DataChanges.h"
#include "Dialect.h"
#include "LineWriter.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {
// Rewrites the lines' received totals from their receipts, many lines to a statement, so receipts
// written on another workstation count too.
bool rewriteReceivedTotals(const QSqlDatabase &db, const QList<qint64> &lineIds, QString *error) {
    const qsizetype most = MostRowsInList(db, 1, 0);
    for (qsizetype from = 0; from < lineIds.size(); from += most) {
        QList<QVariantList> keys;
        for (qsizetype i = from; i < std::min(lineIds.size(), from + most); ++i)
            keys << QVariantList{lineIds.at(i)};
        const std::optional<BoundRowList> list = BindRowList(db, QStringLiteral("POItem"), {QStringLiteral("ID")}, keys, error);
        if (!list)
            return false;
        const QString sql = QStringLiteral("UPDATE POItem SET ReceivedQuantity = COALESCE((SELECT SUM(QtyRecvd) FROM "
                                           "POReceived WHERE POReceived.ItemID = POItem.ID), 0) FROM %1 WHERE "
                                           "POItem.ID = v.column1")
                                .arg(list->sql);
        // A server's list is one text whatever its length, so its statement is kept prepared; on
        // SQLite the text grows with the lines and is prepared for the one run.
        if (EngineOf(db) == Engine::PostgreSQL ? !KeptStatement(db).run(sql, list->values, error)
                                               : !RunStatement(db, sql, list->values, error))
            return false;
    }
    return true;
}

// A receipt for each line, not stocked, its key written into the line. On a server the keys are
// taken first and the receipts go in many to a statement; SQLite, which has no round trips, takes
// each receipt's key from its own insert.
bool insertReceipts(const QSqlDatabase &db, QList<ReceivedLine> *lines, QString *error) {
    const auto valuesOf = [](const ReceivedLine &line) {
        return QVariantList{line.lineId, line.poNumber, line.quantity, StoredDate(line.date), line.receiver};
    };
    if (EngineOf(db) == Engine::SQLite) {
        for (ReceivedLine &line : *lines) {
            const std::optional<qint64> receipt = InsertReturningKey(
                db,
                QStringLiteral("INSERT INTO POReceived (ItemID, PONumber, QtyRecvd, Date, EmpID, StockInventory) "
                               "VALUES (?, ?, ?, ?, ?, 0)"),
                QStringLiteral("ID"), valuesOf(line), error);
            if (!receipt)
                return false;
            line.receiptId = *receipt;
        }
        return true;
    }
    const std::optional<QList<qint64>> keys =
        ReserveKeys(db, QStringLiteral("POReceived"), QStringLiteral("ID"), lines->size(), error);
    if (!keys)
        return false;
    QList<QVariantList> rows;
    for (qsizetype i = 0; i < lines->size(); ++i) {
        (*lines)[i].receiptId = keys->at(i);
        rows << (QVariantList{keys->at(i)} << valuesOf(lines->at(i)) << 0);
    }
    return InsertRows(db, QStringLiteral("POReceived"),
                      {QStringLiteral("ID"), QStringLiteral("ItemID"), QStringLiteral("PONumber"),
                       QStringLiteral("QtyRecvd"), QStringLiteral("Date"), QStringLiteral("EmpID"),
                       QStringLiteral("StockInventory")},
                      rows, error);
}

QString failure(const QString &error, const Transaction &transaction) {
    return error.isEmpty() ? transaction.error() : error;
}
} // namespace

// ----- The active rule -----

std::optional<ActiveChange> ApplyActiveRule(const QSqlDatabase &db, qint64 poNumber, QString *error) {
    // Both statements are kept prepared: every receipt and every deletion of one runs them.
    KeptStatement open(db);
    if (!open.run(QStringLiteral("SELECT ID FROM POItem WHERE PONumber = ? AND COALESCE(ReceivedQuantity, 0) < "
                                 "COALESCE(Quantity, 0)"),
                  {poNumber}, error))
        return std::nullopt;
    const bool due = open.next();
    const int active = due ? 1 : 0;
    KeptStatement mark(db);
    if (!mark.run(QStringLiteral("UPDATE PO SET Active = ? WHERE PONumber = ? AND Active <> ?"),
                  {active, poNumber, active}, error))
        return std::nullopt;
    if (mark.rowsAffected() == 0)
        return ActiveChange::None;
    AnnounceChange(db, QStringLiteral("PO"), poNumber);
    return due ? ActiveChange::MadeActive : ActiveChange::MadeInactive;
}

QString ActiveNoticeText(ActiveChange change) {
    switch (change) {
    case ActiveChange::MadeActive:
        return QStringLiteral("All items have NOT been received. This PO will be marked as Active.");
    case ActiveChange::MadeInactive:
        return QStringLiteral("All items have been received. This PO will be marked as Inactive.");
    case ActiveChange::None:
        break;
    }
    return QString();
}

// ----- Receiving -----

std::optional<qint64> ReadReceiveQuantity(const QString &text) {
    bool ok = false;
    const QString trimmed = text.trimmed();
    const double value = QLocale().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value) || std::floor(value) < 1)
        return 0;
    if (value != std::floor(value) || value > double(kMaxReceiptQuantity))
        return std::nullopt;
    return qint64(value);
}

QString ReceiveQuantityMessage() {
    return QStringLiteral("Receive must be a whole number from 1 to %1.").arg(kMaxReceiptQuantity);
}

ReceivingResult receiveLines(const QSqlDatabase &db, const Receiving &receiving) {
    ReceivingResult out;
    QList<ReceiptRequest> lines;
    for (const ReceiptRequest &r : receiving.lines)
        if (r.quantity >= 1 && r.quantity <= kMaxReceiptQuantity)
            lines << r;
    if (lines.isEmpty()) {
        out.status = ReceivingResult::NothingSelected;
        return out;
    }
    QString *error = &out.message;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return out;

    // The statements of a receiving are kept prepared (KeptStatement), so on a server each is one
    // round trip, not a preparing, a run and a letting go.
    QVariant vendor;
    {
        KeptStatement read(db);
        if (!read.run(QStringLiteral("SELECT VendorID FROM POVendor WHERE OrderNumber = ? ORDER BY VendorID"),
                      {receiving.poNumber}, error))
            return out;
        if (read.next())
            vendor = read.value(0);
    }

    // The order's lines as stored now, in one read: a save elsewhere may have taken one off the order.
    QHash<qint64, ReceivedLine> stored;
    {
        KeptStatement q(db);
        if (!q.run(QStringLiteral("SELECT ID, PartNumber, Description, Manufacturer, UnitOfMeasure FROM POItem "
                                  "WHERE PONumber = ?"),
                   {receiving.poNumber}, error))
            return out;
        while (q.next()) {
            ReceivedLine line;
            line.lineId = q.value(0).toLongLong();
            line.partNumber = q.value(1).toString();
            line.description = q.value(2).toString();
            line.manufacturer = q.value(3).toString();
            line.unit = q.value(4).toString();
            stored.insert(line.lineId, line);
        }
    }
    QList<ReceivedLine> received;
    for (const ReceiptRequest &r : lines) {
        const auto found = stored.constFind(r.lineId);
        if (found == stored.constEnd()) {
            out.status = ReceivingResult::Refused;
            out.message = QStringLiteral("A line of this order was changed on another workstation meanwhile. "
                                         "Nothing was received; show the order again and receive anew.");
            return out;
        }
        ReceivedLine line = *found;
        line.quantity = r.quantity;
        line.receiver = receiving.receiver;
        line.date = receiving.date;
        line.poNumber = receiving.poNumber;
        line.vendor = vendor.isValid() ? vendor.toLongLong() : 0;
        received << line;
    }

    QList<qint64> lineIds;
    for (const ReceivedLine &line : std::as_const(received))
        lineIds << line.lineId;
    if (!insertReceipts(db, &received, error) || !rewriteReceivedTotals(db, lineIds, error))
        return out;
    out.received = int(received.size());
    QList<qint64> receiptIds;
    for (const ReceivedLine &line : std::as_const(received))
        receiptIds << line.receiptId;
    AnnounceChange(db, DataChange{QStringLiteral("POReceived"), receiptIds, DataChange::Kind::Added});
    AnnounceChange(db, DataChange{QStringLiteral("POItem"), lineIds, DataChange::Kind::Changed});

    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).stock)
            continue;
        if (!StockReceivedLine(db, received.at(i), &out.pending, error))
            return out;
    }

    const std::optional<ActiveChange> active = ApplyActiveRule(db, receiving.poNumber, error);
    if (!active)
        return out;
    if (!CommitTransaction(transaction, error)) {
        out.message = failure(out.message, transaction);
        return out;
    }
    out.active = *active;
    out.status = ReceivingResult::Done;
    out.message.clear();
    return out;
}

// ----- Receipts -----

QString OrderReceiptsSql() {
    return QStringLiteral(
        "SELECT POReceived.ID, POItem.PartNumber, POItem.Description, POItem.Quantity, "
        "POItem.UnitOfMeasure, POReceived.QtyRecvd, POReceived.Date, POReceived.EmpID, "
        "POReceived.ItemID, POReceived.StockInventory FROM POReceived LEFT JOIN POItem ON "
        "POReceived.ItemID = POItem.ID WHERE POReceived.PONumber = ? ORDER BY POReceived.ID");
}

ReceiptDelete deleteReceipt(const QSqlDatabase &db, qint64 receiptId) {
    ReceiptDelete out;
    QString *error = &out.message;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return out;
    QSqlQuery q(db);
    if (!RunStatement(q, db,
                      QStringLiteral("SELECT ItemID, PONumber, StockInventory FROM POReceived WHERE ID = ?"),
                      {receiptId}, error))
        return out;
    if (!q.next()) {
        out.status = ReceiptDelete::Gone;
        out.message = QStringLiteral("This receipt was deleted on another workstation meanwhile.");
        // Nothing was written here, but the windows that still show the receipt show it no longer.
        q.finish();
        transaction.rollback();
        AnnounceChange(db, QStringLiteral("POReceived"), receiptId, DataChange::Kind::Removed);
        return out;
    }
    const qint64 lineId = q.value(0).toLongLong();
    const qint64 poNumber = q.value(1).toLongLong();
    const bool stocked = q.value(2).toLongLong() != 0;
    q.finish();
    if (stocked) {
        out.status = ReceiptDelete::Stocked;
        out.message = QStringLiteral("This record has associated inventory records and cannot be deleted.");
        return out;
    }
    const std::optional<int> deleted = ChangedRows(
        db, QStringLiteral("DELETE FROM POReceived WHERE ID = ? AND StockInventory = 0"), {receiptId}, error);
    if (!deleted || *deleted != 1 || !rewriteReceivedTotals(db, {lineId}, error))
        return out;
    AnnounceChange(db, QStringLiteral("POReceived"), receiptId, DataChange::Kind::Removed);
    AnnounceChange(db, QStringLiteral("POItem"), lineId);
    const std::optional<ActiveChange> active = ApplyActiveRule(db, poNumber, error);
    if (!active)
        return out;
    if (!CommitTransaction(transaction, error)) {
        out.message = failure(out.message, transaction);
        return out;
    }
    out.status = ReceiptDelete::Done;
    out.active = *active;
    out.message.clear();
    return out;
}

std::optional<qint64> LastReceiver(const QSqlDatabase &db) {
    const std::optional<QVariant> emp = StatementValue(
        db, QStringLiteral("SELECT EmpID FROM POReceived ORDER BY ItemID DESC, ID DESC LIMIT 1"), {});
    if (!emp || !emp->isValid() || emp->isNull())
        return std::nullopt;
    return emp->toLongLong();
}

QString ReceiversSql() {
    return QStringLiteral(
        "SELECT EmpID, COALESCE(LastName, '') || ' , ' || COALESCE(FirstName, '') FROM Employee "
        "ORDER BY LastName, FirstName");
}
