#pragma once

#include "InventoryList.h"
#include "ItemRecords.h"
#include "Money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

// Stock moves of the inventory: each move is a row of its own (ItemReStock for what comes in,
// ItemIssue for what goes out) and a relative change of the item's stock on hand
// (Items.Quantity = Quantity + ?), in one write transaction, so two workstations moving the same
// item at once both count and an issue never takes more than is on the shelf.
//
// The moves below each run one Transaction of their own (a savepoint inside a caller's). They take
// who, when, which order, job and item as arguments, show nothing and return what happened; every
// refusal has its sentence (StockMoveMessage) for the window to show. A window asks its questions
// before it calls, so no write transaction ever waits on a user.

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

// ---- Outcomes ----------------------------------------------------------------------------------

enum class StockMoveResult {
    Done,
    EmployeeBlank,         // "Employee field cannot be blank."
    VendorBlank,           // "Vendor must be specified."
    DateBlank,             // "Date must be specified."
    QuantityBlank,         // "Quantity must be specified."
    QuantityTooLarge,      // more than the quantity boxes take (kMostStockQuantity)
    StockingEmployeeBlank, // "Please specify the stocking employee."
    StockingDateBlank,     // "Please specify the stocking date."
    IssueToBlank,          // "Issue information must be specified."
    QuantityAboveStock, // "Issue quantity cannot be larger than item inventory quantity." (onHand: what is)
    QuantityAboveUnstocked, // more than the line's received and not yet stocked quantity
    RootFolder,             // "Inventory Items cannot be assigned to the root type or location."
    FolderGone,             // the new item's type or location folder was deleted meanwhile
    ItemGone,               // the item was deleted on another workstation meanwhile
    LineGone,               // the purchase-order line was deleted meanwhile
    ReceiptStocked,         // the receipt was stocked (or deleted) on another workstation meanwhile
    JobGone,                // the job was deleted meanwhile
    Failed,                 // a statement failed; everything was rolled back; error says why
};

struct StockMoveOutcome {
    StockMoveResult result = StockMoveResult::Failed;
    qint64 itemId = 0;    // the item moved (a new item's key)
    qint64 onHand = 0;    // its Items.Quantity after the move, a whole number
    bool flagged = false; // below its minimum quantity after the move (IsFlagged)
    // QuantityAboveUnstocked: what the line still holds to stock (0 when everything is stocked).
    qint64 unstocked = 0;
    // A new item as the browser's list shows it, read inside the move (nullopt when a folder of it
    // is gone meanwhile).
    std::optional<ItemEntry> entry;
    int undone = 0; // activity rows undone (rows another workstation undid first are passed over)
    // Job issues undone with "Update Job" whose charge to the job's fixed-cost line was not kept
    // (recorded before it was): their lines were left alone (UnknownChargesMessage says so).
    int chargesUnknown = 0;
    QString error; // Failed: why

    bool done() const { return result == StockMoveResult::Done; }
};

// The sentence a window shows for an outcome that is not Done (empty for Done).
QString StockMoveMessage(const StockMoveOutcome &outcome);

// The whole number a stored quantity counts as: rounded down (2.7 counts 2); Null counts 0. A stored
// figure beyond what 64 bits hold counts as the nearest that does, never as one of the other sign.
qint64 WholeQuantity(const QVariant &stored);

// The most one move takes: what the quantity box of every stock-in and issue window holds.
inline constexpr qint64 kMostStockQuantity = 2'147'483'647;

// ---- Stock-in ----------------------------------------------------------------------------------

// A typed quantity of a vendor's goods put into the selected item by hand: a 'Manual' row
// (Number 0, the vendor) and the quantity added. Refused, in this order: no employee, no vendor, no
// date, a quantity below 1; an item deleted meanwhile.
struct ManualStockIn {
    qint64 itemId = 0;
    qint64 employee = 0; // Employee.EmpID
    qint64 vendor = 0;   // Vendor.VendID
    QDate date;
    qint64 quantity = 0;
};
StockMoveOutcome StockInManual(const QSqlDatabase &db, const ManualStockIn &move);

// How an item matches a shipped job. The office matches each field with its own; the shop-floor
// terminal also takes the job's part number written as an item's description and its description
// written as an item's part number.
enum class JobItemMatch {
    SameFields, // Description = the job's description, or PartNumber = its part number
    Crosswise,  // also Description = the job's part number, or PartNumber = its description
};

// The SQL condition of a match, over Items as `i` and Job as `j`.
QString JobItemCondition(JobItemMatch match);

// The items a shipped job's parts may be stocked into, by ID. Empty when the job is gone; nullopt
// with *error when the read failed.
std::optional<QList<qint64>> ItemsMatchingJob(const QSqlDatabase &db, qint64 jobNo, QString *error = nullptr,
                                              JobItemMatch match = JobItemMatch::SameFields);

// When a stock-in happened: the office stores the day it is given; the terminal the moment it
// happens, with its time of day. The office's queries compare stock dates by day either way.
struct StockDate {
    QDate day;
    QDateTime moment; // when valid, stored instead of day

    StockDate() = default;
    // A day alone is a stock date.
    StockDate(const QDate &d) : day(d) {}
    static StockDate at(const QDateTime &when) {
        StockDate date;
        date.day = when.date();
        date.moment = when;
        return date;
    }
    bool isValid() const { return moment.isValid() || day.isValid(); }
    // The value bound for ItemReStock.Date.
    QVariant stored() const;
};

// A quantity of a shipped job's parts put into an item: a 'Job' row (Number the job, Vendor 0) and
// the quantity added. Refused: no stocking employee or date, a quantity below 1, the item gone.
StockMoveOutcome StockInFromJob(const QSqlDatabase &db, qint64 itemId, qint64 jobNo, qint64 employee,
                                const StockDate &date, qint64 quantity);

// A purchase-order line that has received goods, as its stock-in lists it.
struct StockableLine {
    qint64 lineId = 0; // POItem.ID
    qint64 poNumber = 0;
    QString partNumber;
    QString description;
    QString manufacturer;
    QString unit;
    Money unitPrice;
    qint64 received = 0;  // ReceivedQuantity: everything received on the line so far
    qint64 ordered = 0;   // Quantity
    qint64 unstocked = 0; // what its receipts hold that is not in stock yet
};

// The lines of an order that have received anything, by ID; nullopt with *error when the read failed.
std::optional<QList<StockableLine>> ReadStockableLines(const QSqlDatabase &db, qint64 poNumber,
                                                       QString *error = nullptr);
// One line; nullopt with an empty *error when it is gone, with the reason when the read failed.
std::optional<StockableLine> ReadStockableLine(const QSqlDatabase &db, qint64 lineId,
                                               QString *error = nullptr);
// What a line's receipts hold that was not stocked yet: the figure its stock-in starts at and may
// not exceed. 0 for a line without receipts (or gone); nullopt with *error when the read failed.
std::optional<qint64> UnstockedQuantity(const QSqlDatabase &db, qint64 lineId, QString *error = nullptr);

// Stocks a received line into an item: a 'PO' row (the order and its vendor) and the quantity
// added, and the quantity counted off the line's receipts not yet stocked, oldest first (each
// receipt reached marked stocked; what they still hold stays to stock later). The unstocked figure is read
// again inside the write, so two workstations stocking the same receipts cannot both do it: the second is
// refused with QuantityAboveUnstocked (unstocked 0). Refused too: no stocking employee or date, a quantity
// below 1, the line or the item gone.
StockMoveOutcome StockInPOLine(const QSqlDatabase &db, qint64 itemId, qint64 lineId, qint64 employee,
                               const QDate &date, qint64 quantity);

// Stocks a receipt just recorded (the receiving window's line) into one of the items it matches: the
// 'PO' row, the quantity added and the receipt marked stocked, in one transaction. ReceiptStocked
// when the receipt was stocked or deleted meanwhile.
StockMoveOutcome StockReceiptInto(const QSqlDatabase &db, qint64 itemId, const ReceivedLine &line);

// ---- New items with their stock-in -------------------------------------------------------------

// A new item's fields as the new-item dialogs give them: the fields of any new item. Its type and
// location are never a root (0); its quantity is the stock it starts with, which is also its
// stock-in.
using NewStockItem = ItemFields;

// How a new item made from a shipped job reaches the fixed-cost catalogue (MiscItems): as any new
// item does (None, AddIfMissing, Overwrite).
using NewItemFixedCost = FixedCostCopy;

// A new item from a received line of an order's stock-in, and its 'PO' row (the order and its
// vendor), in one transaction; the item starts with item.quantity, which may not exceed the
// line's unstocked figure (read again inside), and is counted off the line's receipts as a stock-in
// of the line is.
StockMoveOutcome NewItemFromPOLine(const QSqlDatabase &db, const NewStockItem &item, qint64 lineId,
                                   qint64 employee, const QDate &date);

// A new item from a receipt just recorded by the receiving window, stocked with the receipt's
// quantity (line.quantity, whatever item.quantity says), its 'PO' row and the receipt marked
// stocked, in one transaction.
StockMoveOutcome NewItemFromReceipt(const QSqlDatabase &db, const NewStockItem &item,
                                    const ReceivedLine &line);

// A new item made from a shipped job, its 'Job' row (Number the job, Vendor 0, the item's quantity)
// and its fixed-cost copy as asked, in one transaction.
StockMoveOutcome NewItemFromJob(const QSqlDatabase &db, const NewStockItem &item, qint64 jobNo,
                                qint64 employee, const StockDate &date, NewItemFixedCost fixedCost);

// ---- Issue -------------------------------------------------------------------------------------

enum class IssueKind { Job, Sales, Overhead };
// The IssueType code stored: "Job", "Sales" or "Overhead".
QString IssueTypeCode(IssueKind kind);

struct StockIssue {
    qint64 itemId = 0;
    qint64 employee = 0; // Employee.EmpID
    IssueKind kind = IssueKind::Job;
    qint64 issueTo = 0; // the JobNo, the CustID or the overhead OperNo
    QDate date;
    qint64 quantity = 0;
    // Job only: charge the item to the job's fixed costs (the line of the item's fixed-cost item).
    bool fixedCost = false;
    // The answer to FixedCostQuestion, asked when FixedCostItemMissing said so: make the fixed-cost
    // item. Without it no fixed cost is charged while the catalogue lacks the item.
    bool createFixedCostItem = false;
};

// Whether a Job issue with fixed cost has to ask FixedCostQuestion first: no MiscItems row holds the
// item's description. False for an item that is gone; nullopt with *error when the read failed.
std::optional<bool> FixedCostItemMissing(const QSqlDatabase &db, qint64 itemId, QString *error = nullptr);
// "Inventory Item is not an Item in the Fixed Cost Table. Create a new Fixed Cost Item?" (OK, Cancel).
QString FixedCostQuestion();

// Issues a quantity of an item: the quantity taken off only while that much is on hand
// (QuantityAboveStock otherwise, when two workstations issue the last unit one is refused), the
// ItemIssue row, and for a Job issue with fixedCost the job's line of the item's fixed-cost item
// (the MiscItems row of the item's description, lowest ItemNo): its Quantity raised and CostAmount
// = UnitPrice x Quantity, or a new line at the item's price and units; then the job's cost rebuilt
// (RecalcJobCost). The row's FixedCostQty keeps what the line was raised by (0 when it was not).
// All of it one transaction. Refused, in this order: no employee, nothing issued to, no date, a
// quantity below 1; the item or (Job) the job gone.
StockMoveOutcome IssueStock(const QSqlDatabase &db, const StockIssue &issue);

// ---- Item activity -----------------------------------------------------------------------------

// One ItemIssue or ItemReStock row of an item, as its activity lists it.
struct ActivityRow {
    qint64 id = 0;
    qint64 itemId = 0;
    QDate date;
    QString type;    // IssueType or RestockType as stored
    QVariant number; // IssueTo of an issue, Number of a stock-in
    QVariant quantity;
    qint64 employee = 0;
    QString employeeName; // "FirstName LastName"; empty when the employee is gone or a name is missing
    qint64 vendor = 0;    // stock-ins only
};

// The item's issues and stock-ins by date, then ID; a row whose employee is gone is listed too.
// nullopt with *error when the read failed.
std::optional<QList<ActivityRow>> ReadItemIssues(const QSqlDatabase &db, qint64 itemId,
                                                 QString *error = nullptr);
std::optional<QList<ActivityRow>> ReadItemStockIns(const QSqlDatabase &db, qint64 itemId,
                                                   QString *error = nullptr);

// Activity rows of one item to undo (their IDs), and how.
struct ActivityUndo {
    QList<qint64> issues;
    QList<qint64> stockIns;
    // Puts the item's stock right: an issue's quantity added back, a stock-in's taken off (not below 0).
    bool updateQuantity = true;
    // What a 'Job' issue added to the job's line of the item's fixed-cost item (ItemIssue.FixedCostQty;
    // nothing for an issue not charged) taken off it again (not below 0, CostAmount = UnitPrice x the
    // new quantity) and the job's cost rebuilt. An issue recorded before the charge was kept leaves
    // the line alone and counts in chargesUnknown.
    bool updateJob = true;
};

// Deletes the rows (issues first) and makes the corrections, all in one transaction; each row counts
// its quantity rounded down. Only rows of this item are touched, only this item's quantity changes;
// a row already undone on another workstation is passed over.
StockMoveOutcome UndoItemActivity(const QSqlDatabase &db, qint64 itemId, const ActivityUndo &undo);

// The one sentence an undo says about the job issues whose lines it left alone (chargesUnknown);
// empty for none.
QString UnknownChargesMessage(int count);
