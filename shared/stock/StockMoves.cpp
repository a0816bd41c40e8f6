#include "StockMoves.h"

#include "CodedValues.h"
#include "DataChanges.h"
#include "Dialect.h"
#include "JobCost.h"
#include "Statements.h"
#include "StockMoveSteps.h"
#include "StoredDate.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <limits>
#include <utility>

// The moves are written in the steps of StockMoveSteps.h.
using namespace StockSteps;

std::optional<QList<qint64>> ItemsMatching(const QSqlDatabase &db, const QString &partNumber,
                                           const QString &description, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(
            q, db,
            QStringLiteral("SELECT ID FROM Items WHERE PartNumber = ? AND Description = ? ORDER BY ID"),
            {partNumber, description}, error))
        return std::nullopt;
    QList<qint64> items;
    while (q.next())
        items.append(q.value(0).toLongLong());
    return items;
}

bool MarkReceiptStocked(const QSqlDatabase &db, qint64 receiptId, QString *error) {
    if (!RunStatement(db, QStringLiteral("UPDATE POReceived SET StockInventory = 1 WHERE ID = ?"),
                      {receiptId}, error))
        return false;
    AnnounceChange(db, QStringLiteral("POReceived"), receiptId);
    return true;
}

namespace {

QString EmployeeName(const QVariant &first, const QVariant &last) {
    if (first.isNull() || last.isNull())
        return QString();
    return first.toString() + QLatin1Char(' ') + last.toString();
}

std::optional<QList<ActivityRow>> ReadActivity(const QSqlDatabase &db, const QString &sql, qint64 itemId,
                                               bool stockIns, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db, sql, {itemId}, error))
        return std::nullopt;
    QList<ActivityRow> rows;
    while (q.next()) {
        ActivityRow row;
        row.id = q.value(0).toLongLong();
        row.itemId = q.value(1).toLongLong();
        row.date = ReadStoredDate(q.value(2));
        row.type = q.value(3).toString();
        row.number = q.value(4);
        row.quantity = q.value(5);
        row.employee = q.value(6).toLongLong();
        row.employeeName = EmployeeName(q.value(7), q.value(8));
        if (stockIns)
            row.vendor = q.value(9).toLongLong();
        rows.append(row);
    }
    return rows;
}

} // namespace

bool StockInReceived(const QSqlDatabase &db, qint64 itemId, const ReceivedLine &line, QString *error) {
    const StockMoveResult raised = RaiseStock(db, itemId, line.quantity, error);
    if (raised == StockMoveResult::ItemGone)
        SetError(error, QStringLiteral("The inventory item was deleted on another workstation meanwhile."));
    return raised == StockMoveResult::Done &&
           InsertReStock(
               db, itemId,
               {line.quantity, line.receiver, line.date, kRestockTypePO, line.poNumber, line.vendor}, error);
}

QString StockMoveMessage(const StockMoveOutcome &outcome) {
    switch (outcome.result) {
    case StockMoveResult::Done:
        break;
    case StockMoveResult::EmployeeBlank:
        return QStringLiteral("Employee field cannot be blank.");
    case StockMoveResult::VendorBlank:
        return QStringLiteral("Vendor must be specified.");
    case StockMoveResult::DateBlank:
        return QStringLiteral("Date must be specified.");
    case StockMoveResult::QuantityBlank:
        return QStringLiteral("Quantity must be specified.");
    case StockMoveResult::QuantityTooLarge:
        return QStringLiteral("Quantity cannot be larger than 2147483647.");
    case StockMoveResult::StockingEmployeeBlank:
        return QStringLiteral("Please specify the stocking employee.");
    case StockMoveResult::StockingDateBlank:
        return QStringLiteral("Please specify the stocking date.");
    case StockMoveResult::IssueToBlank:
        return QStringLiteral("Issue information must be specified.");
    case StockMoveResult::QuantityAboveStock:
        return QStringLiteral("Issue quantity cannot be larger than item inventory quantity.");
    case StockMoveResult::QuantityAboveUnstocked:
        if (outcome.unstocked <= 0)
            return QStringLiteral("Everything received on this line has been stocked already; nothing was "
                                  "stocked.");
        return QStringLiteral("Only %1 received on this line has not been stocked yet; stock no more than "
                              "that.")
            .arg(outcome.unstocked);
    case StockMoveResult::RootFolder:
        return RootFolderMessage();
    case StockMoveResult::FolderGone:
        return QStringLiteral(
            "The type or location of this item was deleted by another user; choose it again. "
            "Nothing was saved.");
    case StockMoveResult::ItemGone:
        return QStringLiteral("The inventory item was deleted on another workstation meanwhile; nothing was "
                              "written.");
    case StockMoveResult::LineGone:
        return QStringLiteral("The purchase-order line was deleted on another workstation meanwhile; nothing "
                              "was stocked.");
    case StockMoveResult::ReceiptStocked:
        return QStringLiteral("This receipt was stocked or deleted on another workstation meanwhile; nothing "
                              "was stocked.");
    case StockMoveResult::JobGone:
        return QStringLiteral("The job was deleted on another workstation meanwhile; nothing was written.");
    case StockMoveResult::Failed:
        return outcome.error;
    }
    return QString();
}

qint64 WholeQuantity(const QVariant &stored) {
    if (stored.isNull() || !stored.isValid())
        return 0;
    const double whole = std::floor(stored.toDouble());
    // 2^63 itself is the first double past the range; a cast of it or of anything beyond is undefined.
    constexpr double kBeyond = 9223372036854775808.0;
    if (std::isnan(whole))
        return 0;
    if (whole >= kBeyond)
        return std::numeric_limits<qint64>::max();
    if (whole < -kBeyond)
        return std::numeric_limits<qint64>::min();
    return qint64(whole);
}

// ---- Stock-in ----------------------------------------------------------------------------------

StockMoveOutcome StockInManual(const QSqlDatabase &db, const ManualStockIn &move) {
    const StockMoveResult refusal = FirstRefusal({{move.employee == 0, StockMoveResult::EmployeeBlank},
                                                  {move.vendor == 0, StockMoveResult::VendorBlank},
                                                  {!move.date.isValid(), StockMoveResult::DateBlank},
                                                  {move.quantity < 1, StockMoveResult::QuantityBlank},
                                                  {move.quantity > kMostStockQuantity,
                                                   StockMoveResult::QuantityTooLarge}});
    return Move(db, refusal, [&](Transaction &transaction, QString &error) {
        return StockInto(
            db, transaction, move.itemId,
            {move.quantity, move.employee, move.date, QLatin1String(RestockType::Manual), 0, move.vendor},
            error);
    });
}

QVariant StockDate::stored() const {
    return moment.isValid() ? StoredMoment(moment) : StoredDate(day);
}

QString JobItemCondition(JobItemMatch match) {
    switch (match) {
    case JobItemMatch::SameFields:
        break;
    case JobItemMatch::Crosswise:
        return QStringLiteral("(i.Description = j.Description OR i.Description = j.PartNo OR "
                              "i.PartNumber = j.PartNo OR i.PartNumber = j.Description)");
    }
    return QStringLiteral("(i.Description = j.Description OR i.PartNumber = j.PartNo)");
}

std::optional<QList<qint64>> ItemsMatchingJob(const QSqlDatabase &db, qint64 jobNo, QString *error,
                                              JobItemMatch match) {
    QSqlQuery q(db);
    if (!RunStatement(q, db,
                      QStringLiteral("SELECT i.ID FROM Items i, Job j WHERE j.JobNo = ? AND ") +
                          JobItemCondition(match) + QStringLiteral(" ORDER BY i.ID"),
                      {jobNo}, error))
        return std::nullopt;
    QList<qint64> items;
    while (q.next())
        items.append(q.value(0).toLongLong());
    return items;
}

StockMoveOutcome StockInFromJob(const QSqlDatabase &db, qint64 itemId, qint64 jobNo, qint64 employee,
                                const StockDate &date, qint64 quantity) {
    return Move(db, StockingRefusal(employee, date, quantity), [&](Transaction &transaction, QString &error) {
        return StockInto(db, transaction, itemId,
                         {quantity, employee, date, QLatin1String(RestockType::Job), jobNo, 0}, error);
    });
}

namespace {
// What a line's receipts hold that is not in stock yet, over the receipts of the line named by
// `line` (a column or a parameter).
QString UnstockedSum(const QString &line) {
    return QStringLiteral("(SELECT COALESCE(SUM(COALESCE(QtyRecvd, 0) - %1), 0) FROM POReceived WHERE "
                          "ItemID = %2 AND COALESCE(QtyRecvd, 0) > %1)")
        .arg(ReceiptStocked(), line);
}

QString StockableLineSelect() {
    return QStringLiteral("SELECT l.ID, l.PONumber, l.PartNumber, l.Description, l.Manufacturer, "
                          "l.UnitOfMeasure, l.UnitPrice, l.ReceivedQuantity, l.Quantity, %1 FROM POItem l ")
        .arg(UnstockedSum(QStringLiteral("l.ID")));
}

StockableLine ReadLine(const QSqlQuery &q) {
    StockableLine line;
    line.lineId = q.value(0).toLongLong();
    line.poNumber = q.value(1).toLongLong();
    line.partNumber = q.value(2).toString();
    line.description = q.value(3).toString();
    line.manufacturer = q.value(4).toString();
    line.unit = q.value(5).toString();
    line.unitPrice = Money::fromSql(q.value(6));
    line.received = WholeQuantity(q.value(7));
    line.ordered = WholeQuantity(q.value(8));
    line.unstocked = WholeQuantity(q.value(9));
    return line;
}
} // namespace

std::optional<QList<StockableLine>> ReadStockableLines(const QSqlDatabase &db, qint64 poNumber,
                                                       QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db,
                      StockableLineSelect() +
                          QStringLiteral("WHERE l.PONumber = ? AND l.ReceivedQuantity > 0 ORDER BY l.ID"),
                      {poNumber}, error))
        return std::nullopt;
    QList<StockableLine> lines;
    while (q.next())
        lines.append(ReadLine(q));
    return lines;
}

std::optional<StockableLine> ReadStockableLine(const QSqlDatabase &db, qint64 lineId, QString *error) {
    SetError(error, QString());
    QSqlQuery q(db);
    if (!RunStatement(q, db, StockableLineSelect() + QStringLiteral("WHERE l.ID = ?"), {lineId}, error) ||
        !q.next())
        return std::nullopt;
    return ReadLine(q);
}

std::optional<qint64> UnstockedQuantity(const QSqlDatabase &db, qint64 lineId, QString *error) {
    const std::optional<QVariant> sum =
        Value(db, QStringLiteral("SELECT ") + UnstockedSum(QStringLiteral("?")), {lineId}, error);
    if (!sum)
        return std::nullopt;
    return WholeQuantity(*sum);
}

StockMoveOutcome StockInPOLine(const QSqlDatabase &db, qint64 itemId, qint64 lineId, qint64 employee,
                               const QDate &date, qint64 quantity) {
    return Move(db, StockingRefusal(employee, date, quantity), [&](Transaction &transaction, QString &error) {
        const LineState line = CheckLineQuantity(db, lineId, quantity, &error);
        if (line.result != StockMoveResult::Done)
            return LineRefused(line, error);
        if (!MarkLineStocked(db, lineId, quantity, &error))
            return Failed(error);
        return StockInto(db, transaction, itemId,
                         {quantity, employee, date, kRestockTypePO, line.poNumber, line.vendor}, error);
    });
}

StockMoveOutcome StockReceiptInto(const QSqlDatabase &db, qint64 itemId, const ReceivedLine &line) {
    return Move(db, StockingRefusal(line.receiver, line.date, line.quantity),
                [&](Transaction &transaction, QString &error) {
                    bool marked = false;
                    if (!MarkReceiptOnce(db, line.receiptId, &marked, &error))
                        return Failed(error);
                    if (!marked)
                        return Outcome(StockMoveResult::ReceiptStocked);
                    return StockInto(
                        db, transaction, itemId,
                        {line.quantity, line.receiver, line.date, kRestockTypePO, line.poNumber, line.vendor},
                        error);
                });
}

// ---- New items with their stock-in -------------------------------------------------------------

StockMoveOutcome NewItemFromPOLine(const QSqlDatabase &db, const NewStockItem &item, qint64 lineId,
                                   qint64 employee, const QDate &date) {
    return Move(
        db, StockingRefusal(employee, date, item.quantity, &item),
        [&](Transaction &transaction, QString &error) {
            StockMoveOutcome outcome;
            if (const StockMoveResult made =
                    InsertNewItem(db, item, item.quantity, FixedCostCopy::None, &outcome);
                made != StockMoveResult::Done)
                return Outcome(made, outcome.error);
            const LineState line = CheckLineQuantity(db, lineId, item.quantity, &error);
            if (line.result != StockMoveResult::Done)
                return LineRefused(line, error);
            if (!InsertReStock(db, outcome.itemId,
                               {item.quantity, employee, date, kRestockTypePO, line.poNumber, line.vendor},
                               &error) ||
                !MarkLineStocked(db, lineId, item.quantity, &error))
                return Failed(error);
            return Finish(db, transaction, outcome.itemId, outcome);
        });
}

StockMoveOutcome NewItemFromReceipt(const QSqlDatabase &db, const NewStockItem &item,
                                    const ReceivedLine &line) {
    return Move(db, StockingRefusal(line.receiver, line.date, line.quantity, &item),
                [&](Transaction &transaction, QString &error) {
                    StockMoveOutcome outcome;
                    if (const StockMoveResult made =
                            InsertNewItem(db, item, line.quantity, FixedCostCopy::None, &outcome);
                        made != StockMoveResult::Done)
                        return Outcome(made, outcome.error);
                    bool marked = false;
                    if (!MarkReceiptOnce(db, line.receiptId, &marked, &error))
                        return Failed(error);
                    if (!marked)
                        return Outcome(StockMoveResult::ReceiptStocked);
                    if (!InsertReStock(db, outcome.itemId,
                                       {line.quantity, line.receiver, line.date, kRestockTypePO,
                                        line.poNumber, line.vendor},
                                       &error))
                        return Failed(error);
                    return Finish(db, transaction, outcome.itemId, outcome);
                });
}

StockMoveOutcome NewItemFromJob(const QSqlDatabase &db, const NewStockItem &item, qint64 jobNo,
                                qint64 employee, const StockDate &date, NewItemFixedCost fixedCost) {
    return Move(
        db, StockingRefusal(employee, date, item.quantity, &item),
        [&](Transaction &transaction, QString &error) {
            StockMoveOutcome outcome;
            if (const StockMoveResult made = InsertNewItem(db, item, item.quantity, fixedCost, &outcome);
                made != StockMoveResult::Done)
                return Outcome(made, outcome.error);
            if (!InsertReStock(db, outcome.itemId,
                               {item.quantity, employee, date, QLatin1String(RestockType::Job), jobNo, 0},
                               &error))
                return Failed(error);
            return Finish(db, transaction, outcome.itemId, outcome);
        });
}

// ---- Issue -------------------------------------------------------------------------------------

QString IssueTypeCode(IssueKind kind) {
    switch (kind) {
    case IssueKind::Job:
        return QLatin1String(IssueType::Job);
    case IssueKind::Sales:
        return QLatin1String(IssueType::Sales);
    case IssueKind::Overhead:
        return QLatin1String(IssueType::Overhead);
    }
    return QString();
}

std::optional<bool> FixedCostItemMissing(const QSqlDatabase &db, qint64 itemId, QString *error) {
    bool found = false;
    const std::optional<QVariant> itemNo = ItemFixedCostNo(db, itemId, &found, error);
    if (!itemNo)
        return std::nullopt;
    return found && !itemNo->isValid();
}

QString FixedCostQuestion() {
    return QStringLiteral(
        "Inventory Item is not an Item in the Fixed Cost Table. Create a new Fixed Cost Item?");
}

namespace {
// Charges an issued quantity to the job's line of the item's fixed-cost item, inside the issue's
// transaction; *charged false when no fixed cost was written (the catalogue lacks the item and
// the user did not want it made).
bool ChargeFixedCost(const QSqlDatabase &db, const StockIssue &issue, bool *charged, QString *error) {
    *charged = false;
    QString description, units;
    Money price;
    {
        KeptStatement q(db);
        if (!q.run(QStringLiteral("SELECT Description, Units, PricePer FROM Items WHERE ID = ?"),
                   {issue.itemId}, error))
            return false;
        if (!q.next())
            return true; // the issue itself found the item a moment ago, under the same write lock
        description = q.value(0).toString();
        units = q.value(1).toString();
        price = Money::fromSql(q.value(2));
    }

    const std::optional<QVariant> found = FixedCostItemNo(db, description, error);
    if (!found)
        return false;
    qint64 itemNo = 0;
    if (found->isValid()) {
        itemNo = found->toLongLong();
        const std::optional<int> raised = Changed(
            db,
            QStringLiteral(
                "UPDATE JobMiscCost SET Quantity = COALESCE(Quantity, 0) + ? WHERE JobNo = ? AND ItemNo = ?"),
            {issue.quantity, issue.issueTo, itemNo}, error);
        if (!raised)
            return false;
        if (*raised > 0) {
            *charged = true;
            AnnounceChange(db, QStringLiteral("Job"), issue.issueTo);
            return RecostLine(db, issue.issueTo, itemNo, error);
        }
    } else {
        if (!issue.createFixedCostItem)
            return true;
        const std::optional<qint64> made = InsertReturningKey(
            db,
            QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES (?, ?, ?)"),
            QStringLiteral("ItemNo"), {description, units, price.toSql()}, error);
        if (!made)
            return false;
        itemNo = *made;
        AnnounceChange(db, QStringLiteral("MiscItems"), itemNo, DataChange::Kind::Added);
    }
    *charged = true;
    // The job's fixed costs, so its cost, change: the job's windows read it again.
    AnnounceChange(db, QStringLiteral("Job"), issue.issueTo);
    return Run(db,
               QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, Quantity, UnitPrice, CostAmount, "
                              "UnitOfMeasure) VALUES (?, ?, ?, ?, ?, ?)"),
               {issue.issueTo, itemNo, issue.quantity, price.toSql(),
                price.multiply(double(issue.quantity)).toSql(), units},
               error);
}
} // namespace

StockMoveOutcome IssueStock(const QSqlDatabase &db, const StockIssue &issue) {
    const StockMoveResult refusal = FirstRefusal({{issue.employee == 0, StockMoveResult::EmployeeBlank},
                                                  {issue.issueTo == 0, StockMoveResult::IssueToBlank},
                                                  {!issue.date.isValid(), StockMoveResult::DateBlank},
                                                  {issue.quantity < 1, StockMoveResult::QuantityBlank},
                                                  {issue.quantity > kMostStockQuantity,
                                                   StockMoveResult::QuantityTooLarge}});
    return Move(db, refusal, [&](Transaction &transaction, QString &error) {
        if (issue.kind == IssueKind::Job) {
            const std::optional<bool> job = JobExists(db, issue.issueTo, &error);
            if (!job)
                return Failed(error);
            if (!*job)
                return Outcome(StockMoveResult::JobGone);
        }
        // Taken off only while that much is on hand, so of two workstations issuing the last unit one
        // is refused and the stock never goes below 0.
        const std::optional<int> lowered = Changed(
            db, QStringLiteral("UPDATE Items SET Quantity = Quantity - ? WHERE ID = ? AND Quantity >= ?"),
            {issue.quantity, issue.itemId, issue.quantity}, &error);
        if (!lowered)
            return Failed(error);
        if (*lowered != 1) {
            StockMoveOutcome outcome;
            bool found = false;
            if (!ReadOnHand(db, issue.itemId, &outcome, &found))
                return Failed(outcome.error);
            outcome.result = found ? StockMoveResult::QuantityAboveStock : StockMoveResult::ItemGone;
            return outcome;
        }
        AnnounceChange(db, QStringLiteral("Items"), issue.itemId);
        bool charged = false;
        if (issue.kind == IssueKind::Job && issue.fixedCost && !ChargeFixedCost(db, issue, &charged, &error))
            return Failed(error);
        // The row keeps what it added to the job's line, so undoing it takes off that and no more.
        if (!Run(db,
                 QStringLiteral("INSERT INTO ItemIssue (ItemID, Quantity, Employee, Date, IssueTo, Type, "
                                "FixedCostQty) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {issue.itemId, issue.quantity, issue.employee, StoredDate(issue.date), issue.issueTo,
                  IssueTypeCode(issue.kind), charged ? issue.quantity : 0},
                 &error))
            return Failed(error);
        AnnounceActivityAdded(db, QStringLiteral("ItemIssue"));
        if (charged && !RecalcJobCost(db, issue.issueTo, nullptr, &error))
            return Failed(error);
        return Finish(db, transaction, issue.itemId);
    });
}

// ---- Item activity -----------------------------------------------------------------------------

std::optional<QList<ActivityRow>> ReadItemIssues(const QSqlDatabase &db, qint64 itemId, QString *error) {
    return ReadActivity(
        db,
        QStringLiteral("SELECT r.ID, r.ItemID, r.Date, r.Type, r.IssueTo, r.Quantity, r.Employee, "
                       "e.FirstName, e.LastName FROM ItemIssue r LEFT JOIN Employee e ON e.EmpID "
                       "= r.Employee WHERE r.ItemID = ? ORDER BY r.Date, r.ID"),
        itemId, false, error);
}

std::optional<QList<ActivityRow>> ReadItemStockIns(const QSqlDatabase &db, qint64 itemId, QString *error) {
    return ReadActivity(
        db,
        QStringLiteral("SELECT r.ID, r.ItemID, r.Date, r.Type, r.Number, r.Quantity, r.Employee, "
                       "e.FirstName, e.LastName, r.Vendor FROM ItemReStock r LEFT JOIN Employee "
                       "e ON e.EmpID = r.Employee WHERE r.ItemID = ? ORDER BY r.Date, r.ID"),
        itemId, true, error);
}

StockMoveOutcome UndoItemActivity(const QSqlDatabase &db, qint64 itemId, const ActivityUndo &undo) {
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return Failed(error);
    int undone = 0;

    // The item's fixed-cost item, which a job issue was charged to.
    std::optional<qint64> fixedCostItem;
    if (undo.updateJob && !undo.issues.isEmpty()) {
        bool found = false;
        const std::optional<QVariant> itemNo = ItemFixedCostNo(db, itemId, &found, &error);
        if (!itemNo)
            return Failed(error);
        if (itemNo->isValid())
            fixedCostItem = itemNo->toLongLong();
    }

    QList<qint64> jobs;
    int chargesUnknown = 0;
    for (const qint64 id : undo.issues) {
        qint64 quantity = 0, jobNo = 0;
        bool jobIssue = false;
        QVariant charged; // what the issue added to the job's line; Null when that was not kept
        {
            KeptStatement q(db);
            if (!q.run(QStringLiteral("SELECT Quantity, Type, IssueTo, FixedCostQty FROM ItemIssue WHERE ID "
                                      "= ? AND ItemID = ?"),
                       {id, itemId}, &error))
                return Failed(error);
            if (!q.next())
                continue; // undone on another workstation meanwhile
            quantity = WholeQuantity(q.value(0));
            // The coded value exactly as written: a row of another spelling is no job issue.
            jobIssue = q.value(1).toString() == QLatin1String(IssueType::Job);
            jobNo = q.value(2).toLongLong();
            charged = q.value(3);
        }
        if (!Run(db, QStringLiteral("DELETE FROM ItemIssue WHERE ID = ?"), {id}, &error))
            return Failed(error);
        AnnounceChange(db, QStringLiteral("ItemIssue"), id, DataChange::Kind::Removed);
        ++undone;
        if (undo.updateQuantity &&
            !Run(db, QStringLiteral("UPDATE Items SET Quantity = COALESCE(Quantity, 0) + ? WHERE ID = ?"),
                 {quantity, itemId}, &error))
            return Failed(error);
        if (!undo.updateJob || !jobIssue || !fixedCostItem)
            continue;
        if (charged.isNull()) {
            // Nobody knows whether this issue raised the line: it is left as it is, and said.
            const std::optional<bool> line =
                HasRow(db, QStringLiteral("SELECT JobNo FROM JobMiscCost WHERE JobNo = ? AND ItemNo = ?"),
                       {jobNo, *fixedCostItem}, &error);
            if (!line)
                return Failed(error);
            if (*line)
                ++chargesUnknown;
            continue;
        }
        const qint64 added = WholeQuantity(charged);
        if (added <= 0)
            continue; // never charged: the line is none of its business
        const std::optional<int> lowered =
            Changed(db,
                    QStringLiteral("UPDATE JobMiscCost SET %1 WHERE JobNo = ? AND ItemNo = ?")
                        .arg(LoweredNotBelowZero()),
                    {added, added, jobNo, *fixedCostItem}, &error);
        if (!lowered)
            return Failed(error);
        if (*lowered > 0) {
            if (!RecostLine(db, jobNo, *fixedCostItem, &error))
                return Failed(error);
            if (!jobs.contains(jobNo))
                jobs.append(jobNo);
        }
    }
    for (const qint64 id : undo.stockIns) {
        const std::optional<QVariant> stored =
            Value(db, QStringLiteral("SELECT Quantity FROM ItemReStock WHERE ID = ? AND ItemID = ?"),
                  {id, itemId}, &error);
        if (!stored)
            return Failed(error);
        if (!stored->isValid())
            continue;
        const qint64 quantity = WholeQuantity(*stored);
        if (!Run(db, QStringLiteral("DELETE FROM ItemReStock WHERE ID = ?"), {id}, &error))
            return Failed(error);
        AnnounceChange(db, QStringLiteral("ItemReStock"), id, DataChange::Kind::Removed);
        ++undone;
        // This item only, and never below 0.
        if (undo.updateQuantity &&
            !Run(db, QStringLiteral("UPDATE Items SET %1 WHERE ID = ?").arg(LoweredNotBelowZero()),
                 {quantity, quantity, itemId}, &error))
            return Failed(error);
    }
    for (const qint64 jobNo : jobs) {
        if (!RecalcJobCost(db, jobNo, nullptr, &error))
            return Failed(error);
        AnnounceChange(db, QStringLiteral("Job"), jobNo);
    }
    if (undo.updateQuantity && undone > 0)
        AnnounceChange(db, QStringLiteral("Items"), itemId);
    StockMoveOutcome outcome;
    outcome.undone = undone;
    outcome.chargesUnknown = chargesUnknown;
    return Finish(db, transaction, itemId, outcome);
}

QString UnknownChargesMessage(int count) {
    if (count <= 0)
        return QString();
    if (count == 1)
        return QStringLiteral("One of the job issues removed was recorded before each issue kept what it "
                              "charged to its job's fixed costs, so that job's fixed-cost line was left as "
                              "it was. Correct it on the job if needed.");
    return QStringLiteral("%1 of the job issues removed were recorded before each issue kept what it "
                          "charged to its job's fixed costs, so their jobs' fixed-cost lines were left as "
                          "they were. Correct them on the job if needed.")
        .arg(count);
}
