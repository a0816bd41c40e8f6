// The flagged-items window: which items it lists, its caption, Goto and the double-click through
// the inventory window, Order Selected with what is missing proposed, the report, and the whole
// way from the inventory window to an order and the purchase-order window.

#include "CurrentUser.h"
#include "Grid.h"
#include "InventoryWindows.h"
#include "ItemOrderRules.h"
#include "MessageRecorder.h"
#include "OrderFlaggedWindows.h"
#include "OrderShop.h"
#include "PurchaseOrderRules.h"
#include "PurchasingWindows.h"
#include "ReportPreviewWindow.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "TestWindows.h"
#include "TreeKeys.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmInventory.h"
#include "frmItemFlagged.h"
#include "frmItemOrder.h"
#include "frmPO.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString kFlagged = QStringLiteral("frmItemFlagged");
const QString kInventory = QStringLiteral("frmInventory");

QString caption(const frmItemFlagged *window) {
    return child<QGroupBox>(window, QStringLiteral("Frame1"))->title();
}

} // namespace

class TestItemFlagged : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void whichItemsAreListed();
    void captions_data();
    void captions();
    void emptyListDoesNothing();
    void gotoInEachView_data();
    void gotoInEachView();
    void gotoOpensTheInventoryWindow();
    void doubleClickGoesToTheRow();
    void deletedItem_data();
    void deletedItem();
    void orderProposesTheShortfall();
    void orderNeedsDescriptionAndPartNumber();
    void reportPreviews();
    void fromFlaggedToOrders();

private:
    frmItemFlagged *openFlagged();
    frmInventory *openInventory();

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<OrderShop> m_shop;
};

void TestItemFlagged::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<OrderShop>(*m_folder);
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    RegisterInventoryWindows(WindowCatalogue::instance());
    RegisterOrderFlaggedWindows(WindowCatalogue::instance());
    RegisterPurchasingWindows(WindowCatalogue::instance());
}

void TestItemFlagged::cleanup() {
    if (auto *po = WindowRegistry::instance().find<frmPO>(QStringLiteral("frmPO"));
        po && po->mode() != FormMode::Browse)
        po->setMode(FormMode::Browse);
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QString &name : WindowCatalogue::instance().names())
        WindowCatalogue::instance().remove(name);
    ClearCurrentUser();
    m_shop.reset();
    m_folder.reset();
}

frmItemFlagged *TestItemFlagged::openFlagged() {
    return OpenWindow<frmItemFlagged>(kFlagged);
}

frmInventory *TestItemFlagged::openInventory() {
    return OpenWindow<frmInventory>(kInventory);
}

void TestItemFlagged::whichItemsAreListed() {
    m_shop->item(*m_folder, QStringLiteral("At Flag"), QStringLiteral("AF"), 5, 5);
    const qint64 shortNut = m_shop->item(*m_folder, QStringLiteral("Short Nut"), QStringLiteral("SN"), 4, 5);
    m_shop->item(*m_folder, QStringLiteral("Null Quantity"), QStringLiteral("NQ"), QVariant(), 5);
    m_shop->item(*m_folder, QStringLiteral("Null Flag"), QStringLiteral("NF"), 3, QVariant());
    m_shop->item(*m_folder, QStringLiteral("Homeless"), QStringLiteral("HL"), 1, 5, 999999);
    auto *window = openFlagged();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Flagged Items"));
    Grid *grid = window->grid();
    QCOMPARE(gridColumn(grid, 0), (QStringList{"Hex Bolt M8", "Short Nut"}));
    QCOMPARE(caption(window), QStringLiteral("2 Items Found"));
    QStringList headers;
    for (int c = 0; c < grid->columnCount(); ++c)
        headers << grid->column(c).caption;
    QCOMPARE(headers, (QStringList{"Description", "Part Number", "Manufacturer", "Location", "Type",
                                   "Quantity", "Flag"}));
    QCOMPARE(grid->text(0, 1), QStringLiteral("HB-M8"));
    QCOMPARE(grid->text(0, 3), QStringLiteral("Shelf A"));
    QCOMPARE(grid->text(0, 4), QStringLiteral("Fasteners"));
    QCOMPARE(grid->text(0, 5), QStringLiteral("7"));
    QCOMPARE(grid->text(0, 6), QStringLiteral("8"));
    QCOMPARE(grid->rowKey(1), shortNut);
    QCOMPARE(Shortfall(grid->value(1, 6), grid->value(1, 5)), 1);
    QVERIFY(!grid->isCellEditable(0, 0));
}

void TestItemFlagged::captions_data() {
    QTest::addColumn<int>("extra"); // short items added beside Hex Bolt M8; -1: none at all
    QTest::addColumn<QString>("caption");
    QTest::newRow("one") << 0 << "1 Item Found";
    QTest::newRow("none") << -1 << "0 Items Found";
    QTest::newRow("three") << 2 << "3 Items Found";
}

void TestItemFlagged::captions() {
    QFETCH(int, extra);
    QFETCH(QString, caption);
    if (extra < 0)
        m_folder->exec(QStringLiteral("DELETE FROM Items"));
    for (int i = 0; i < extra; ++i)
        m_shop->item(*m_folder, QStringLiteral("Short %1").arg(i), QStringLiteral("S%1").arg(i), 0, 2);
    auto *window = openFlagged();
    QVERIFY(window);
    QCOMPARE(::caption(window), caption);
}

void TestItemFlagged::emptyListDoesNothing() {
    m_folder->exec(QStringLiteral("DELETE FROM Items"));
    auto *window = openFlagged();
    QVERIFY(window);
    MessageRecorder messages;
    click(window, "cmdGoto");
    click(window, "cmdOrder");
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(!WindowRegistry::instance().isOpen(kInventory));
    QVERIFY(WindowRegistry::instance().isOpen(kFlagged));
}

void TestItemFlagged::gotoInEachView_data() {
    QTest::addColumn<bool>("locations");
    QTest::newRow("type view") << false;
    QTest::newRow("location view") << true;
}

void TestItemFlagged::gotoInEachView() {
    QFETCH(bool, locations);
    // A folder under a folder, so that the item's is not shown until it is opened.
    const qint64 sub =
        m_folder->insert(QStringLiteral("INSERT INTO %1 (Description, Parent) VALUES ('Deep', ?)")
                             .arg(locations ? QStringLiteral("ItemLocations") : QStringLiteral("ItemTypes")),
                         {locations ? m_shop->location : m_shop->type}, QStringLiteral("ID"));
    m_folder->exec(QStringLiteral("UPDATE Items SET %1 = ?").arg(locations ? "Location" : "Type"), {sub});
    auto *inventory = openInventory();
    QVERIFY(inventory);
    if (locations)
        inventory->Toolbar1_ButtonMenuClick(2);
    auto *window = openFlagged();
    QVERIFY(window);
    MessageRecorder messages;
    click(window, "cmdGoto");
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(inventory->selectedNodeKey(), FolderNodeKey(sub));
    QCOMPARE(inventory->selectedRowKey(), ItemRowKey(m_shop->hexBolt));
    QVERIFY(WindowRegistry::instance().isOpen(kFlagged));
}

void TestItemFlagged::gotoOpensTheInventoryWindow() {
    auto *window = openFlagged();
    QVERIFY(window);
    QVERIFY(!WindowRegistry::instance().isOpen(kInventory));
    click(window, "cmdGoto");
    auto *inventory = WindowRegistry::instance().find<frmInventory>(kInventory);
    QVERIFY(inventory);
    QCOMPARE(inventory->selectedRowKey(), ItemRowKey(m_shop->hexBolt));
}

void TestItemFlagged::doubleClickGoesToTheRow() {
    const qint64 shortNut = m_shop->item(*m_folder, QStringLiteral("Short Nut"), QStringLiteral("SN"), 4, 5);
    auto *inventory = openInventory();
    auto *window = openFlagged();
    QVERIFY(inventory && window);
    window->vaSpread1_DblClick(window->grid()->model()->index(1, 2));
    QCOMPARE(inventory->selectedRowKey(), ItemRowKey(shortNut));
    // Not a cell: nothing moves.
    window->vaSpread1_DblClick(QModelIndex());
    QCOMPARE(inventory->selectedRowKey(), ItemRowKey(shortNut));
}

void TestItemFlagged::deletedItem_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("goto") << "cmdGoto";
    QTest::newRow("order") << "cmdOrder";
}

void TestItemFlagged::deletedItem() {
    QFETCH(QString, button);
    auto *inventory = openInventory();
    auto *window = openFlagged();
    QVERIFY(inventory && window);
    const QString nodeBefore = inventory->selectedNodeKey();
    m_folder->exec(QStringLiteral("DELETE FROM Items WHERE ID = ?"), {m_shop->hexBolt});
    MessageRecorder messages;
    child<QPushButton>(window, button)->click();
    QCOMPARE(
        messages.texts(),
        QStringList{"Hex Bolt M8 was deleted since this list was read. Close the list and open it again."});
    QCOMPARE(inventory->selectedNodeKey(), nodeBefore);
    QCOMPARE(inventory->selectedRowKey(), QString());
    QVERIFY(WindowRegistry::instance().isOpen(kFlagged));
    QCOMPARE(caption(window), QStringLiteral("1 Item Found"));
}

void TestItemFlagged::orderProposesTheShortfall() {
    m_shop->item(*m_folder, QStringLiteral("Short Nut"), QStringLiteral("SN"), 4, 5);
    auto *window = openFlagged();
    QVERIFY(window);
    window->grid()->setCurrentCell(1, 0);
    const qint64 shortNut = window->grid()->rowKey(1);
    QStringList seen;
    whenShown<frmItemOrder>(QStringLiteral("frmItemOrder"), [&seen](frmItemOrder *dialog) {
        seen << child<QLineEdit>(dialog, QStringLiteral("txtQuantity"))->text()
             << child<QLineEdit>(dialog, QStringLiteral("txtQuantity2"))->text();
        // The flagged window closes only after the dialog has.
        seen << (WindowRegistry::instance().isOpen(kFlagged) ? QStringLiteral("open")
                                                             : QStringLiteral("closed"));
        click(dialog, "cmdCancel");
    });
    click(window, "cmdOrder");
    QCOMPARE(seen, (QStringList{"1", "1", "open"}));
    QVERIFY(!WindowRegistry::instance().isOpen(kFlagged));
    auto *inventory = WindowRegistry::instance().find<frmInventory>(kInventory);
    QVERIFY(inventory);
    QCOMPARE(inventory->selectedRowKey(), ItemRowKey(shortNut));
}

void TestItemFlagged::orderNeedsDescriptionAndPartNumber() {
    m_folder->exec(QStringLiteral("UPDATE Items SET PartNumber = ''"));
    auto *window = openFlagged();
    QVERIFY(window);
    MessageRecorder messages;
    click(window, "cmdOrder");
    QCOMPARE(messages.texts(),
             QStringList{"An Item must have both a description and a part number to be ordered."});
    QCOMPARE(messages.last().icon, QMessageBox::Information);
    QCOMPARE(messages.last().title, QStringLiteral("System Message"));
    QVERIFY(WindowRegistry::instance().isOpen(kFlagged));
    QVERIFY(!WindowRegistry::instance().isOpen(kInventory));
}

void TestItemFlagged::reportPreviews() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("InventoryItemFlagged.rpt")));
    m_shop->item(*m_folder, QStringLiteral("At Flag"), QStringLiteral("AF"), 5, 5);
    auto *window = openFlagged();
    QVERIFY(window);
    click(window, "cmdReport");
    QCOMPARE(window->crpMain.LastErrorNumber, 0);
    QCOMPARE(window->crpMain.WindowTitle, QStringLiteral("Query Results"));
    QVERIFY(window->crpMain.SelectionFormula.isEmpty());
    QVERIFY(window->crpMain.previewWindow());
    const QString text = window->crpMain.previewWindow()->report().plainText();
    QVERIFY(text.contains(QStringLiteral("Hex Bolt M8")));
    QVERIFY(!text.contains(QStringLiteral("At Flag")));
    window->crpMain.previewWindow()->close();
}

// From the inventory window's Report Flagged to a line on order 57 and a new order, with the
// purchase-order window open beside them.
void TestItemFlagged::fromFlaggedToOrders() {
    auto *po = OpenWindow<frmPO>(QStringLiteral("frmPO"));
    QVERIFY(po);
    QCOMPARE(po->mode(), FormMode::Browse);
    auto *inventory = openInventory();
    QVERIFY(inventory);

    // 1. Report Flagged, then Order Selected.
    auto *flagButton = child<QPushButton>(inventory, QStringLiteral("cmdFlag"));
    QCOMPARE(flagButton->text(), QStringLiteral("Report &Flagged"));
    flagButton->click();
    auto *flagged = WindowRegistry::instance().find<frmItemFlagged>(kFlagged);
    QVERIFY(flagged);
    QCOMPARE(caption(flagged), QStringLiteral("1 Item Found"));
    QCOMPARE(flagged->grid()->text(0, 0), QStringLiteral("Hex Bolt M8"));
    QCOMPARE(flagged->grid()->text(0, 5), QStringLiteral("7"));
    QCOMPARE(flagged->grid()->text(0, 6), QStringLiteral("8"));

    // 2. Onto order 57 as Stock.
    QStringList seen;
    whenShown<frmItemOrder>(QStringLiteral("frmItemOrder"), [&seen](frmItemOrder *dialog) {
        seen << dialog->windowTitle() << child<QLineEdit>(dialog, QStringLiteral("txtQuantity"))->text()
             << child<QLineEdit>(dialog, QStringLiteral("txtQuantity2"))->text();
        child<QRadioButton>(dialog, QStringLiteral("Option2"))->click();
        combo(dialog, "dbcPONo")->setCurrentText(QStringLiteral("57"));
        combo(dialog, "cboType2")->setCurrentText(QStringLiteral("Stock"));
        click(dialog, "cmdOK");
    });
    {
        MessageRecorder messages;
        click(flagged, "cmdOrder");
        QVERIFY(messages.shown().isEmpty());
    }
    QCOMPARE(seen, (QStringList{"Order Item", "1", "1"}));
    QSqlQuery line = m_folder->exec(
        QStringLiteral("SELECT ItemNumber, Quantity, UnitPrice, ItemTotal, Estimate, Job, UnitOfMeasure "
                       "FROM POItem WHERE ItemKey = '57-6'"));
    QVERIFY(line.next());
    QCOMPARE(line.value(0).toInt(), 6);
    QCOMPARE(line.value(1).toDouble(), 1.0);
    QCOMPARE(Money::fromSql(line.value(2)), Money::fromUnits(3500));
    QCOMPARE(Money::fromSql(line.value(3)), Money::fromUnits(3500));
    QCOMPARE(line.value(4).toInt(), 0);
    QCOMPARE(line.value(5).toInt(), 0);
    QCOMPARE(line.value(6).toString(), QStringLiteral("EA"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Active FROM PO WHERE PONumber = 57")).toInt(), 1);
    QCOMPARE(po->currentKey(), 57);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!WindowRegistry::instance().isOpen(kFlagged));

    // 3. A new order from the inventory window's Order: Fastco, 20, Job 2041, "Bolts".
    QCOMPARE(inventory->selectedRowKey(), ItemRowKey(m_shop->hexBolt));
    qint64 made = 0;
    whenShown<frmItemOrder>(QStringLiteral("frmItemOrder"), [&made](frmItemOrder *dialog) {
        combo(dialog, "dbcVendor")->setCurrentText(QStringLiteral("Fastco"));
        child<QLineEdit>(dialog, QStringLiteral("txtQuantity"))->setText(QStringLiteral("20"));
        combo(dialog, "cboType")->setCurrentText(QStringLiteral("Job"));
        child<QLineEdit>(dialog, QStringLiteral("txtDescription"))->setText(QStringLiteral("Bolts"));
        click(dialog, "cmdOK");
        made = dialog->written().poNumber;
    });
    inventory->cmdOrder_Click();
    QVERIFY(made != 0);
    QSqlQuery order = m_folder->exec(QStringLiteral("SELECT * FROM PO WHERE PONumber = ?"), {made});
    QVERIFY(order.next());
    QCOMPARE(order.value(QStringLiteral("Active")).toInt(), 1);
    QCOMPARE(order.value(QStringLiteral("Complete")).toInt(), 0);
    QCOMPARE(HeaderFromRecord(order.record()).poDate, QDate::currentDate());
    QCOMPARE(HeaderFromRecord(order.record()).title, QStringLiteral("Bolts"));
    QSqlQuery vendor = m_folder->exec(
        QStringLiteral("SELECT VendorID, MailAddress1 FROM POVendor WHERE OrderNumber = ?"), {made});
    QVERIFY(vendor.next());
    QCOMPARE(vendor.value(0).toInt(), 3);
    QCOMPARE(vendor.value(1).toString(), QStringLiteral("12 Mill Rd"));
    QSqlQuery newLine = m_folder->exec(
        QStringLiteral("SELECT ItemKey, Quantity, ItemTotal, Job, Estimate FROM POItem WHERE PONumber = ?"),
        {made});
    QVERIFY(newLine.next());
    QCOMPARE(newLine.value(0).toString(), QStringLiteral("%1-1").arg(made));
    QCOMPARE(newLine.value(1).toDouble(), 20.0);
    QCOMPARE(Money::fromSql(newLine.value(2)), Money::fromUnits(70000));
    QCOMPARE(newLine.value(3).toInt(), 2041);
    QCOMPARE(newLine.value(4).toInt(), 0);
    QVERIFY(!newLine.next());
    QCOMPARE(po->currentKey(), made);

    // With the purchase-order window editing order 57, a line for 57 is refused.
    QVERIFY(po->goToRecord(57));
    click(po, "cmdEdit");
    QCOMPARE(po->mode(), FormMode::Edit);
    const qint64 lines = m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM POItem")).toLongLong();
    QStringList refused;
    whenShown<frmItemOrder>(QStringLiteral("frmItemOrder"), [&refused](frmItemOrder *dialog) {
        MessageRecorder messages;
        child<QRadioButton>(dialog, QStringLiteral("Option2"))->click();
        combo(dialog, "dbcPONo")->setCurrentText(QStringLiteral("57"));
        child<QLineEdit>(dialog, QStringLiteral("txtQuantity2"))->setText(QStringLiteral("1"));
        combo(dialog, "cboType2")->setCurrentText(QStringLiteral("Stock"));
        click(dialog, "cmdOK");
        refused = messages.texts();
        refused << (dialog->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        click(dialog, "cmdCancel");
    });
    inventory->cmdOrder_Click();
    QCOMPARE(refused,
             (QStringList{"Purchase order 57 is being edited in the Purchase Order window. Save or cancel "
                          "that edit first.",
                          "open"}));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM POItem")).toLongLong(), lines);
    QCOMPARE(po->mode(), FormMode::Edit);
}

QTEST_MAIN(TestItemFlagged)
#include "tst_itemflagged.moc"
