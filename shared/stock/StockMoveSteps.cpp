#include "StockMoveSteps.h"

#include "DataChanges.h"

namespace StockSteps {

bool Run(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error) {
    KeptStatement statement(db);
    return statement.run(sql, values, error);
}

std::optional<int> Changed(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                           QString *error) {
    KeptStatement statement(db);
    if (!statement.run(sql, values, error))
        return std::nullopt;
    return statement.rowsAffected();
}

std::optional<QVariant> Value(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                              QString *error) {
    KeptStatement statement(db);
    if (!statement.run(sql, values, error))
        return std::nullopt;
    return statement.next() ? statement.value(0) : QVariant();
}

std::optional<bool> HasRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                           QString *error) {
    KeptStatement statement(db);
    if (!statement.run(sql, values, error))
        return std::nullopt;
    return statement.next();
}

StockMoveOutcome Outcome(StockMoveResult result, const QString &error) {
    StockMoveOutcome outcome;
    outcome.result = result;
    outcome.error = error;
    return outcome;
}

StockMoveOutcome Failed(const QString &error) {
    return Outcome(StockMoveResult::Failed, error);
}

bool ReadOnHand(const QSqlDatabase &db, qint64 itemId, StockMoveOutcome *outcome, bool *found) {
    KeptStatement q(db);
    if (!q.run(QStringLiteral("SELECT Quantity, FlagQuantity FROM Items WHERE ID = ?"), {itemId},
               &outcome->error))
        return false;
    outcome->itemId = itemId;
    const bool there = q.next();
    if (there) {
        outcome->onHand = WholeQuantity(q.value(0));
        outcome->flagged = IsFlagged(q.value(1), q.value(0));
    }
    if (found)
        *found = there;
    return true;
}

StockMoveOutcome Finish(const QSqlDatabase &db, Transaction &transaction, qint64 itemId,
                        StockMoveOutcome outcome) {
    if (!ReadOnHand(db, itemId, &outcome) || !CommitTransaction(transaction, &outcome.error)) {
        outcome.result = StockMoveResult::Failed;
        return outcome;
    }
    outcome.result = StockMoveResult::Done;
    return outcome;
}

StockMoveResult FirstRefusal(std::initializer_list<std::pair<bool, StockMoveResult>> checks) {
    for (const auto &[refused, result] : checks)
        if (refused)
            return result;
    return StockMoveResult::Done;
}

StockMoveResult StockingRefusal(qint64 employee, const StockDate &date, qint64 quantity,
                                const NewStockItem *item) {
    return FirstRefusal({{employee == 0, StockMoveResult::StockingEmployeeBlank},
                         {!date.isValid(), StockMoveResult::StockingDateBlank},
                         {item && IsRootFolder(item->type, item->location), StockMoveResult::RootFolder},
                         {quantity < 1, StockMoveResult::QuantityBlank},
                         {quantity > kMostStockQuantity, StockMoveResult::QuantityTooLarge}});
}

StockMoveResult RaiseStock(const QSqlDatabase &db, qint64 itemId, qint64 quantity, QString *error) {
    const std::optional<int> raised =
        Changed(db, QStringLiteral("UPDATE Items SET Quantity = COALESCE(Quantity, 0) + ? WHERE ID = ?"),
                {quantity, itemId}, error);
    if (!raised)
        return StockMoveResult::Failed;
    if (*raised != 1)
        return StockMoveResult::ItemGone;
    AnnounceChange(db, QStringLiteral("Items"), itemId);
    return StockMoveResult::Done;
}

void AnnounceActivityAdded(const QSqlDatabase &db, const QString &table) {
    AnnounceChange(db, DataChange{table, {}, DataChange::Kind::Added});
}

bool InsertReStock(const QSqlDatabase &db, qint64 itemId, const StockInRow &row, QString *error) {
    if (!Run(db,
             QStringLiteral("INSERT INTO ItemReStock (ItemID, Quantity, Employee, Date, Type, Number, "
                            "Vendor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {itemId, row.quantity, row.employee, row.date.stored(), row.type, row.number, row.vendor},
             error))
        return false;
    AnnounceActivityAdded(db, QStringLiteral("ItemReStock"));
    return true;
}

StockMoveOutcome StockInto(const QSqlDatabase &db, Transaction &transaction, qint64 itemId,
                           const StockInRow &row, QString &error) {
    if (const StockMoveResult raised = RaiseStock(db, itemId, row.quantity, &error);
        raised != StockMoveResult::Done)
        return Outcome(raised, error);
    if (!InsertReStock(db, itemId, row, &error))
        return Failed(error);
    return Finish(db, transaction, itemId);
}

std::optional<qint64> OrderVendor(const QSqlDatabase &db, qint64 poNumber, QString *error) {
    const std::optional<QVariant> vendor =
        Value(db, QStringLiteral("SELECT VendorID FROM POVendor WHERE OrderNumber = ? ORDER BY VendorID"),
              {poNumber}, error);
    if (!vendor)
        return std::nullopt;
    return vendor->toLongLong();
}

std::optional<qint64> LineOrder(const QSqlDatabase &db, qint64 lineId, QString *error) {
    const std::optional<QVariant> order =
        Value(db, QStringLiteral("SELECT PONumber FROM POItem WHERE ID = ?"), {lineId}, error);
    if (!order)
        return std::nullopt;
    return order->isValid() ? order->toLongLong() : 0;
}

QString ReceiptStocked() {
    return QStringLiteral("COALESCE(QtyStocked, CASE WHEN StockInventory = 0 THEN 0 ELSE "
                          "COALESCE(QtyRecvd, 0) END)");
}

bool MarkLineStocked(const QSqlDatabase &db, qint64 lineId, qint64 quantity, QString *error) {
    QList<std::pair<qint64, double>> open; // receipt, what it still holds
    {
        KeptStatement q(db);
        if (!q.run(QStringLiteral("SELECT ID, COALESCE(QtyRecvd, 0) - %1 FROM POReceived WHERE ItemID = ? "
                                  "AND COALESCE(QtyRecvd, 0) > %1 ORDER BY ID")
                       .arg(ReceiptStocked()),
                   {lineId}, error))
            return false;
        while (q.next())
            open.append({q.value(0).toLongLong(), q.value(1).toDouble()});
    }
    double left = double(quantity);
    for (const auto &[receipt, holds] : open) {
        if (left <= 0)
            break;
        const double taken = qMin(left, holds);
        if (!Run(db,
                 QStringLiteral("UPDATE POReceived SET QtyStocked = %1 + ?, StockInventory = 1 WHERE ID = ?")
                     .arg(ReceiptStocked()),
                 {taken, receipt}, error))
            return false;
        AnnounceChange(db, QStringLiteral("POReceived"), receipt);
        left -= taken;
    }
    return true;
}

bool MarkReceiptOnce(const QSqlDatabase &db, qint64 receiptId, bool *marked, QString *error) {
    const std::optional<int> changed = Changed(
        db, QStringLiteral("UPDATE POReceived SET StockInventory = 1 WHERE ID = ? AND StockInventory = 0"),
        {receiptId}, error);
    if (!changed)
        return false;
    *marked = *changed == 1;
    if (*marked)
        AnnounceChange(db, QStringLiteral("POReceived"), receiptId);
    return true;
}

LineState CheckLineQuantity(const QSqlDatabase &db, qint64 lineId, qint64 quantity, QString *error) {
    LineState state;
    const std::optional<qint64> order = LineOrder(db, lineId, error);
    if (!order)
        return state;
    if (*order == 0) {
        state.result = StockMoveResult::LineGone;
        return state;
    }
    const std::optional<qint64> unstocked = UnstockedQuantity(db, lineId, error);
    if (!unstocked)
        return state;
    state.poNumber = *order;
    state.unstocked = *unstocked;
    if (quantity > *unstocked) {
        state.result = StockMoveResult::QuantityAboveUnstocked;
        return state;
    }
    const std::optional<qint64> vendor = OrderVendor(db, *order, error);
    if (!vendor)
        return state;
    state.vendor = *vendor;
    state.result = StockMoveResult::Done;
    return state;
}

StockMoveOutcome LineRefused(const LineState &line, const QString &error) {
    StockMoveOutcome outcome = Outcome(line.result, error);
    outcome.unstocked = line.unstocked;
    return outcome;
}

StockMoveResult InsertNewItem(const QSqlDatabase &db, NewStockItem item, qint64 quantity, FixedCostCopy copy,
                              StockMoveOutcome *outcome) {
    item.quantity = quantity;
    const ItemWriteOutcome written = InsertItem(db, item, copy);
    outcome->itemId = written.itemId;
    outcome->entry = written.entry;
    outcome->error = written.error;
    switch (written.result) {
    case ItemWrite::Saved:
        return StockMoveResult::Done;
    case ItemWrite::RootFolder:
        return StockMoveResult::RootFolder;
    case ItemWrite::FolderGone:
        return StockMoveResult::FolderGone;
    case ItemWrite::ItemGone:
    case ItemWrite::QuantityChanged:
    case ItemWrite::Failed:
        break;
    }
    return StockMoveResult::Failed;
}

std::optional<QVariant> FixedCostItemNo(const QSqlDatabase &db, const QString &description, QString *error) {
    return Value(db, QStringLiteral("SELECT ItemNo FROM MiscItems WHERE Description = ? ORDER BY ItemNo"),
                 {description}, error);
}

std::optional<QVariant> ItemFixedCostNo(const QSqlDatabase &db, qint64 itemId, bool *found, QString *error) {
    const std::optional<QVariant> description =
        Value(db, QStringLiteral("SELECT Description FROM Items WHERE ID = ?"), {itemId}, error);
    if (!description)
        return std::nullopt;
    *found = description->isValid();
    if (!*found)
        return QVariant();
    return FixedCostItemNo(db, description->toString(), error);
}

QString LoweredNotBelowZero() {
    return QStringLiteral(
        "Quantity = CASE WHEN COALESCE(Quantity, 0) - ? < 0 THEN 0 ELSE COALESCE(Quantity, 0) "
        "- ? END");
}

bool RecostLine(const QSqlDatabase &db, qint64 jobNo, qint64 itemNo, QString *error) {
    return Run(db,
               QStringLiteral("UPDATE JobMiscCost SET CostAmount = ROUND(CAST(COALESCE(UnitPrice, 0) * "
                              "COALESCE(Quantity, 0) AS numeric), 4) WHERE JobNo = ? AND ItemNo = ?"),
               {jobNo, itemNo}, error);
}

std::optional<bool> JobExists(const QSqlDatabase &db, qint64 jobNo, QString *error) {
    return HasRow(db, QStringLiteral("SELECT JobNo FROM Job WHERE JobNo = ?"), {jobNo}, error);
}

} // namespace StockSteps
