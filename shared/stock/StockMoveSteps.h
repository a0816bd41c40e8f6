#pragma once

#include "Statements.h"
#include "StockMoves.h"
#include "Transaction.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <initializer_list>
#include <optional>
#include <utility>

// The steps the stock moves are made of: the statements they keep prepared, the checks before
// anything is written, the stock raised and its row written, a line's receipts counted off, a new
// item written and the fixed-cost look-ups. Only the moves of StockMoves.cpp use them; each
// runs inside the move's transaction and announces what it wrote.
namespace StockSteps {

// The moves run the same few statements over and over (an issue at the stock room window, a
// scan at the terminal), so they are kept prepared for the connection (KeptStatement).
bool Run(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error);

std::optional<int> Changed(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                           QString *error);

// The first field of the first row: invalid when there is no row.
std::optional<QVariant> Value(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                              QString *error);

std::optional<bool> HasRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                           QString *error);

StockMoveOutcome Outcome(StockMoveResult result, const QString &error = QString());

StockMoveOutcome Failed(const QString &error);

// The item's stock after the move, read inside it, for the window's list entry.
bool ReadOnHand(const QSqlDatabase &db, qint64 itemId, StockMoveOutcome *outcome, bool *found = nullptr);

// Ends a move that went through: the stock read back and the transaction committed.
StockMoveOutcome Finish(const QSqlDatabase &db, Transaction &transaction, qint64 itemId,
                        StockMoveOutcome outcome = {});

// The first refusal whose condition holds, in the order given; Done when none does.
StockMoveResult FirstRefusal(std::initializer_list<std::pair<bool, StockMoveResult>> checks);

// The checks of a stock-in made by a stocking employee, before anything is written; a new item's
// folders are checked too (item given), before its quantity.
StockMoveResult StockingRefusal(qint64 employee, const StockDate &date, qint64 quantity,
                                const NewStockItem *item = nullptr);

// Runs a move: refused before anything is written unless refusal is Done; otherwise the body runs
// inside the move's own write transaction, with the error its statements report into.
template <typename Body> StockMoveOutcome Move(const QSqlDatabase &db, StockMoveResult refusal, Body body) {
    if (refusal != StockMoveResult::Done)
        return Outcome(refusal);
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return Failed(error);
    return body(transaction, error);
}

// Adds to the item's stock: Done, ItemGone when the item is gone, Failed with *error.
StockMoveResult RaiseStock(const QSqlDatabase &db, qint64 itemId, qint64 quantity, QString *error);

// A row added to an activity table (ItemReStock, ItemIssue): the windows listing an item's
// activity read it again.
void AnnounceActivityAdded(const QSqlDatabase &db, const QString &table);

// An ItemReStock row of a stock-in, but for its item.
struct StockInRow {
    qint64 quantity = 0;
    qint64 employee = 0;
    StockDate date;
    QString type;
    qint64 number = 0;
    qint64 vendor = 0;
};

bool InsertReStock(const QSqlDatabase &db, qint64 itemId, const StockInRow &row, QString *error);

// A stock-in of an item already there: its stock raised, its row written and the move finished.
StockMoveOutcome StockInto(const QSqlDatabase &db, Transaction &transaction, qint64 itemId,
                           const StockInRow &row, QString &error);

// The order's vendor: the VendorID of its POVendor row; 0 when it has none.
std::optional<qint64> OrderVendor(const QSqlDatabase &db, qint64 poNumber, QString *error);

// The order of a line; 0 when the line is gone.
std::optional<qint64> LineOrder(const QSqlDatabase &db, qint64 lineId, QString *error);

// How much of a receipt is in stock, over POReceived: its QtyStocked, or, for a receipt without the
// figure (stocked whole as it came in, or before the figure was kept), all of it once marked
// stocked and none before.
QString ReceiptStocked();

// Takes a stocked quantity off the line's receipts that still hold some, oldest first: each
// receipt reached counts what it gave and is marked stocked (it may no longer be deleted), and
// what it still holds stays to be stocked another time. Inside the stock-in's write, after the
// quantity was checked against the line's unstocked figure.
bool MarkLineStocked(const QSqlDatabase &db, qint64 lineId, qint64 quantity, QString *error);

// Marks one receipt stocked unless it was already (or is gone): false in *marked then.
bool MarkReceiptOnce(const QSqlDatabase &db, qint64 receiptId, bool *marked, QString *error);

// What a line may still stock, read inside the write (the write lock keeps it still).
struct LineState {
    StockMoveResult result = StockMoveResult::Failed;
    qint64 poNumber = 0;
    qint64 vendor = 0;
    qint64 unstocked = 0;
};

LineState CheckLineQuantity(const QSqlDatabase &db, qint64 lineId, qint64 quantity, QString *error);

// A line's refusal, with what the line still holds to stock.
StockMoveOutcome LineRefused(const LineState &line, const QString &error);

// The new item, holding `quantity` from the start, written as any new item is (its folders checked
// under the write lock, its fixed-cost copy as asked, its entry read for the browser) inside the
// move's transaction. Done with the item's key and entry in *outcome; the refusal otherwise.
StockMoveResult InsertNewItem(const QSqlDatabase &db, NewStockItem item, qint64 quantity, FixedCostCopy copy,
                              StockMoveOutcome *outcome);

// The fixed-cost item of a description: the lowest ItemNo of the MiscItems rows holding it; an
// invalid QVariant when there is none.
std::optional<QVariant> FixedCostItemNo(const QSqlDatabase &db, const QString &description, QString *error);

// The fixed-cost item of an item (FixedCostItemNo of its description); *found false, and an invalid
// QVariant, when the item is gone.
std::optional<QVariant> ItemFixedCostNo(const QSqlDatabase &db, qint64 itemId, bool *found, QString *error);

// The SET of a quantity lowered by a bound figure (bound twice), never below 0.
QString LoweredNotBelowZero();

// CostAmount of a job's fixed-cost line made again from its own price and quantity.
bool RecostLine(const QSqlDatabase &db, qint64 jobNo, qint64 itemNo, QString *error);

std::optional<bool> JobExists(const QSqlDatabase &db, qint64 jobNo, QString *error);

} // namespace StockSteps
