// Stock moves in and out of the inventory: every stock-in path and issue type with the rows each
// writes, refusals and their sentences, a failure part way writing nothing, workstations issuing
// and stocking the same stock at once, fixed costs charged to a job, undoing activity rows, and one
// item's day from a purchase order through a job issue, a sale and their undoing.
#include "Database.h"
#include "Money.h"
#include "StockMoves.h"
#include "StockedShop.h"
#include "TestProgramFolder.h"
#include "TestQueries.h"
#include "TestTriggers.h"
#include "Transaction.h"

#include <QProcess>
#include <QtTest>

#include <limits>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {
constexpr qint64 kEmployee = 12;
constexpr qint64 kVendor = 3;
constexpr qint64 kPO = 57;
constexpr qint64 kJob = 2041;
constexpr qint64 kCustomer = 4;
constexpr qint64 kOverhead = 7;
constexpr qint64 kFixedCostItem = 40;
const QDate kDay(2026, 3, 10);

Money money(const char *text) {
    return Money::parse(QString::fromLatin1(text), QLocale::c()).value();
}
} // namespace

class TestStockMoves2 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stockIn_data();
    void stockIn();
    void issue_data();
    void issue();
    void refusals_data();
    void refusals();
    void failureWritesNothing_data();
    void failureWritesNothing();
    void issueNeverBelowZero();
    void issueOfAGoneItem();
    void eightWorkstationsIssue();
    void unstockedFigure();
    void stockedOnceByTwoWorkstations();
    void receiptStockedOnce();
    void partOfAReceiptStocked_data();
    void partOfAReceiptStocked();
    void itemsMatchingJob();
    void newItemFromJobCopiesToFixedCost();
    void fixedCost_data();
    void fixedCost();
    void undoIssueAddsBack();
    void undoStockInNotBelowZero();
    void undoCountsWholeUnits_data();
    void undoCountsWholeUnits();
    void wholeQuantityNeverWraps();
    void undoTouchesNoOtherItem();
    void undoneElsewherePassedOver();
    void activityListsGoneEmployee();
    void undoUpdatesJob();
    void undoTakesOffWhatTheIssueCharged();
    void boltDayScenario();

private:
    qint64 count(const QString &sql, const QVariantList &values = {}) const;
    double onHand(qint64 item) const;
    Money jobShopCost() const;
    StockMoveOutcome run(const QString &path);
    NewStockItem newItem(qint64 quantity) const;
    ReceivedLine receivedLine() const;
    StockIssue issueOf(IssueKind kind, qint64 to, qint64 quantity, bool fixedCost = false) const;
    // Figures that every move changes: what the test compares before and after a failed one.
    QStringList snapshot() const;
    // Starts this program again as another workstation; its standard output's lines.
    QList<QByteArray> runChildren(const QList<QStringList> &arguments);

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_bolt = 0;   // Hex Bolt M8: 10 EA, flag 8, 0.35
    qint64 m_washer = 0; // Washer: 50
    qint64 m_line = 0;   // PO 57's line of bolts: 20 ordered, receipts of 7 (stocked) and 5
    qint64 m_stockedReceipt = 0;
    qint64 m_openReceipt = 0;
    qint64 m_type = 0;
    qint64 m_location = 0;
};

void TestStockMoves2::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    const StockedShop shop(*m_folder);
    m_type = shop.type;
    m_location = shop.location;
    m_bolt = shop.bolt;
    m_washer = shop.washer;
    m_folder->exec(
        QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company) VALUES (57, 3, 'Acme')"));
    m_line = m_folder->insert(
        QStringLiteral(
            "INSERT INTO POItem (PONumber, ItemNumber, Quantity, PartNumber, Description, UnitPrice, "
            "ReceivedQuantity, UnitOfMeasure) VALUES (57, 1, 20, 'HB-M8', 'Hex Bolt M8', 0.35, 12, 'EA')"),
        {}, QStringLiteral("ID"));
    const QString receipt = QStringLiteral("INSERT INTO POReceived (ItemID, PONumber, QtyRecvd, Date, EmpID, "
                                           "StockInventory) VALUES (?, 57, ?, '2026-03-09', 12, ?)");
    m_stockedReceipt = m_folder->insert(receipt, {m_line, 7, 1}, QStringLiteral("ID"));
    m_openReceipt = m_folder->insert(receipt, {m_line, 5, 0}, QStringLiteral("ID"));
    m_folder->exec(QStringLiteral("INSERT INTO Customer (CustID, Company) VALUES (4, 'Baxter Tool')"));
    m_folder->exec(
        QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES (7, 'Cleanup', 'O')"));
    m_folder->exec(
        QStringLiteral("INSERT INTO Job (JobNo, CustID, PartNo, Description, Quantity, JobShopCost, "
                       "Shipped) VALUES (2041, 4, 'BR-1', 'Bracket', 12, 1.5417, 1)"));
    m_folder->exec(
        QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, UnitOfMeasure, UnitPrice, Quantity, "
                       "CostAmount) VALUES (2041, 30, 'EA', 18.5, 1, 18.5)"));
}

void TestStockMoves2::cleanup() {
    m_folder.reset();
}

qint64 TestStockMoves2::count(const QString &sql, const QVariantList &values) const {
    return m_folder->scalar(sql, values).toLongLong();
}

double TestStockMoves2::onHand(qint64 item) const {
    return m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {item}).toDouble();
}

Money TestStockMoves2::jobShopCost() const {
    return Money::fromSql(m_folder->scalar(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = 2041")));
}

NewStockItem TestStockMoves2::newItem(qint64 quantity) const {
    NewStockItem item;
    item.description = QStringLiteral("Hex Nut M8");
    item.partNumber = QStringLiteral("HN-M8");
    item.units = QStringLiteral("EA");
    item.type = m_type;
    item.location = m_location;
    item.quantity = quantity;
    item.flagQuantity = 10;
    item.pricePer = money("0.12");
    return item;
}

ReceivedLine TestStockMoves2::receivedLine() const {
    ReceivedLine line;
    line.lineId = m_line;
    line.receiptId = m_openReceipt;
    line.quantity = 5;
    line.receiver = kEmployee;
    line.date = kDay;
    line.poNumber = kPO;
    line.vendor = kVendor;
    return line;
}

StockIssue TestStockMoves2::issueOf(IssueKind kind, qint64 to, qint64 quantity, bool fixedCost) const {
    StockIssue issue;
    issue.itemId = m_bolt;
    issue.employee = kEmployee;
    issue.kind = kind;
    issue.issueTo = to;
    issue.date = kDay;
    issue.quantity = quantity;
    issue.fixedCost = fixedCost;
    return issue;
}

StockMoveOutcome TestStockMoves2::run(const QString &path) {
    if (path == QLatin1String("manual"))
        return StockInManual(m_folder->db(), {m_bolt, kEmployee, kVendor, kDay, 4});
    if (path == QLatin1String("job"))
        return StockInFromJob(m_folder->db(), m_bolt, kJob, kEmployee, kDay, 6);
    if (path == QLatin1String("po line"))
        return StockInPOLine(m_folder->db(), m_bolt, m_line, kEmployee, kDay, 5);
    if (path == QLatin1String("receipt"))
        return StockReceiptInto(m_folder->db(), m_bolt, receivedLine());
    if (path == QLatin1String("new item from po line"))
        return NewItemFromPOLine(m_folder->db(), newItem(5), m_line, kEmployee, kDay);
    if (path == QLatin1String("new item from receipt"))
        return NewItemFromReceipt(m_folder->db(), newItem(99), receivedLine());
    if (path == QLatin1String("new item from job"))
        return NewItemFromJob(m_folder->db(), newItem(12), kJob, kEmployee, kDay, NewItemFixedCost::None);
    if (path == QLatin1String("issue"))
        return IssueStock(m_folder->db(), issueOf(IssueKind::Sales, kCustomer, 3));
    if (path == QLatin1String("issue with fixed cost"))
        return IssueStock(m_folder->db(), issueOf(IssueKind::Job, kJob, 3, true));
    if (path == QLatin1String("undo")) { // of the latest issue
        ActivityUndo undo;
        undo.issues = {count(QStringLiteral("SELECT MAX(ID) FROM ItemIssue"))};
        return UndoItemActivity(m_folder->db(), m_bolt, undo);
    }
    return {};
}

QStringList TestStockMoves2::snapshot() const {
    QStringList figures;
    for (const char *sql :
         {"SELECT COUNT(*) FROM Items", "SELECT SUM(Quantity) FROM Items", "SELECT COUNT(*) FROM ItemReStock",
          "SELECT COUNT(*) FROM ItemIssue", "SELECT COUNT(*) FROM MiscItems",
          "SELECT COUNT(*) FROM JobMiscCost", "SELECT SUM(Quantity) FROM JobMiscCost",
          "SELECT SUM(StockInventory) FROM POReceived", "SELECT JobShopCost FROM Job"})
        figures << m_folder->scalar(QString::fromLatin1(sql)).toString();
    return figures;
}

void TestStockMoves2::stockIn_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("newItem");
    QTest::addColumn<double>("after");
    QTest::addColumn<QString>("type");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<qint64>("vendor");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<qint64>("unstockedAfter");
    QTest::newRow("manual") << "manual" << false << 14.0 << "Manual" << qint64(0) << kVendor << qint64(4)
                            << qint64(5);
    QTest::newRow("job") << "job" << false << 16.0 << "Job" << kJob << qint64(0) << qint64(6) << qint64(5);
    QTest::newRow("po line") << "po line" << false << 15.0 << "PO" << kPO << kVendor << qint64(5)
                             << qint64(0);
    QTest::newRow("receipt") << "receipt" << false << 15.0 << "PO" << kPO << kVendor << qint64(5)
                             << qint64(0);
    QTest::newRow("new item from po line")
        << "new item from po line" << true << 5.0 << "PO" << kPO << kVendor << qint64(5) << qint64(0);
    QTest::newRow("new item from receipt")
        << "new item from receipt" << true << 5.0 << "PO" << kPO << kVendor << qint64(5) << qint64(0);
    QTest::newRow("new item from job")
        << "new item from job" << true << 12.0 << "Job" << kJob << qint64(0) << qint64(12) << qint64(5);
}

void TestStockMoves2::stockIn() {
    QFETCH(QString, path);
    QFETCH(bool, newItem);
    QFETCH(double, after);
    QFETCH(QString, type);
    QFETCH(qint64, number);
    QFETCH(qint64, vendor);
    QFETCH(qint64, quantity);
    QFETCH(qint64, unstockedAfter);
    const qint64 items = count(QStringLiteral("SELECT COUNT(*) FROM Items"));
    const StockMoveOutcome outcome = run(path);
    QVERIFY2(outcome.done(), qPrintable(StockMoveMessage(outcome)));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Items")), items + (newItem ? 1 : 0));
    if (newItem) {
        QVERIFY(outcome.itemId != m_bolt && outcome.itemId != m_washer);
        QVERIFY(outcome.entry);
        QCOMPARE(outcome.entry->id, outcome.itemId);
        QCOMPARE(outcome.entry->description, QStringLiteral("Hex Nut M8"));
        QCOMPARE(outcome.entry->flagged(), after < 10); // its minimum is 10
    } else {
        QCOMPARE(outcome.itemId, m_bolt);
    }
    QCOMPARE(onHand(outcome.itemId), after);
    QCOMPARE(outcome.onHand, qint64(after));
    QCOMPARE(onHand(m_washer), 50.0);
    QSqlQuery q = m_folder->exec(
        QStringLiteral("SELECT ItemID, Quantity, Employee, Date, Type, Number, Vendor FROM ItemReStock"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), outcome.itemId);
    QCOMPARE(q.value(1).toLongLong(), quantity);
    QCOMPARE(q.value(2).toLongLong(), kEmployee);
    QCOMPARE(q.value(3).toString().left(10), QStringLiteral("2026-03-10"));
    QCOMPARE(q.value(4).toString(), type);
    QCOMPARE(q.value(5).toLongLong(), number);
    QCOMPARE(q.value(6).toLongLong(), vendor);
    QVERIFY(!q.next());
    QCOMPARE(UnstockedQuantity(m_folder->db(), m_line).value(), unstockedAfter);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue")), 0);
}

void TestStockMoves2::issue_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<QString>("type");
    QTest::newRow("job") << int(IssueKind::Job) << kJob << "Job";
    QTest::newRow("sales") << int(IssueKind::Sales) << kCustomer << "Sales";
    QTest::newRow("overhead") << int(IssueKind::Overhead) << kOverhead << "Overhead";
}

void TestStockMoves2::issue() {
    QFETCH(int, kind);
    QFETCH(qint64, to);
    QFETCH(QString, type);
    const StockMoveOutcome outcome = IssueStock(m_folder->db(), issueOf(IssueKind(kind), to, 3));
    QVERIFY2(outcome.done(), qPrintable(StockMoveMessage(outcome)));
    QCOMPARE(outcome.onHand, 7);
    QVERIFY(outcome.flagged);
    QCOMPARE(onHand(m_bolt), 7.0);
    QSqlQuery q = m_folder->exec(
        QStringLiteral("SELECT ItemID, Quantity, Employee, Date, IssueTo, Type FROM ItemIssue"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), m_bolt);
    QCOMPARE(q.value(1).toLongLong(), 3);
    QCOMPARE(q.value(2).toLongLong(), kEmployee);
    QCOMPARE(q.value(3).toString().left(10), QStringLiteral("2026-03-10"));
    QCOMPARE(q.value(4).toLongLong(), to);
    QCOMPARE(q.value(5).toString(), type);
    QVERIFY(!q.next());
    // Without the fixed-cost box nothing reaches the job, and the row says so.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue WHERE FixedCostQty = 0")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobMiscCost")), 1);
    QCOMPARE(jobShopCost(), money("1.5417"));
}

void TestStockMoves2::refusals_data() {
    QTest::addColumn<QString>("move");
    QTest::addColumn<QString>("message");
    QTest::newRow("manual, employee") << "manual employee"
                                      << "Employee field cannot be blank.";
    QTest::newRow("manual, vendor") << "manual vendor"
                                    << "Vendor must be specified.";
    QTest::newRow("manual, date") << "manual date"
                                  << "Date must be specified.";
    QTest::newRow("manual, quantity") << "manual quantity"
                                      << "Quantity must be specified.";
    QTest::newRow("po line, employee") << "po employee"
                                       << "Please specify the stocking employee.";
    QTest::newRow("po line, date") << "po date"
                                   << "Please specify the stocking date.";
    QTest::newRow("po line, more than unstocked")
        << "po more"
        << "Only 5 received on this line has not been stocked yet; stock no more than that.";
    QTest::newRow("job, employee") << "job employee"
                                   << "Please specify the stocking employee.";
    QTest::newRow("job, date") << "job date"
                               << "Please specify the stocking date.";
    QTest::newRow("new item from po line, more than unstocked")
        << "new item po more"
        << "Only 5 received on this line has not been stocked yet; stock no more than that.";
    QTest::newRow("new item, folder gone") << "new item folder gone"
                                           << "The type or location of this item was deleted by another "
                                              "user; choose it again. Nothing was saved.";
    QTest::newRow("new item, root") << "new item root"
                                    << "Inventory Items cannot be assigned to the root type or location.";
    QTest::newRow("issue, employee") << "issue employee"
                                     << "Employee field cannot be blank.";
    QTest::newRow("issue, to") << "issue to"
                               << "Issue information must be specified.";
    QTest::newRow("issue, date") << "issue date"
                                 << "Date must be specified.";
    QTest::newRow("issue, quantity") << "issue quantity"
                                     << "Quantity must be specified.";
    QTest::newRow("issue, job gone")
        << "issue job gone"
        << "The job was deleted on another workstation meanwhile; nothing was written.";
    QTest::newRow("issue, above stock") << "issue above"
                                        << "Issue quantity cannot be larger than item inventory quantity.";
    // Beyond what the quantity boxes take: refused by the moves themselves, whoever calls.
    for (const char *move : {"manual most", "manual beyond", "po beyond", "job beyond", "issue beyond"})
        QTest::newRow(move) << move << "Quantity cannot be larger than 2147483647.";
}

void TestStockMoves2::refusals() {
    QFETCH(QString, move);
    QFETCH(QString, message);
    const QSqlDatabase db = m_folder->db();
    const QStringList before = snapshot();
    const std::map<QString, std::function<StockMoveOutcome()>> moves{
        {"manual employee",
         [&] {
             return StockInManual(db, {m_bolt, 0, kVendor, kDay, 4});
         }},
        {"manual vendor",
         [&] {
             return StockInManual(db, {m_bolt, kEmployee, 0, kDay, 4});
         }},
        {"manual date",
         [&] {
             return StockInManual(db, {m_bolt, kEmployee, kVendor, QDate(), 4});
         }},
        {"manual quantity",
         [&] {
             return StockInManual(db, {m_bolt, kEmployee, kVendor, kDay, 0});
         }},
        {"po employee", [&] { return StockInPOLine(db, m_bolt, m_line, 0, kDay, 5); }},
        {"po date", [&] { return StockInPOLine(db, m_bolt, m_line, kEmployee, QDate(), 5); }},
        {"po more", [&] { return StockInPOLine(db, m_bolt, m_line, kEmployee, kDay, 6); }},
        {"job employee", [&] { return StockInFromJob(db, m_bolt, kJob, 0, kDay, 5); }},
        {"job date", [&] { return StockInFromJob(db, m_bolt, kJob, kEmployee, QDate(), 5); }},
        {"new item po more", [&] { return NewItemFromPOLine(db, newItem(6), m_line, kEmployee, kDay); }},
        {"new item folder gone",
         [&] {
             NewStockItem item = newItem(4);
             item.type = 999999;
             return NewItemFromJob(db, item, kJob, kEmployee, kDay, NewItemFixedCost::AddIfMissing);
         }},
        {"new item root",
         [&] {
             NewStockItem item = newItem(4);
             item.location = 0;
             return NewItemFromJob(db, item, kJob, kEmployee, kDay, NewItemFixedCost::None);
         }},
        {"issue employee",
         [&] {
             StockIssue issue = issueOf(IssueKind::Sales, kCustomer, 3);
             issue.employee = 0;
             return IssueStock(db, issue);
         }},
        {"issue to", [&] { return IssueStock(db, issueOf(IssueKind::Sales, 0, 3)); }},
        {"issue date",
         [&] {
             StockIssue issue = issueOf(IssueKind::Sales, kCustomer, 3);
             issue.date = QDate();
             return IssueStock(db, issue);
         }},
        {"issue job gone", [&] { return IssueStock(db, issueOf(IssueKind::Job, 999999, 1, true)); }},
        {"issue quantity", [&] { return IssueStock(db, issueOf(IssueKind::Sales, kCustomer, 0)); }},
        {"issue above", [&] { return IssueStock(db, issueOf(IssueKind::Job, kJob, 11, true)); }},
        {"manual most",
         [&] {
             return StockInManual(db, {m_bolt, kEmployee, kVendor, kDay, std::numeric_limits<qint64>::max()});
         }},
        {"manual beyond",
         [&] {
             return StockInManual(db, {m_bolt, kEmployee, kVendor, kDay, kMostStockQuantity + 1});
         }},
        {"po beyond",
         [&] {
             return StockInPOLine(db, m_bolt, m_line, kEmployee, kDay, std::numeric_limits<qint64>::max());
         }},
        {"job beyond",
         [&] {
             return StockInFromJob(db, m_bolt, kJob, kEmployee, kDay, std::numeric_limits<qint64>::max());
         }},
        {"issue beyond",
         [&] {
             return IssueStock(db, issueOf(IssueKind::Sales, kCustomer, std::numeric_limits<qint64>::max()));
         }},
    };
    const StockMoveOutcome outcome = moves.at(move)();
    QVERIFY(!outcome.done());
    QCOMPARE(StockMoveMessage(outcome), message);
    QCOMPARE(snapshot(), before);
}

void TestStockMoves2::failureWritesNothing_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    QTest::newRow("manual") << "manual"
                            << "ItemReStock"
                            << "INSERT";
    QTest::newRow("job") << "job"
                         << "ItemReStock"
                         << "INSERT";
    QTest::newRow("po line") << "po line"
                             << "ItemReStock"
                             << "INSERT";
    QTest::newRow("po line, the marking") << "po line"
                                          << "POReceived"
                                          << "UPDATE";
    QTest::newRow("receipt") << "receipt"
                             << "Items"
                             << "UPDATE";
    QTest::newRow("new item from po line") << "new item from po line"
                                           << "ItemReStock"
                                           << "INSERT";
    QTest::newRow("new item from receipt") << "new item from receipt"
                                           << "Items"
                                           << "INSERT";
    QTest::newRow("new item from job") << "new item from job"
                                       << "ItemReStock"
                                       << "INSERT";
    QTest::newRow("issue") << "issue"
                           << "ItemIssue"
                           << "INSERT";
    QTest::newRow("issue, the fixed-cost line") << "issue with fixed cost"
                                                << "JobMiscCost"
                                                << "INSERT";
    QTest::newRow("issue, the job's cost") << "issue with fixed cost"
                                           << "Job"
                                           << "UPDATE";
    QTest::newRow("undo") << "undo"
                          << "Items"
                          << "UPDATE";
}

void TestStockMoves2::failureWritesNothing() {
    QFETCH(QString, path);
    QFETCH(QString, table);
    QFETCH(QString, event);
    // The issue an undo takes back goes through; only the undo meets the refusal.
    if (path == QLatin1String("undo"))
        QVERIFY(IssueStock(m_folder->db(), issueOf(IssueKind::Sales, kCustomer, 2)).done());
    const QStringList before = snapshot();
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), table, event, QStringLiteral("refused on purpose"), {}, &error),
             qPrintable(error));
    const StockMoveOutcome outcome = run(path);
    QCOMPARE(outcome.result, StockMoveResult::Failed);
    QVERIFY2(outcome.error.contains(QStringLiteral("refused on purpose")), qPrintable(outcome.error));
    QCOMPARE(snapshot(), before);
    // Nothing is left open: the same move goes through once the refusal is gone.
    QVERIFY2(AllowWrites(m_folder->db(), table, &error), qPrintable(error));
    QVERIFY(run(path).done());
}

void TestStockMoves2::issueNeverBelowZero() {
    StockMoveOutcome outcome = IssueStock(m_folder->db(), issueOf(IssueKind::Sales, kCustomer, 10));
    QVERIFY2(outcome.done(), qPrintable(StockMoveMessage(outcome)));
    QCOMPARE(onHand(m_bolt), 0.0);
    outcome = IssueStock(m_folder->db(), issueOf(IssueKind::Sales, kCustomer, 1));
    QCOMPARE(outcome.result, StockMoveResult::QuantityAboveStock);
    QCOMPARE(outcome.onHand, 0);
    QCOMPARE(onHand(m_bolt), 0.0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue")), 1);
}

void TestStockMoves2::issueOfAGoneItem() {
    m_folder->exec(QStringLiteral("DELETE FROM Items WHERE ID = ?"), {m_bolt});
    const QStringList before = snapshot();
    const StockMoveOutcome outcome = IssueStock(m_folder->db(), issueOf(IssueKind::Job, kJob, 1, true));
    QCOMPARE(outcome.result, StockMoveResult::ItemGone);
    QCOMPARE(StockMoveMessage(outcome),
             QStringLiteral(
                 "The inventory item was deleted on another workstation meanwhile; nothing was written."));
    QCOMPARE(snapshot(), before);
    QCOMPARE(StockInManual(m_folder->db(), {m_bolt, kEmployee, kVendor, kDay, 4}).result,
             StockMoveResult::ItemGone);
    QCOMPARE(snapshot(), before);
}

QList<QByteArray> TestStockMoves2::runChildren(const QList<QStringList> &arguments) {
    std::vector<std::unique_ptr<QProcess>> children;
    for (const QStringList &a : arguments) {
        children.push_back(std::make_unique<QProcess>());
        children.back()->start(QCoreApplication::applicationFilePath(),
                               QStringList{QStringLiteral("child"), m_folder->path()} + a);
    }
    QList<QByteArray> lines;
    for (const auto &child : children) {
        if (!child->waitForFinished(240000) || child->exitStatus() != QProcess::NormalExit ||
            child->exitCode() != 0) {
            qWarning() << child->readAllStandardError();
            return {};
        }
        for (const QByteArray &line : child->readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
    }
    return lines;
}

void TestStockMoves2::eightWorkstationsIssue() {
    const qint64 spares =
        m_folder->insert(QStringLiteral("INSERT INTO Items (Description, Units, Quantity, Type, Location) "
                                        "VALUES ('Spare', 'EA', 100, ?, ?)"),
                         {m_type, m_location}, QStringLiteral("ID"));
    QList<QStringList> arguments;
    for (int i = 0; i < 8; ++i)
        arguments << QStringList{QStringLiteral("issue"), QString::number(spares), QStringLiteral("20")};
    const QList<QByteArray> lines = runChildren(arguments);
    QCOMPARE(lines.size(), 8);
    qint64 done = 0, refused = 0;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> figures = line.split(' ');
        QCOMPARE(figures.size(), 2);
        done += figures[0].toLongLong();
        refused += figures[1].toLongLong();
    }
    QCOMPARE(done, 100);
    QCOMPARE(refused, 60);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue WHERE ItemID = ?"), {spares}), 100);
    QCOMPARE(onHand(spares), 0.0);
}

void TestStockMoves2::unstockedFigure() {
    QCOMPARE(UnstockedQuantity(m_folder->db(), m_line).value(), 5);
    m_folder->insert(
        QStringLiteral("INSERT INTO POReceived (ItemID, PONumber, QtyRecvd, StockInventory) VALUES (?, "
                       "57, 3, 0)"),
        {m_line}, QStringLiteral("ID"));
    QCOMPARE(UnstockedQuantity(m_folder->db(), m_line).value(), 8);
    const std::optional<QList<StockableLine>> lines = ReadStockableLines(m_folder->db(), kPO);
    QVERIFY(lines);
    QCOMPARE(lines->size(), 1);
    QCOMPARE(lines->at(0).lineId, m_line);
    QCOMPARE(lines->at(0).received, 12);
    QCOMPARE(lines->at(0).ordered, 20);
    QCOMPARE(lines->at(0).unstocked, 8);
    QCOMPARE(lines->at(0).unitPrice, money("0.35"));
    const std::optional<StockableLine> line = ReadStockableLine(m_folder->db(), m_line);
    QVERIFY(line);
    QCOMPARE(line->unstocked, 8);
    QCOMPARE(line->partNumber, QStringLiteral("HB-M8"));
    // Less than the figure is counted off the oldest unstocked receipts; the rest stays to stock.
    QVERIFY(StockInPOLine(m_folder->db(), m_bolt, m_line, kEmployee, kDay, 6).done());
    QCOMPARE(UnstockedQuantity(m_folder->db(), m_line).value(), 2);
    QCOMPARE(ReadStockableLine(m_folder->db(), m_line)->unstocked, 2);
    // The receipt stocked as it came in keeps no figure: all of it is in stock.
    QSqlQuery receipts =
        m_folder->exec(QStringLiteral("SELECT StockInventory, QtyStocked FROM POReceived ORDER BY ID"));
    QStringList stocked;
    while (receipts.next())
        stocked << QStringLiteral("%1 %2")
                       .arg(receipts.value(0).toInt())
                       .arg(receipts.value(1).isNull() ? QStringLiteral("-")
                                                       : QString::number(receipts.value(1).toDouble()));
    QCOMPARE(stocked, (QStringList{"1 -", "1 5", "1 1"}));
    QCOMPARE(onHand(m_bolt), 16.0);
    QCOMPARE(UnstockedQuantity(m_folder->db(), 999999).value(), 0);
    QString error;
    QVERIFY(!ReadStockableLine(m_folder->db(), 999999, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(StockInPOLine(m_folder->db(), m_bolt, 999999, kEmployee, kDay, 1).result,
             StockMoveResult::LineGone);
}

void TestStockMoves2::stockedOnceByTwoWorkstations() {
    const QStringList stock{QStringLiteral("stockline"), QString::number(m_bolt), QString::number(m_line),
                            QStringLiteral("5")};
    QList<QByteArray> lines = runChildren({stock, stock});
    QCOMPARE(lines.size(), 2);
    std::sort(lines.begin(), lines.end());
    QCOMPARE(lines[0], QByteArray::number(int(StockMoveResult::Done)));
    QCOMPARE(lines[1], QByteArray::number(int(StockMoveResult::QuantityAboveUnstocked)));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemReStock")), 1);
    QCOMPARE(onHand(m_bolt), 15.0);
}

void TestStockMoves2::receiptStockedOnce() {
    QVERIFY(StockReceiptInto(m_folder->db(), m_bolt, receivedLine()).done());
    const QStringList before = snapshot();
    QCOMPARE(StockReceiptInto(m_folder->db(), m_bolt, receivedLine()).result,
             StockMoveResult::ReceiptStocked);
    QCOMPARE(NewItemFromReceipt(m_folder->db(), newItem(5), receivedLine()).result,
             StockMoveResult::ReceiptStocked);
    QCOMPARE(snapshot(), before);
}

void TestStockMoves2::partOfAReceiptStocked_data() {
    QTest::addColumn<bool>("newItem");
    QTest::newRow("into an item") << false;
    QTest::newRow("a new item") << true;
}

// 15 received in one receipt: stocking 6 of them leaves 9 on the order to stock another time, and
// stocking those 9 settles the receipt.
void TestStockMoves2::partOfAReceiptStocked() {
    QFETCH(bool, newItem);
    const QSqlDatabase db = m_folder->db();
    const qint64 line = m_folder->insert(
        QStringLiteral("INSERT INTO POItem (PONumber, ItemNumber, Quantity, PartNumber, Description, "
                       "UnitPrice, ReceivedQuantity, UnitOfMeasure) VALUES (57, 2, 15, 'HN-M8', "
                       "'Hex Nut M8', 0.12, 15, 'EA')"),
        {}, QStringLiteral("ID"));
    const qint64 receipt = m_folder->insert(
        QStringLiteral("INSERT INTO POReceived (ItemID, PONumber, QtyRecvd, Date, EmpID) VALUES (?, 57, 15, "
                       "'2026-03-09', 12)"),
        {line}, QStringLiteral("ID"));
    const auto stock = [&](qint64 quantity) {
        return newItem ? NewItemFromPOLine(db, this->newItem(quantity), line, kEmployee, kDay)
                       : StockInPOLine(db, m_washer, line, kEmployee, kDay, quantity);
    };
    const auto listed = [&]() -> qint64 {
        const QList<StockableLine> lines = ReadStockableLines(db, kPO).value_or(QList<StockableLine>());
        for (const StockableLine &l : lines)
            if (l.lineId == line)
                return l.unstocked;
        return -1;
    };
    QCOMPARE(listed(), 15);
    StockMoveOutcome outcome = stock(6);
    QVERIFY2(outcome.done(), qPrintable(StockMoveMessage(outcome)));
    QCOMPARE(listed(), 9);
    QCOMPARE(UnstockedQuantity(db, line).value(), 9);
    // Stocked in part, the receipt may no longer be deleted.
    QCOMPARE(count(QStringLiteral("SELECT StockInventory FROM POReceived WHERE ID = ?"), {receipt}), 1);
    outcome = stock(10);
    QCOMPARE(
        StockMoveMessage(outcome),
        QStringLiteral("Only 9 received on this line has not been stocked yet; stock no more than that."));
    outcome = stock(9);
    QVERIFY2(outcome.done(), qPrintable(StockMoveMessage(outcome)));
    QCOMPARE(listed(), 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT QtyStocked FROM POReceived WHERE ID = ?"), {receipt})
                 .toDouble(),
             15.0);
    QCOMPARE(stock(1).unstocked, 0);
    QCOMPARE(count(QStringLiteral("SELECT SUM(Quantity) FROM ItemReStock")), 15);
    if (!newItem)
        QCOMPARE(onHand(m_washer), 65.0);
    // The bolts' line and its receipts are none of it.
    QCOMPARE(UnstockedQuantity(db, m_line).value(), 5);
}

void TestStockMoves2::itemsMatchingJob() {
    const QString item =
        QStringLiteral("INSERT INTO Items (Description, PartNumber, Units, Quantity, Type, Location) "
                       "VALUES (?, ?, 'EA', 0, ?, ?)");
    const qint64 byDescription = m_folder->insert(
        item, {QStringLiteral("BRACKET"), QStringLiteral("X-1"), m_type, m_location}, QStringLiteral("ID"));
    const qint64 byPart = m_folder->insert(
        item, {QStringLiteral("Angle"), QStringLiteral("br-1"), m_type, m_location}, QStringLiteral("ID"));
    QCOMPARE(ItemsMatchingJob(m_folder->db(), kJob).value(), (QList<qint64>{byDescription, byPart}));
    QCOMPARE(ItemsMatchingJob(m_folder->db(), 999999).value(), QList<qint64>());
}

void TestStockMoves2::newItemFromJobCopiesToFixedCost() {
    NewStockItem item = newItem(12);
    QVERIFY(
        NewItemFromJob(m_folder->db(), item, kJob, kEmployee, kDay, NewItemFixedCost::AddIfMissing).done());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM MiscItems WHERE Description = 'hex nut m8'")), 1);
    item.pricePer = money("0.15");
    QVERIFY(
        NewItemFromJob(m_folder->db(), item, kJob, kEmployee, kDay, NewItemFixedCost::AddIfMissing).done());
    QCOMPARE(Money::fromSql(m_folder->scalar(
                 QStringLiteral("SELECT UnitPrice FROM MiscItems WHERE Description = 'Hex Nut M8'"))),
             money("0.12"));
    QVERIFY(NewItemFromJob(m_folder->db(), item, kJob, kEmployee, kDay, NewItemFixedCost::Overwrite).done());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM MiscItems WHERE Description = 'Hex Nut M8'")), 1);
    QCOMPARE(Money::fromSql(m_folder->scalar(
                 QStringLiteral("SELECT UnitPrice FROM MiscItems WHERE Description = 'Hex Nut M8'"))),
             money("0.15"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Items WHERE Description = 'Hex Nut M8'")), 3);
}

void TestStockMoves2::fixedCost_data() {
    QTest::addColumn<bool>("existingLine");
    QTest::addColumn<int>("catalogue"); // 0: no MiscItems row, 1: ItemNo 40, 2: 40 and 35 (another case)
    QTest::addColumn<bool>("create");
    QTest::addColumn<qint64>("itemNo"); // -1: the row made now; 0: no line
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("shopCost");
    QTest::newRow("new line") << false << 1 << false << qint64(40) << 3.0 << "1.05"
                              << "1.6292";
    QTest::newRow("existing line, its own price") << true << 1 << false << qint64(40) << 5.0 << "2.00"
                                                  << "1.7083";
    QTest::newRow("not in the catalogue, OK") << false << 0 << true << qint64(-1) << 3.0 << "1.05"
                                              << "1.6292";
    QTest::newRow("not in the catalogue, Cancel") << false << 0 << false << qint64(0) << 0.0 << "0"
                                                  << "1.5417";
    QTest::newRow("description twice") << false << 2 << false << qint64(35) << 3.0 << "1.05"
                                       << "1.6292";
}

void TestStockMoves2::fixedCost() {
    QFETCH(bool, existingLine);
    QFETCH(int, catalogue);
    QFETCH(bool, create);
    QFETCH(qint64, itemNo);
    QFETCH(double, quantity);
    QFETCH(QString, cost);
    QFETCH(QString, shopCost);
    if (catalogue == 0)
        m_folder->exec(QStringLiteral("DELETE FROM MiscItems WHERE ItemNo = 40"));
    if (catalogue == 2)
        m_folder->exec(
            QStringLiteral("INSERT INTO MiscItems (ItemNo, Description, UnitOfMeasure, UnitPrice) VALUES "
                           "(35, 'HEX BOLT M8', 'EA', 0.5)"));
    if (existingLine)
        m_folder->exec(
            QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, UnitOfMeasure, UnitPrice, Quantity, "
                           "CostAmount) VALUES (2041, 40, 'EA', 0.4, 2, 0.8)"));
    QCOMPARE(FixedCostItemMissing(m_folder->db(), m_bolt).value(), catalogue == 0);
    QCOMPARE(FixedCostQuestion(),
             QStringLiteral(
                 "Inventory Item is not an Item in the Fixed Cost Table. Create a new Fixed Cost Item?"));
    StockIssue issue = issueOf(IssueKind::Job, kJob, 3, true);
    issue.createFixedCostItem = create;
    const StockMoveOutcome outcome = IssueStock(m_folder->db(), issue);
    QVERIFY2(outcome.done(), qPrintable(StockMoveMessage(outcome)));
    QCOMPARE(onHand(m_bolt), 7.0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue")), 1);
    // What the line got from the issue, kept with it.
    const QVariant charged = m_folder->scalar(QStringLiteral("SELECT FixedCostQty FROM ItemIssue"));
    QVERIFY(!charged.isNull());
    QCOMPARE(charged.toLongLong(), itemNo == 0 ? 0 : 3);
    if (itemNo == -1) {
        QSqlQuery q = m_folder->exec(QStringLiteral(
            "SELECT ItemNo, Description, UnitOfMeasure, UnitPrice FROM MiscItems WHERE ItemNo <> 30"));
        QVERIFY(q.next());
        itemNo = q.value(0).toLongLong();
        QCOMPARE(q.value(1).toString(), QStringLiteral("Hex Bolt M8"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("EA"));
        QCOMPARE(Money::fromSql(q.value(3)), money("0.35"));
        QVERIFY(!q.next());
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobMiscCost")), itemNo == 0 ? 1 : 2);
    if (itemNo != 0) {
        QSqlQuery q =
            m_folder->exec(QStringLiteral("SELECT Quantity, CostAmount, UnitOfMeasure FROM JobMiscCost "
                                          "WHERE JobNo = 2041 AND ItemNo = ?"),
                           {itemNo});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), quantity);
        QCOMPARE(Money::fromSql(q.value(1)), money(qPrintable(cost)));
        QCOMPARE(q.value(2).toString(), QStringLiteral("EA"));
    }
    QCOMPARE(jobShopCost(), money(qPrintable(shopCost)));
}

void TestStockMoves2::undoIssueAddsBack() {
    QVERIFY(IssueStock(m_folder->db(), issueOf(IssueKind::Sales, kCustomer, 3)).done());
    QCOMPARE(onHand(m_bolt), 7.0);
    ActivityUndo undo;
    undo.issues = {count(QStringLiteral("SELECT ID FROM ItemIssue"))};
    const StockMoveOutcome outcome = UndoItemActivity(m_folder->db(), m_bolt, undo);
    QVERIFY2(outcome.done(), qPrintable(outcome.error));
    QCOMPARE(outcome.undone, 1);
    QCOMPARE(outcome.onHand, 10);
    QVERIFY(!outcome.flagged);
    QCOMPARE(onHand(m_bolt), 10.0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue")), 0);
}

void TestStockMoves2::undoStockInNotBelowZero() {
    const QString restock =
        QStringLiteral("INSERT INTO ItemReStock (ItemID, Quantity, Employee, Date, Type, Number, "
                       "Vendor) VALUES (?, ?, 12, '2026-03-01', 'Manual', 0, 3)");
    const qint64 big = m_folder->insert(restock, {m_bolt, 25}, QStringLiteral("ID"));
    const qint64 small = m_folder->insert(restock, {m_bolt, 4}, QStringLiteral("ID"));
    ActivityUndo undo;
    undo.stockIns = {small};
    QVERIFY(UndoItemActivity(m_folder->db(), m_bolt, undo).done());
    QCOMPARE(onHand(m_bolt), 6.0);
    undo.stockIns = {big};
    const StockMoveOutcome outcome = UndoItemActivity(m_folder->db(), m_bolt, undo);
    QVERIFY(outcome.done());
    QCOMPARE(onHand(m_bolt), 0.0);
    QVERIFY(outcome.flagged);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemReStock")), 0);
}

void TestStockMoves2::undoCountsWholeUnits_data() {
    QTest::addColumn<bool>("issue");
    QTest::addColumn<double>("after");
    QTest::newRow("issue of 2.7") << true << 12.0;
    QTest::newRow("stock-in of 2.7") << false << 8.0;
}

void TestStockMoves2::undoCountsWholeUnits() {
    QFETCH(bool, issue);
    QFETCH(double, after);
    ActivityUndo undo;
    if (issue)
        undo.issues = {
            m_folder->insert(QStringLiteral("INSERT INTO ItemIssue (ItemID, Quantity, Employee, Date, "
                                            "IssueTo, Type) VALUES (?, 2.7, 12, '2026-03-01', 4, 'Sales')"),
                             {m_bolt}, QStringLiteral("ID"))};
    else
        undo.stockIns = {
            m_folder->insert(QStringLiteral("INSERT INTO ItemReStock (ItemID, Quantity, Employee, Date, "
                                            "Type, Number, Vendor) VALUES (?, 2.7, 12, '2026-03-01', "
                                            "'Manual', 0, 3)"),
                             {m_bolt}, QStringLiteral("ID"))};
    QVERIFY(UndoItemActivity(m_folder->db(), m_bolt, undo).done());
    QCOMPARE(onHand(m_bolt), after);
    QCOMPARE(WholeQuantity(2.7), 2);
    QCOMPARE(WholeQuantity(QVariant()), 0);
}

void TestStockMoves2::wholeQuantityNeverWraps() {
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    QCOMPARE(WholeQuantity(QVariant(most)), most);
    QCOMPARE(WholeQuantity(1e19), most);
    QCOMPARE(WholeQuantity(-1e19), std::numeric_limits<qint64>::min());
    QCOMPARE(WholeQuantity(-2.5), -3);
    // A shelf already holding more than 64 bits count, stocked once more, is reported full, not
    // below zero.
    m_folder->exec(QStringLiteral("UPDATE Items SET Quantity = 9.3e18 WHERE ID = ?"), {m_bolt});
    const StockMoveOutcome outcome =
        StockInManual(m_folder->db(), {m_bolt, kEmployee, kVendor, kDay, kMostStockQuantity});
    QVERIFY(outcome.done());
    QCOMPARE(outcome.onHand, most);
}

void TestStockMoves2::undoTouchesNoOtherItem() {
    m_folder->exec(QStringLiteral("UPDATE Items SET Quantity = -3 WHERE ID = ?"), {m_washer});
    const qint64 washerIssue = m_folder->insert(
        QStringLiteral(
            "INSERT INTO ItemIssue (ItemID, Quantity, Employee, Date, IssueTo, Type) VALUES (?, 1, 12, "
            "'2026-03-01', 4, 'Sales')"),
        {m_washer}, QStringLiteral("ID"));
    const qint64 boltStock = m_folder->insert(
        QStringLiteral(
            "INSERT INTO ItemReStock (ItemID, Quantity, Employee, Date, Type, Number, Vendor) VALUES (?, "
            "40, 12, '2026-03-01', 'Manual', 0, 3)"),
        {m_bolt}, QStringLiteral("ID"));
    ActivityUndo undo;
    undo.issues = {washerIssue}; // another item's row, from a window shown before: left alone
    undo.stockIns = {boltStock};
    const StockMoveOutcome outcome = UndoItemActivity(m_folder->db(), m_bolt, undo);
    QVERIFY(outcome.done());
    QCOMPARE(outcome.undone, 1);
    QCOMPARE(onHand(m_bolt), 0.0);
    QCOMPARE(onHand(m_washer), -3.0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue")), 1);
}

void TestStockMoves2::undoneElsewherePassedOver() {
    QVERIFY(IssueStock(m_folder->db(), issueOf(IssueKind::Sales, kCustomer, 3)).done());
    QVERIFY(StockInManual(m_folder->db(), {m_bolt, kEmployee, kVendor, kDay, 4}).done());
    ActivityUndo undo;
    undo.issues = {count(QStringLiteral("SELECT ID FROM ItemIssue"))};
    undo.stockIns = {count(QStringLiteral("SELECT ID FROM ItemReStock"))};
    QCOMPARE(UndoItemActivity(m_folder->db(), m_bolt, undo).undone, 2);
    QCOMPARE(onHand(m_bolt), 10.0);
    const StockMoveOutcome again = UndoItemActivity(m_folder->db(), m_bolt, undo);
    QVERIFY(again.done());
    QCOMPARE(again.undone, 0);
    QCOMPARE(onHand(m_bolt), 10.0);
    // Without "Update Item Quantity" the rows go and the stock stays.
    QVERIFY(IssueStock(m_folder->db(), issueOf(IssueKind::Sales, kCustomer, 3)).done());
    undo.issues = {count(QStringLiteral("SELECT ID FROM ItemIssue"))};
    undo.stockIns.clear();
    undo.updateQuantity = false;
    QCOMPARE(UndoItemActivity(m_folder->db(), m_bolt, undo).undone, 1);
    QCOMPARE(onHand(m_bolt), 7.0);
}

void TestStockMoves2::activityListsGoneEmployee() {
    QVERIFY(IssueStock(m_folder->db(), issueOf(IssueKind::Sales, kCustomer, 3)).done());
    StockIssue gone = issueOf(IssueKind::Overhead, kOverhead, 1);
    gone.employee = 99;
    gone.date = kDay.addDays(1);
    QVERIFY(IssueStock(m_folder->db(), gone).done());
    QVERIFY(StockInManual(m_folder->db(), {m_bolt, 98, kVendor, kDay, 4}).done());
    const std::optional<QList<ActivityRow>> issues = ReadItemIssues(m_folder->db(), m_bolt);
    QVERIFY(issues);
    QCOMPARE(issues->size(), 2);
    QCOMPARE(issues->at(0).employeeName, QStringLiteral("Ann Lee"));
    QCOMPARE(issues->at(0).type, QStringLiteral("Sales"));
    QCOMPARE(issues->at(0).number.toLongLong(), kCustomer);
    QCOMPARE(issues->at(0).date, kDay);
    QCOMPARE(issues->at(1).employee, 99);
    QCOMPARE(issues->at(1).employeeName, QString());
    QCOMPARE(issues->at(1).type, QStringLiteral("Overhead"));
    const std::optional<QList<ActivityRow>> stockIns = ReadItemStockIns(m_folder->db(), m_bolt);
    QVERIFY(stockIns);
    QCOMPARE(stockIns->size(), 1);
    QCOMPARE(stockIns->at(0).employee, 98);
    QCOMPARE(stockIns->at(0).vendor, kVendor);
    QCOMPARE(WholeQuantity(stockIns->at(0).quantity), 4);
    // The gone employee's row can be undone like any other.
    ActivityUndo undo;
    undo.issues = {issues->at(1).id};
    QCOMPARE(UndoItemActivity(m_folder->db(), m_bolt, undo).undone, 1);
}

void TestStockMoves2::undoUpdatesJob() {
    QVERIFY(IssueStock(m_folder->db(), issueOf(IssueKind::Job, kJob, 3, true)).done());
    const qint64 first = count(QStringLiteral("SELECT MAX(ID) FROM ItemIssue"));
    QVERIFY(IssueStock(m_folder->db(), issueOf(IssueKind::Job, kJob, 2, true)).done());
    const qint64 second = count(QStringLiteral("SELECT MAX(ID) FROM ItemIssue"));
    QCOMPARE(jobShopCost(), money("1.6875")); // (18.50 + 1.75) / 12
    ActivityUndo undo;
    undo.issues = {first};
    QVERIFY(UndoItemActivity(m_folder->db(), m_bolt, undo).done());
    const QString line = QStringLiteral("SELECT %1 FROM JobMiscCost WHERE JobNo = 2041 AND ItemNo = 40");
    QCOMPARE(m_folder->scalar(line.arg(QLatin1String("Quantity"))).toDouble(), 2.0);
    QCOMPARE(Money::fromSql(m_folder->scalar(line.arg(QLatin1String("CostAmount")))), money("0.70"));
    QCOMPARE(jobShopCost(), money("1.6"));
    // Never below 0 on the line.
    m_folder->exec(QStringLiteral("UPDATE JobMiscCost SET Quantity = 1 WHERE ItemNo = 40"));
    undo.issues = {second};
    QVERIFY(UndoItemActivity(m_folder->db(), m_bolt, undo).done());
    QCOMPARE(m_folder->scalar(line.arg(QLatin1String("Quantity"))).toDouble(), 0.0);
    QCOMPARE(Money::fromSql(m_folder->scalar(line.arg(QLatin1String("CostAmount")))), Money());
    QCOMPARE(jobShopCost(), money("1.5417"));
    QCOMPARE(onHand(m_bolt), 10.0);
    // Without "Update Job" the line stays.
    QVERIFY(IssueStock(m_folder->db(), issueOf(IssueKind::Job, kJob, 4, true)).done());
    undo.issues = {count(QStringLiteral("SELECT MAX(ID) FROM ItemIssue"))};
    undo.updateJob = false;
    QVERIFY(UndoItemActivity(m_folder->db(), m_bolt, undo).done());
    QCOMPARE(m_folder->scalar(line.arg(QLatin1String("Quantity"))).toDouble(), 4.0);
}

// Roll pins at 0.50 issued to a job of 10 pieces: 10 charged to its fixed costs, 4 not. Undoing
// each with "Update Job" takes off the line what that issue put on it, no more; an issue from before
// the charge was kept leaves the line as it is and is counted for the window to say.
void TestStockMoves2::undoTakesOffWhatTheIssueCharged() {
    const QSqlDatabase db = m_folder->db();
    const qint64 pins = m_folder->insert(
        QStringLiteral(
            "INSERT INTO Items (Description, PartNumber, Units, Quantity, PricePer, Type, Location) "
            "VALUES ('Roll Pin', 'RP-3', 'EA', 30, 0.5, ?, ?)"),
        {m_type, m_location}, QStringLiteral("ID"));
    m_folder->exec(QStringLiteral("INSERT INTO MiscItems (ItemNo, Description, UnitOfMeasure, UnitPrice) "
                                  "VALUES (55, 'Roll Pin', 'EA', 0.5)"));
    m_folder->exec(
        QStringLiteral("INSERT INTO Job (JobNo, CustID, PartNo, Description, Quantity, JobShopCost) "
                       "VALUES (4420, 4, 'SH-2', 'Shaft', 10, 0)"));
    const auto issue = [&](qint64 quantity, bool fixedCost) {
        StockIssue move = issueOf(IssueKind::Job, 4420, quantity, fixedCost);
        move.itemId = pins;
        const StockMoveOutcome outcome = IssueStock(db, move);
        return outcome.done() ? count(QStringLiteral("SELECT MAX(ID) FROM ItemIssue")) : 0;
    };
    const auto undo = [&](qint64 id) {
        ActivityUndo undo;
        undo.issues = {id};
        return UndoItemActivity(db, pins, undo);
    };
    const auto job = [&] {
        QSqlQuery q = m_folder->exec(QStringLiteral(
            "SELECT l.Quantity, l.CostAmount, j.JobShopCost FROM Job j LEFT JOIN JobMiscCost l ON l.JobNo = "
            "j.JobNo AND l.ItemNo = 55 WHERE j.JobNo = 4420"));
        if (!q.next())
            return QString();
        return QStringLiteral("%1 / %2 / %3")
            .arg(q.value(0).toDouble())
            .arg(Money::fromSql(q.value(1)).toString(), Money::fromSql(q.value(2)).toString());
    };
    const qint64 charged = issue(10, true);
    const qint64 uncharged = issue(4, false);
    QVERIFY(charged && uncharged);
    QCOMPARE(job(), QStringLiteral("10 / 5.00 / 0.50"));
    QCOMPARE(columnTexts(m_folder->exec(QStringLiteral("SELECT FixedCostQty FROM ItemIssue ORDER BY ID"))),
             (QStringList{"10", "0"}));

    StockMoveOutcome outcome = undo(uncharged);
    QVERIFY2(outcome.done(), qPrintable(outcome.error));
    QCOMPARE(outcome.chargesUnknown, 0);
    QCOMPARE(job(), QStringLiteral("10 / 5.00 / 0.50"));
    QCOMPARE(onHand(pins), 20.0);

    // An issue recorded before the charge was kept.
    const qint64 old = m_folder->insert(
        QStringLiteral(
            "INSERT INTO ItemIssue (ItemID, Quantity, Employee, Date, IssueTo, Type) VALUES (?, 2, "
            "12, '2026-03-01', 4420, 'Job')"),
        {pins}, QStringLiteral("ID"));
    outcome = undo(old);
    QVERIFY2(outcome.done(), qPrintable(outcome.error));
    QCOMPARE(outcome.undone, 1);
    QCOMPARE(outcome.chargesUnknown, 1);
    QCOMPARE(job(), QStringLiteral("10 / 5.00 / 0.50"));
    QCOMPARE(onHand(pins), 22.0);
    QCOMPARE(
        UnknownChargesMessage(1),
        QStringLiteral("One of the job issues removed was recorded before each issue kept what it charged "
                       "to its job's fixed costs, so that job's fixed-cost line was left as it was. "
                       "Correct it on the job if needed."));
    QCOMPARE(
        UnknownChargesMessage(3),
        QStringLiteral("3 of the job issues removed were recorded before each issue kept what it charged "
                       "to its job's fixed costs, so their jobs' fixed-cost lines were left as they "
                       "were. Correct them on the job if needed."));
    QCOMPARE(UnknownChargesMessage(0), QString());

    outcome = undo(charged);
    QVERIFY2(outcome.done(), qPrintable(outcome.error));
    QCOMPARE(outcome.chargesUnknown, 0);
    QCOMPARE(job(), QStringLiteral("0 / 0.00 / 0.00"));
    QCOMPARE(onHand(pins), 32.0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue WHERE ItemID = ?"), {pins}), 0);
}

void TestStockMoves2::boltDayScenario() {
    const QSqlDatabase db = m_folder->db();
    // (1) Stock from PO 57: of the receipts 7 (stocked at receiving) and 5, 5 are left to stock.
    QCOMPARE(UnstockedQuantity(db, m_line).value(), 5);
    StockMoveOutcome outcome = StockInPOLine(db, m_bolt, m_line, kEmployee, kDay, 5);
    QVERIFY2(outcome.done(), qPrintable(StockMoveMessage(outcome)));
    QSqlQuery q = m_folder->exec(QStringLiteral("SELECT Type, Number, Vendor, Quantity FROM ItemReStock"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("PO"));
    QCOMPARE(q.value(1).toLongLong(), kPO);
    QCOMPARE(q.value(2).toLongLong(), kVendor);
    QCOMPARE(q.value(3).toLongLong(), 5);
    QCOMPARE(onHand(m_bolt), 15.0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM POReceived WHERE StockInventory <> 0")), 2);
    QCOMPARE(UnstockedQuantity(db, m_line).value(), 0);
    outcome = StockInPOLine(db, m_bolt, m_line, kEmployee, kDay, 5);
    QCOMPARE(outcome.result, StockMoveResult::QuantityAboveUnstocked);
    QCOMPARE(outcome.unstocked, 0);
    QCOMPARE(onHand(m_bolt), 15.0);

    // (2) 3 to job 2041 with fixed cost, then 5 sold to customer 4.
    outcome = IssueStock(db, issueOf(IssueKind::Job, kJob, 3, true));
    QVERIFY2(outcome.done(), qPrintable(StockMoveMessage(outcome)));
    QCOMPARE(onHand(m_bolt), 12.0);
    const QString line = QStringLiteral("SELECT %1 FROM JobMiscCost WHERE JobNo = 2041 AND ItemNo = 40");
    QCOMPARE(m_folder->scalar(line.arg(QLatin1String("Quantity"))).toDouble(), 3.0);
    QCOMPARE(Money::fromSql(m_folder->scalar(line.arg(QLatin1String("UnitPrice")))), money("0.35"));
    QCOMPARE(Money::fromSql(m_folder->scalar(line.arg(QLatin1String("CostAmount")))), money("1.05"));
    QCOMPARE(jobShopCost(), money("1.6292"));
    const qint64 jobIssue = count(QStringLiteral("SELECT MAX(ID) FROM ItemIssue"));
    outcome = IssueStock(db, issueOf(IssueKind::Sales, kCustomer, 5));
    QVERIFY(outcome.done());
    QCOMPARE(outcome.onHand, 7);
    QVERIFY(outcome.flagged);
    const qint64 sale = count(QStringLiteral("SELECT MAX(ID) FROM ItemIssue"));
    outcome = IssueStock(db, issueOf(IssueKind::Sales, kCustomer, 8));
    QCOMPARE(StockMoveMessage(outcome),
             QStringLiteral("Issue quantity cannot be larger than item inventory quantity."));
    QCOMPARE(onHand(m_bolt), 7.0);

    // (3) Undo the sale, then the job issue with Update Job.
    ActivityUndo undo;
    undo.issues = {sale};
    QVERIFY(UndoItemActivity(db, m_bolt, undo).done());
    QCOMPARE(onHand(m_bolt), 12.0);
    undo.issues = {jobIssue};
    outcome = UndoItemActivity(db, m_bolt, undo);
    QVERIFY(outcome.done());
    QCOMPARE(onHand(m_bolt), 15.0);
    QVERIFY(!outcome.flagged);
    QCOMPARE(m_folder->scalar(line.arg(QLatin1String("Quantity"))).toDouble(), 0.0);
    QCOMPARE(jobShopCost(), money("1.5417"));
    QCOMPARE(onHand(m_washer), 50.0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Items")), 2);
}

namespace {
// Started again as "child <folder> issue <item> <times>" (issues 1 of the item that many times and
// prints how many went through and how many were refused) or "child <folder> stockline <item>
// <line> <quantity>" (stocks the line once and prints the result's number): another workstation.
int runChild(const QStringList &arguments) {
    SharedConnection connection;
    QString error;
    const QString name = QStringLiteral("workstation");
    if (!OpenProgramDatabase(arguments.at(2), name, &connection, &error)) {
        QTextStream(stderr) << error << Qt::endl;
        return 2;
    }
    int status = 0;
    if (arguments.at(3) == QLatin1String("issue")) {
        StockIssue issue;
        issue.itemId = arguments.at(4).toLongLong();
        issue.employee = kEmployee;
        issue.kind = IssueKind::Sales;
        issue.issueTo = kCustomer;
        issue.date = kDay;
        issue.quantity = 1;
        int done = 0, refused = 0;
        for (int i = 0; i < arguments.at(5).toInt() && status == 0; ++i) {
            const StockMoveOutcome outcome = IssueStock(connection.db, issue);
            if (outcome.done())
                ++done;
            else if (outcome.result == StockMoveResult::QuantityAboveStock)
                ++refused;
            else {
                QTextStream(stderr) << StockMoveMessage(outcome) << Qt::endl;
                status = 3;
            }
        }
        QTextStream(stdout) << done << ' ' << refused << Qt::endl;
    } else {
        const StockMoveOutcome outcome =
            StockInPOLine(connection.db, arguments.at(4).toLongLong(), arguments.at(5).toLongLong(),
                          kEmployee, kDay, arguments.at(6).toLongLong());
        if (outcome.result == StockMoveResult::Failed) {
            QTextStream(stderr) << outcome.error << Qt::endl;
            status = 3;
        }
        QTextStream(stdout) << int(outcome.result) << Qt::endl;
    }
    CloseProgramDatabase(&connection, name);
    return status;
}
} // namespace

int main(int argc, char *argv[]) {
    if (argc >= 3 && QByteArray(argv[1]) == "child") {
        QCoreApplication app(argc, argv);
        return runChild(app.arguments());
    }
    QCoreApplication app(argc, argv);
    TestStockMoves2 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stockmoves2.moc"
