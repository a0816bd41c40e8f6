// The item activity window: an item's issues and stock-ins listed with their companies, rows
// marked and undone on Save in one transaction (the stock put right, a job issue's fixed-cost line
// lowered), Cancel and a failed Save writing nothing, and the window opened from the browser.
#include "ChangeRecorder.h"
#include "CurrentUser.h"
#include "Globals.h"
#include "Grid.h"
#include "InventoryWindows.h"
#include "IssueActivityWindows.h"
#include "ItemListModel.h"
#include "MessageRecorder.h"
#include "StockedShop.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "TreeKeys.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmInventory.h"
#include "frmItemActivity.h"
#include "frmItemIssueInv.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

const QString kTitle = QStringLiteral("System Message");

QString frameTitle(const QWidget *window, const char *name) {
    return child<QGroupBox>(window, QLatin1String(name))->title();
}

// Selects the grid's rows holding those record IDs, as a user's ctrl-clicks do.
void selectRecords(Grid *grid, const QList<qint64> &ids) {
    grid->clearSelection();
    for (const qint64 id : ids) {
        const int row = grid->rowOfKey(id);
        QVERIFY(row >= 0);
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

} // namespace

class TestItemActivity : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lists();
    void captionsCountOne();
    void deleteWithNothingSelected();
    void undo_data();
    void undo();
    void updateJob_data();
    void updateJob();
    void cancelWritesNothing();
    void failedSaveWritesNothing();
    void openedFromTheBrowser();

private:
    std::unique_ptr<frmItemActivity> open(qint64 item);
    qint64 count(const QString &sql, const QVariantList &values = {}) const {
        return m_folder->scalar(sql, values).toLongLong();
    }
    double number(const QString &sql, const QVariantList &values = {}) const {
        return m_folder->scalar(sql, values).toDouble();
    }
    qint64 onHand(qint64 item) const {
        return count(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {item});
    }
    // charged: what the issue added to its job's fixed-cost line (Null: not known).
    qint64 issue(qint64 item, const char *type, qint64 to, double quantity, qint64 employee, const char *date,
                 const QVariant &charged = 0) {
        return m_folder->insert(
            QStringLiteral("INSERT INTO ItemIssue (ItemID, Quantity, Employee, Date, IssueTo, "
                           "Type, FixedCostQty) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {item, quantity, employee, QLatin1String(date), to, QLatin1String(type), charged},
            QStringLiteral("ID"));
    }
    qint64 stockIn(qint64 item, const char *type, qint64 number, double quantity, qint64 vendor,
                   const char *date) {
        return m_folder->insert(
            QStringLiteral("INSERT INTO ItemReStock (ItemID, Quantity, Employee, Date, Type, "
                           "Number, Vendor) VALUES (?, ?, 12, ?, ?, ?, ?)"),
            {item, quantity, QLatin1String(date), QLatin1String(type), number, vendor}, QStringLiteral("ID"));
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_type = 0, m_location = 0;
    qint64 m_bolt = 0;   // Hex Bolt M8: 10 on hand, flagged below 8
    qint64 m_washer = 0; // 50 on hand, activity of its own
    // The bolt's activity.
    qint64 m_jobIssue = 0;      // 3 to job 2041, by Ann, charged to its fixed costs
    qint64 m_saleIssue = 0;     // 5 to customer 4, by an employee no longer on file
    qint64 m_overheadIssue = 0; // 2.7 to operation 7, by Ann
    qint64 m_poStockIn = 0;     // 5 from PO 57 (vendor 3)
    qint64 m_manualStockIn = 0; // 4 by hand from vendor 3
    qint64 m_jobStockIn = 0;    // 1 from job 2041
};

void TestItemActivity::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    const StockedShop shop(*m_folder);
    m_type = shop.type;
    m_location = shop.location;
    m_bolt = shop.bolt;
    m_washer = shop.washer;
    m_folder->exec(QStringLiteral("INSERT INTO Customer (CustID, Company) VALUES (4, 'Baxter Tool')"));
    m_folder->exec(
        QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES (7, 'Cleanup', 'O')"));
    m_folder->exec(
        QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company) VALUES (57, 3, 'Acme'), "
                       "(61, 3, 'Acme Inc')"));
    // Job 2041: 12 pieces, the setup and the 3 bolts issued to it as fixed costs.
    m_folder->exec(
        QStringLiteral("INSERT INTO Job (JobNo, CustID, PartNo, Description, Quantity, JobShopCost, "
                       "Shipped) VALUES (2041, 4, 'BR-1', 'Bracket', 12, 1.6292, 0)"));
    m_folder->exec(QStringLiteral(
        "INSERT INTO JobMiscCost (JobNo, ItemNo, UnitOfMeasure, UnitPrice, Quantity, "
        "CostAmount) VALUES (2041, 30, 'EA', 18.5, 1, 18.5), (2041, 40, 'EA', 0.35, 3, 1.05)"));
    m_jobIssue = issue(m_bolt, "Job", 2041, 3, 12, "2026-03-02", 3);
    m_saleIssue = issue(m_bolt, "Sales", 4, 5, 99, "2026-03-03");
    m_overheadIssue = issue(m_bolt, "Overhead", 7, 2.7, 12, "2026-03-04");
    m_poStockIn = stockIn(m_bolt, "PO", 57, 5, 3, "2026-03-01");
    m_manualStockIn = stockIn(m_bolt, "Manual", 0, 4, 3, "2026-03-05");
    m_jobStockIn = stockIn(m_bolt, "Job", 2041, 1, 0, "2026-03-06");
    issue(m_washer, "Sales", 4, 1, 12, "2026-03-02");
}

void TestItemActivity::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char *name : {"frmInventory", "frmItemIssueInv", "frmItemActivity"})
        WindowCatalogue::instance().remove(QLatin1String(name));
    ClearCurrentUser();
    m_folder.reset();
}

std::unique_ptr<frmItemActivity> TestItemActivity::open(qint64 item) {
    InventorySelection selection;
    selection.treeClick = false;
    selection.rowKey = ItemRowKey(item);
    auto window = std::make_unique<frmItemActivity>(selection);
    if (!window->startUp())
        return nullptr;
    window->show();
    return window;
}

void TestItemActivity::lists() {
    MessageRecorder messages;
    ChangeRecorder changes;
    const auto window = open(m_bolt);
    QVERIFY(window);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(window->windowTitle(), QStringLiteral("Item Activity"));
    QCOMPARE(child<QLabel>(window.get(), QStringLiteral("lblItem"))->text(), QStringLiteral("Hex Bolt M8"));
    QCOMPARE(child<QLabel>(window.get(), QStringLiteral("Label13"))->text(), QStringLiteral("10 EA"));
    QCOMPARE(frameTitle(window.get(), "fraIssue"), QStringLiteral("3 Issue Records Found"));
    QCOMPARE(frameTitle(window.get(), "fraStock"), QStringLiteral("3 Stock Records Found"));
    QVERIFY(child<QCheckBox>(window.get(), QStringLiteral("chkQuantity"))->isChecked());
    QVERIFY(child<QCheckBox>(window.get(), QStringLiteral("chkFixed"))->isChecked());

    Grid *issues = window->issueGrid();
    QCOMPARE(gridColumn(issues, frmItemActivity::TypeCol), (QStringList{"Job", "Sales", "Overhead"}));
    QCOMPARE(gridColumn(issues, frmItemActivity::NumberCol), (QStringList{"2041", "4", "7"}));
    QCOMPARE(gridColumn(issues, frmItemActivity::CompanyCol),
             (QStringList{"Baxter Tool", "Baxter Tool", "Cleanup"}));
    // The sale's employee is no longer on file: listed, without a name.
    QCOMPARE(gridColumn(issues, frmItemActivity::EmployeeCol), (QStringList{"Ann Lee", "", "Ann Lee"}));
    QCOMPARE(issues->rowKey(1), m_saleIssue);
    QCOMPARE(issues->value(2, frmItemActivity::QuantityCol).toDouble(), 2.7);
    QVERIFY(issues->isColumnHidden(frmItemActivity::IdCol));
    QVERIFY(issues->isColumnHidden(frmItemActivity::ItemIdCol));

    Grid *stock = window->stockGrid();
    QCOMPARE(gridColumn(stock, frmItemActivity::TypeCol), (QStringList{"PO", "Manual", "Job"}));
    // A manual stock-in names no order; its company is the first order copy of its vendor.
    QCOMPARE(gridColumn(stock, frmItemActivity::NumberCol), (QStringList{"57", "", "2041"}));
    QCOMPARE(gridColumn(stock, frmItemActivity::CompanyCol), (QStringList{"Acme", "Acme", "Baxter Tool"}));
    QCOMPARE(stock->model()->headerData(frmItemActivity::NumberCol, Qt::Horizontal).toString(), QString());
}

void TestItemActivity::captionsCountOne() {
    MessageRecorder messages;
    ChangeRecorder changes;
    // A type in other letters than the coded value's names no company.
    stockIn(m_washer, "po", 57, 2, 3, "2026-03-07");
    const auto window = open(m_washer);
    QVERIFY(window);
    QCOMPARE(frameTitle(window.get(), "fraIssue"), QStringLiteral("1 Issue Record Found"));
    QCOMPARE(frameTitle(window.get(), "fraStock"), QStringLiteral("1 Stock Record Found"));
    QCOMPARE(gridColumn(window->issueGrid(), frmItemActivity::CompanyCol), QStringList{"Baxter Tool"});
    QCOMPARE(gridColumn(window->stockGrid(), frmItemActivity::CompanyCol), QStringList{""});
    m_folder->exec(QStringLiteral("DELETE FROM ItemReStock WHERE ItemID = ?"), {m_washer});
    const auto empty = open(m_washer);
    QVERIFY(empty);
    QCOMPARE(frameTitle(empty.get(), "fraStock"), QStringLiteral("0 Stock Records Found"));
}

void TestItemActivity::deleteWithNothingSelected() {
    MessageRecorder messages;
    ChangeRecorder changes;
    const auto window = open(m_bolt);
    QVERIFY(window);
    click(window.get(), "cmdDelete");
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("No Records Selected!")});
    QCOMPARE(messages.last().title, kTitle);
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    QVERIFY(window->markedIssues().isEmpty() && window->markedStockIns().isEmpty());

    // A selection in one grid marks that grid's rows only; they leave the grid.
    selectRecords(window->stockGrid(), {m_manualStockIn});
    click(window.get(), "cmdDelete");
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(window->markedStockIns(), QList<qint64>{m_manualStockIn});
    QVERIFY(window->markedIssues().isEmpty());
    QVERIFY(window->stockGrid()->isRowHidden(window->stockGrid()->rowOfKey(m_manualStockIn)));
    // Marked rows are not marked twice, and the database is untouched until Save.
    click(window.get(), "cmdDelete");
    QCOMPARE(messages.shown().size(), 2);
    QCOMPARE(window->markedStockIns().size(), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemReStock")), 3);
}

void TestItemActivity::undo_data() {
    QTest::addColumn<QString>("issues");   // of "job", "sale", "overhead"
    QTest::addColumn<QString>("stockIns"); // of "po", "manual", "job"
    QTest::addColumn<bool>("updateQuantity");
    QTest::addColumn<qint64>("before"); // the bolt's stock when Save runs
    QTest::addColumn<qint64>("after");
    QTest::newRow("an issue") << "sale"
                              << "" << true << qint64(10) << qint64(15);
    QTest::newRow("2.7 counts 2") << "overhead"
                                  << "" << true << qint64(10) << qint64(12);
    QTest::newRow("a stock-in") << ""
                                << "po" << true << qint64(10) << qint64(5);
    QTest::newRow("a stock-in above the stock") << ""
                                                << "po" << true << qint64(3) << qint64(0);
    QTest::newRow("both kinds") << "sale overhead"
                                << "manual job" << true << qint64(10) << qint64(12);
    QTest::newRow("stock left alone") << "sale"
                                      << "po" << false << qint64(10) << qint64(10);
    QTest::newRow("nothing marked") << ""
                                    << "" << true << qint64(10) << qint64(10);
}

void TestItemActivity::undo() {
    QFETCH(QString, issues);
    QFETCH(QString, stockIns);
    QFETCH(bool, updateQuantity);
    QFETCH(qint64, before);
    QFETCH(qint64, after);
    m_folder->exec(QStringLiteral("UPDATE Items SET Quantity = ? WHERE ID = ?"), {before, m_bolt});
    const QHash<QString, qint64> ids = {{"job", m_jobIssue},           {"sale", m_saleIssue},
                                        {"overhead", m_overheadIssue}, {"po", m_poStockIn},
                                        {"manual", m_manualStockIn},   {"stockjob", m_jobStockIn}};
    QList<qint64> issueIds, stockIds;
    for (const QString &name : issues.split(u' ', Qt::SkipEmptyParts))
        issueIds << ids.value(name);
    for (const QString &name : stockIns.split(u' ', Qt::SkipEmptyParts))
        stockIds << ids.value(name == u"job" ? QStringLiteral("stockjob") : name);

    MessageRecorder messages;
    ChangeRecorder changes;
    const auto window = open(m_bolt);
    QVERIFY(window);
    child<QCheckBox>(window.get(), QStringLiteral("chkQuantity"))->setChecked(updateQuantity);
    selectRecords(window->issueGrid(), issueIds);
    selectRecords(window->stockGrid(), stockIds);
    if (!issueIds.isEmpty() || !stockIds.isEmpty())
        click(window.get(), "cmdDelete");
    click(window.get(), "cmdSave");
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QVERIFY(!window->isVisible());

    QCOMPARE(onHand(m_bolt), after);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue WHERE ItemID = ?"), {m_bolt}),
             3 - issueIds.size());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemReStock WHERE ItemID = ?"), {m_bolt}),
             3 - stockIds.size());
    for (const qint64 id : issueIds)
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue WHERE ID = ?"), {id}), 0);
    // The other item keeps its stock and its records.
    QCOMPARE(onHand(m_washer), 50);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue WHERE ItemID = ?"), {m_washer}), 1);
    // The windows are told of the item's new stock (and its flag) where its stock was put right.
    const bool undone = !issueIds.isEmpty() || !stockIds.isEmpty();
    QCOMPARE(changes.keys(QStringLiteral("Items")),
             updateQuantity && undone ? QList<qint64>{m_bolt} : QList<qint64>{});
    QCOMPARE(ReadItemEntry(MainDatabase(), m_bolt)->flagged(), after < 8);
}

void TestItemActivity::updateJob_data() {
    QTest::addColumn<bool>("updateJob");
    QTest::addColumn<QVariant>("charged"); // what the issue recorded it added to the line
    QTest::addColumn<double>("lineQuantity");
    QTest::addColumn<double>("lineCost");
    QTest::addColumn<double>("jobShopCost");
    QTest::addColumn<QString>("message");
    const QString unknown = QStringLiteral(
        "One of the job issues removed was recorded before each issue kept what it charged to its job's "
        "fixed costs, so that job's fixed-cost line was left as it was. Correct it on the job if needed.");
    QTest::newRow("Update Job") << true << QVariant(3) << 0.0 << 0.0 << 1.5417 << QString();
    QTest::newRow("job left alone") << false << QVariant(3) << 3.0 << 1.05 << 1.6292 << QString();
    QTest::newRow("issue never charged") << true << QVariant(0) << 3.0 << 1.05 << 1.6292 << QString();
    QTest::newRow("charge not known") << true << QVariant() << 3.0 << 1.05 << 1.6292 << unknown;
    QTest::newRow("charge not known, job left alone")
        << false << QVariant() << 3.0 << 1.05 << 1.6292 << QString();
}

void TestItemActivity::updateJob() {
    QFETCH(bool, updateJob);
    QFETCH(QVariant, charged);
    QFETCH(double, lineQuantity);
    QFETCH(double, lineCost);
    QFETCH(double, jobShopCost);
    QFETCH(QString, message);
    m_folder->exec(QStringLiteral("UPDATE ItemIssue SET FixedCostQty = ? WHERE ID = ?"),
                   {charged, m_jobIssue});
    MessageRecorder messages;
    ChangeRecorder changes;
    const auto window = open(m_bolt);
    QVERIFY(window);
    child<QCheckBox>(window.get(), QStringLiteral("chkFixed"))->setChecked(updateJob);
    selectRecords(window->issueGrid(), {m_jobIssue});
    click(window.get(), "cmdDelete");
    QVERIFY(window->cmdSave_Click());
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(messages.shown().first().title, kTitle);
    QVERIFY(window->isHidden());
    QCOMPARE(onHand(m_bolt), 13);
    QCOMPARE(number(QStringLiteral("SELECT Quantity FROM JobMiscCost WHERE JobNo = 2041 AND ItemNo = 40")),
             lineQuantity);
    QCOMPARE(number(QStringLiteral("SELECT CostAmount FROM JobMiscCost WHERE JobNo = 2041 AND ItemNo = 40")),
             lineCost);
    QCOMPARE(number(QStringLiteral("SELECT Quantity FROM JobMiscCost WHERE JobNo = 2041 AND ItemNo = 30")),
             1.0);
    QCOMPARE(number(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = 2041")), jobShopCost);
}

void TestItemActivity::cancelWritesNothing() {
    MessageRecorder messages;
    ChangeRecorder changes;
    const auto window = open(m_bolt);
    QVERIFY(window);
    selectRecords(window->issueGrid(), {m_saleIssue, m_jobIssue});
    selectRecords(window->stockGrid(), {m_poStockIn});
    click(window.get(), "cmdDelete");
    QCOMPARE(window->markedIssues().size(), 2);
    click(window.get(), "cmdCancel");
    QVERIFY(!window->isVisible());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue")), 4);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemReStock")), 3);
    QCOMPARE(onHand(m_bolt), 10);
    QCOMPARE(number(QStringLiteral("SELECT Quantity FROM JobMiscCost WHERE JobNo = 2041 AND ItemNo = 40")),
             3.0);
    QVERIFY(changes.lines.isEmpty());
}

void TestItemActivity::failedSaveWritesNothing() {
    QString error;
    // The stock-ins' delete runs after the issues' deletes and corrections.
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("ItemReStock"), QStringLiteral("DELETE"),
                          QStringLiteral("refused on purpose"), {}, &error),
             qPrintable(error));
    MessageRecorder messages;
    ChangeRecorder changes;
    const auto window = open(m_bolt);
    QVERIFY(window);
    selectRecords(window->issueGrid(), {m_jobIssue, m_saleIssue});
    selectRecords(window->stockGrid(), {m_poStockIn});
    click(window.get(), "cmdDelete");
    QVERIFY(!window->cmdSave_Click());
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.texts().first().startsWith(
        QStringLiteral("The activity could not be saved; nothing was changed.")));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    // Nothing of it written; the window stays with its marks for another try.
    QVERIFY(window->isVisible());
    QCOMPARE(window->markedIssues().size(), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue")), 4);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemReStock")), 3);
    QCOMPARE(onHand(m_bolt), 10);
    QCOMPARE(number(QStringLiteral("SELECT Quantity FROM JobMiscCost WHERE JobNo = 2041 AND ItemNo = 40")),
             3.0);
    QCOMPARE(number(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = 2041")), 1.6292);
    QVERIFY(changes.lines.isEmpty());

    // Once the database takes it, the same marks are saved.
    QVERIFY2(AllowWrites(m_folder->db(), QStringLiteral("ItemReStock"), &error), qPrintable(error));
    QVERIFY(window->cmdSave_Click());
    QCOMPARE(onHand(m_bolt), 13); // +3 +5 -5
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue")), 2);
}

void TestItemActivity::openedFromTheBrowser() {
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    RegisterInventoryWindows(WindowCatalogue::instance());
    RegisterIssueActivityWindows(WindowCatalogue::instance());
    for (const char *name : {"frmItemIssueInv", "frmItemActivity"}) {
        const auto entry = WindowCatalogue::instance().entry(QLatin1String(name));
        QVERIFY(entry);
        QCOMPARE(entry->right, QStringLiteral("mnuInventory"));
        QVERIFY(entry->menuItem.isEmpty());
    }
    QVERIFY(WindowCatalogue::instance().entry(QStringLiteral("frmItemActivity"))->create);
    QVERIFY(WindowCatalogue::instance().entry(QStringLiteral("frmItemIssueInv"))->run);

    MessageRecorder messages;
    // Without the browser there is no item to show.
    QVERIFY(!OpenWindow(QStringLiteral("frmItemActivity")));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Please select an item.")});
    messages.clear();

    auto *inventory = OpenWindow<frmInventory>(QStringLiteral("frmInventory"));
    QVERIFY(inventory);
    inventory->expandToNode(m_type);
    inventory->ListSelected(FolderNodeKey(m_type));
    QVERIFY(inventory->selectRow(ItemRowKey(m_bolt)));
    inventory->treeClick = false;
    child<QPushButton>(inventory, QStringLiteral("cmdActivity"))->click();
    auto *activity = WindowRegistry::instance().find<frmItemActivity>(QStringLiteral("frmItemActivity"));
    QVERIFY(activity);
    QCOMPARE(activity->itemId(), m_bolt);

    // Asked for again with another item selected: the open window comes forward with its own item.
    QVERIFY(inventory->selectRow(ItemRowKey(m_washer)));
    child<QPushButton>(inventory, QStringLiteral("cmdActivity"))->click();
    QCOMPARE(WindowRegistry::instance().find<frmItemActivity>(QStringLiteral("frmItemActivity")), activity);
    QCOMPARE(activity->itemId(), m_bolt);
    QVERIFY(messages.shown().isEmpty());

    // Its Save updates the browser's row of its item.
    selectRecords(activity->issueGrid(), {m_saleIssue});
    activity->cmdDelete_Click();
    QVERIFY(activity->cmdSave_Click());
    QCOMPARE(onHand(m_bolt), 15);
    const ItemEntry *row = inventory->listModel()->item(inventory->listModel()->rowOfKey(ItemRowKey(m_bolt)));
    QVERIFY(row);
    QCOMPARE(row->quantity.toLongLong(), 15);

    // The issue dialog takes the browser's selected item.
    whenShown<frmItemIssueInv>(QStringLiteral("frmItemIssueInv"), [&](frmItemIssueInv *shown) {
        QCOMPARE(shown->itemId(), m_washer);
        QCOMPARE(child<QLabel>(shown, QStringLiteral("lblItem"))->text(), QStringLiteral("Washer"));
        click(shown, "cmdCancel");
    });
    child<QPushButton>(inventory, QStringLiteral("cmdIssue"))->click();
    QVERIFY(messages.shown().isEmpty());
}

QTEST_MAIN(TestItemActivity)
#include "tst_itemactivity.moc"
