#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <optional>

// Stock moves of the inventory: each move is a row of its own (ItemReStock for what comes in) and
// a relative change of the item's stock on hand (Items.Quantity = Quantity + ?), both inside the
// caller's write transaction, so two workstations stocking the same item at once both count.

// The RestockType of stock that came in against a purchase order.
inline const QString kRestockTypePO = QStringLiteral("PO");

// A purchase-order line received, as stocking it needs it.
struct ReceivedLine {
    qint64 lineId = 0;    // POItem.ID
    qint64 receiptId = 0; // POReceived.ID of the receipt that brought it in
    QString partNumber;
    QString description;
    QString manufacturer;
    QString unit;
    qint64 quantity = 0; // received, a whole number
    qint64 receiver = 0; // Employee.EmpID
    QDate date;          // the day received
    qint64 poNumber = 0;
    qint64 vendor = 0; // the order's VendorID
};

// The items whose part number and description both equal the line's, compared as the database
// compares text (without regard to letter case), by ID. nullopt with *error when the read failed.
std::optional<QList<qint64>> ItemsMatching(const QSqlDatabase &db, const QString &partNumber,
                                           const QString &description, QString *error = nullptr);

// Stocks a received line into an item: one ItemReStock row (Type 'PO', the order and its vendor)
// and the quantity added to the item's stock, inside the caller's write transaction. False with
// *error when a statement failed (the caller rolls back) or the item is gone.
bool StockInReceived(const QSqlDatabase &db, qint64 itemId, const ReceivedLine &line,
                     QString *error = nullptr);

// Marks the receipt as stocked, so it is no longer deleted (its stock would be left behind),
// inside the caller's write transaction. False with *error.
bool MarkReceiptStocked(const QSqlDatabase &db, qint64 receiptId, QString *error = nullptr);

// What stocks a received line that matches no item (a new item made from it) or several (one
// picked among them), after the receipt is committed. The inventory's windows implement it; each
// call runs its own write transaction, marks the receipt it stocked, and says whether it stocked.
class ReceivedLineStocker {
public:
    virtual ~ReceivedLineStocker() = default;
    // No item matches: make one from the line, with the received quantity as its stock.
    virtual bool stockNewItem(const ReceivedLine &line) = 0;
    // Several items match (their IDs): stock one of them.
    virtual bool stockOneOf(const ReceivedLine &line, const QList<qint64> &items) = 0;
};
