// Received purchase-order lines stocked through the stock dialogs: the new item made from a line no
// item matches, the chooser among several matching items, and the receiving dialog that opens them.
#include "../purchasing/PurchaseShop.h"
#include "CurrentUser.h"
#include "Globals.h"
#include "Grid.h"
#include "ItemRecords.h"
#include "MessageRecorder.h"
#include "MoneyEdit.h"
#include "PurchasingWindows.h"
#include "ReceivingRules.h"
#include "ReceivingWindows.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "Transaction.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmItemReStockPOMulti.h"
#include "frmItemTreeSelect.h"
#include "ItemListModel.h"
#include "TreeKeys.h"
#include "frmInventory.h"
#include "frmPO.h"
#include "frmPOItemRestock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QSpinBox>
#include <QtTest>

using namespace PurchaseShop;

namespace {

const QString kTitle = QStringLiteral("System Message");
const QDate kReceived(2026, 3, 10);

// The folder picker's answers, by tree.
QString g_typePath, g_typeId, g_locationPath, g_locationId;

void Picker(QWidget *, QString &path, QString &id, bool isType) {
    path = isType ? g_typePath : g_locationPath;
    id = isType ? g_typeId : g_locationId;
}

// The order's lines as the tests receive them.
enum { BR100, SH22, CL7 };
// The receiving grid's columns.
enum { RecSelect, RecStock, RecPart, RecDescription, RecReceive };

} // namespace

class TestPOStockIn : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newItemFromTheLine();
    void newItemRefusals_data();
    void newItemRefusals();
    void newItemFailureWritesNothing();
    void chooser_data();
    void chooser();
    void chooserRefusesAStockedReceipt();
    void foundCaption_data();
    void foundCaption();
    void receivingHandsLinesToTheDialogs_data();
    void receivingHandsLinesToTheDialogs();
    void receiptShowsInTheOpenInventory();

private:
    // Receives `quantity` of a line with its stock asked for; the line as handed on to a stocker.
    ReceivedLine receive(int line, qint64 quantity);
    // Two items of CL-7's part number and description; their IDs.
    QList<qint64> twoClampItems();
    qint64 count(const char *table) const {
        return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toLongLong();
    }
    qint64 stockedReceipts() const {
        return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM POReceived WHERE StockInventory <> 0"))
            .toLongLong();
    }
    // Runs the new-item dialog over the line, acting on it once it shows; its result.
    bool runNewItem(const ReceivedLine &line, const std::function<void(frmPOItemRestock *)> &act);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    qint64 m_po = 0;
    QList<qint64> m_lineIds;
    qint64 m_bolts = 0, m_bin = 0;
};

void TestPOStockIn::initTestCase() {
    RegisterPurchasingWindows(WindowCatalogue::instance());
}

void TestPOStockIn::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    CurrencySymbol = QStringLiteral("$");
    fill(*m_folder);
    m_folder->exec(
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES (12, 'Ann', 'Baker')"));
    m_folder->exec(QStringLiteral("INSERT INTO Manufacturer (Company) VALUES ('Bolt Co'), ('Acme')"));
    m_bolts =
        m_folder->insert(QStringLiteral("INSERT INTO ItemTypes (Description, Parent) VALUES ('Bolts', 0)"),
                         {}, QStringLiteral("ID"));
    m_bin = m_folder->insert(
        QStringLiteral("INSERT INTO ItemLocations (Description, Parent) VALUES ('Bin 3', 0)"), {},
        QStringLiteral("ID"));
    g_typePath = QStringLiteral("Item Types\\Bolts");
    g_typeId = QString::number(m_bolts);
    g_locationPath = QStringLiteral("Item Locations\\Bin 3");
    g_locationId = QString::number(m_bin);
    frmItemTreeSelect::setRunner(&Picker);

    PurchaseOrder order = kellerOrder(m_folder->db());
    order.lines[SH22].manufacturer = QStringLiteral("Bolt Co");
    {
        Transaction transaction(m_folder->db());
        const std::optional<qint64> n =
            insertPurchaseOrder(m_folder->db(), order.header, order.vendor, order.lines);
        QVERIFY(n);
        QVERIFY(transaction.commit());
        m_po = *n;
    }
    m_lineIds.clear();
    for (const PurchaseLine &line : load(m_folder->db(), m_po).lines)
        m_lineIds << line.id;
    m_messages = std::make_unique<MessageRecorder>();
}

void TestPOStockIn::cleanup() {
    frmItemTreeSelect::setRunner(nullptr);
    m_messages.reset();
    ClearCurrentUser();
    m_folder.reset();
}

ReceivedLine TestPOStockIn::receive(int line, qint64 quantity) {
    Receiving receiving;
    receiving.poNumber = m_po;
    receiving.receiver = 12;
    receiving.date = kReceived;
    receiving.lines = {{m_lineIds.at(line), quantity, true}};
    const ReceivingResult out = receiveLines(m_folder->db(), receiving);
    if (out.status != ReceivingResult::Done || out.pending.size() != 1)
        qFatal("the receipt was not recorded: %s", qPrintable(out.message));
    return out.pending.first().line;
}

QList<qint64> TestPOStockIn::twoClampItems() {
    QList<qint64> ids;
    for (const char *manufacturer : {"Acme", "Bolt Co"})
        ids << m_folder->insert(
            QStringLiteral("INSERT INTO Items (Description, PartNumber, Manufacturer, Type, Location, "
                           "Quantity, Units) VALUES ('CL-7 part', 'CL-7', ?, ?, ?, 10, 'EA')"),
            {QLatin1String(manufacturer), m_bolts, m_bin}, QStringLiteral("ID"));
    return ids;
}

bool TestPOStockIn::runNewItem(const ReceivedLine &line, const std::function<void(frmPOItemRestock *)> &act) {
    frmPOItemRestock dialog(line);
    whenShown<frmPOItemRestock>(QStringLiteral("frmPOItemRestock"), act);
    return dialog.startUp();
}

void TestPOStockIn::newItemFromTheLine() {
    const ReceivedLine line = receive(SH22, 2);
    QCOMPARE(line.description, QStringLiteral("SH-22 part"));
    const bool saved = runNewItem(line, [&](frmPOItemRestock *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("New Item"));
        auto *part = child<QLineEdit>(dialog, QStringLiteral("txtPartNumber"));
        QCOMPARE(part->text(), QStringLiteral("SH-22"));
        QVERIFY(!part->isEnabled());
        QCOMPARE(child<QComboBox>(dialog, QStringLiteral("cboMan"))->currentText(),
                 QStringLiteral("Bolt Co"));
        QCOMPARE(child<QSpinBox>(dialog, QStringLiteral("fpQuantity"))->value(), 2);
        QCOMPARE(child<MoneyEdit>(dialog, QStringLiteral("fpCost"))->value().value_or(Money()).toDouble(),
                 118.0);
        for (const char *fixed : {"cboMan", "dbcUnits", "fpQuantity", "fpCost"})
            QVERIFY2(!child(dialog, QLatin1String(fixed))->isEnabled(), fixed);
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("txtTypeId"))->text(), QStringLiteral("0"));
        QVERIFY(child<QLineEdit>(dialog, QStringLiteral("txtType"))->text().isEmpty());
        auto *description = child<QLineEdit>(dialog, QStringLiteral("txtDescription"));
        QCOMPARE(description->text(), QStringLiteral("SH-22 part"));
        QVERIFY(description->isEnabled());
        description->setText(QStringLiteral("Shaft 22"));
        click(dialog, "cmdTreeType");
        click(dialog, "cmdTreeLoc");
        child<QCheckBox>(dialog, QStringLiteral("chkFlag"))->setChecked(true);
        child<QLineEdit>(dialog, QStringLiteral("txtFlagQuantity"))->setText(QStringLiteral("1"));
        click(dialog, "cmdOK");
    });
    QVERIFY(saved);
    QCOMPARE(m_messages->texts(), QStringList());
    QSqlQuery item = m_folder->exec(
        QStringLiteral("SELECT ID, Description, PartNumber, Manufacturer, Units, Type, Location, Quantity, "
                       "FlagQuantity, PricePer FROM Items"));
    QVERIFY(item.next());
    const qint64 id = item.value(0).toLongLong();
    QCOMPARE(item.value(1).toString(), QStringLiteral("Shaft 22"));
    QCOMPARE(item.value(2).toString(), QStringLiteral("SH-22"));
    QCOMPARE(item.value(3).toString(), QStringLiteral("Bolt Co"));
    QCOMPARE(item.value(4).toString(), QStringLiteral("EA"));
    QCOMPARE(item.value(5).toLongLong(), m_bolts);
    QCOMPARE(item.value(6).toLongLong(), m_bin);
    QCOMPARE(item.value(7).toLongLong(), 2);
    QCOMPARE(item.value(8).toLongLong(), 1);
    QCOMPARE(item.value(9).toDouble(), 118.0);
    QVERIFY(!item.next());
    QSqlQuery stockIn = m_folder->exec(
        QStringLiteral("SELECT ItemID, Quantity, Employee, Date, Type, Number, Vendor FROM ItemReStock"));
    QVERIFY(stockIn.next());
    QCOMPARE(stockIn.value(0).toLongLong(), id);
    QCOMPARE(stockIn.value(1).toLongLong(), 2);
    QCOMPARE(stockIn.value(2).toLongLong(), 12);
    QVERIFY(stockIn.value(3).toString().startsWith(QLatin1String("2026-03-10")));
    QCOMPARE(stockIn.value(4).toString(), QStringLiteral("PO"));
    QCOMPARE(stockIn.value(5).toLongLong(), m_po);
    QCOMPARE(stockIn.value(6).toLongLong(), kKeller);
    QVERIFY(!stockIn.next());
    QCOMPARE(stockedReceipts(), 1);

    // The receipt is stocked: a second dialog over it has nothing left to save and goes.
    m_messages->clear();
    const bool again = runNewItem(line, [&](frmPOItemRestock *dialog) {
        click(dialog, "cmdTreeType");
        click(dialog, "cmdTreeLoc");
        click(dialog, "cmdOK");
    });
    QVERIFY(!again);
    QCOMPARE(m_messages->texts(),
             QStringList{"This receipt was stocked or deleted on another workstation meanwhile; nothing was "
                         "stocked."});
    QCOMPARE(count("Items"), 1);
    QCOMPARE(count("ItemReStock"), 1);
}

void TestPOStockIn::newItemRefusals_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("rootType");
    QTest::addColumn<QString>("message"); // empty: none, the dialog is closed
    QTest::newRow("no unit on the line") << ""
                                         << "SH-22 part" << false << "Units may not be blank!";
    QTest::newRow("blank description") << "EA"
                                       << "   " << false << "Description may not be blank!";
    QTest::newRow("root type") << "EA"
                               << "SH-22 part" << true
                               << "Inventory Items cannot be assigned to the root type or location.";
    QTest::newRow("closed") << "EA"
                            << "SH-22 part" << false << "";
}

void TestPOStockIn::newItemRefusals() {
    QFETCH(QString, unit);
    QFETCH(QString, description);
    QFETCH(bool, rootType);
    QFETCH(QString, message);
    ReceivedLine line = receive(SH22, 2);
    line.unit = unit;
    if (rootType) {
        g_typePath = QStringLiteral("Item Types");
        g_typeId = QStringLiteral("0");
    }
    const bool saved = runNewItem(line, [&](frmPOItemRestock *dialog) {
        click(dialog, "cmdTreeType");
        click(dialog, "cmdTreeLoc");
        child<QLineEdit>(dialog, QStringLiteral("txtDescription"))->setText(description);
        if (!message.isEmpty()) {
            click(dialog, "cmdOK");
            QVERIFY(dialog->isVisible());
            QCOMPARE(m_messages->texts(), QStringList{message});
            QCOMPARE(m_messages->last().title, kTitle);
        }
        click(dialog, "cmdCancel");
    });
    QVERIFY(!saved);
    QCOMPARE(count("Items"), 0);
    QCOMPARE(count("ItemReStock"), 0);
    QCOMPARE(stockedReceipts(), 0);
}

void TestPOStockIn::newItemFailureWritesNothing() {
    const ReceivedLine line = receive(SH22, 2);
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("ItemReStock"), QStringLiteral("INSERT"),
                          QStringLiteral("stock-in refused"), {}, &error),
             qPrintable(error));
    const bool saved = runNewItem(line, [&](frmPOItemRestock *dialog) {
        click(dialog, "cmdTreeType");
        click(dialog, "cmdTreeLoc");
        click(dialog, "cmdOK");
        // Said, and the dialog stays with what was typed.
        QVERIFY(dialog->isVisible());
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY2(m_messages->last().text.startsWith(QStringLiteral("Unable to save data.\n\nError: ")),
                 qPrintable(m_messages->last().text));
        QVERIFY(m_messages->last().text.contains(QStringLiteral("stock-in refused")));
        QCOMPARE(m_messages->last().title, kTitle);
        QCOMPARE(m_messages->last().icon, QMessageBox::Information);
        click(dialog, "cmdCancel");
    });
    QVERIFY(!saved);
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("ItemReStock")));
    // Neither the item nor the mark on the receipt outlived the refused stock-in.
    QCOMPARE(count("Items"), 0);
    QCOMPARE(count("ItemReStock"), 0);
    QCOMPARE(stockedReceipts(), 0);
}

void TestPOStockIn::chooser_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("pick"); // the row chosen; -1: Cancel; -2: Use Selected with nothing selected
    QTest::addColumn<int>("stockedItem"); // index among the two; -1: none
    QTest::newRow("question cancelled") << QMessageBox::Cancel << -1 << -1;
    QTest::newRow("list cancelled") << QMessageBox::Ok << -1 << -1;
    QTest::newRow("nothing selected") << QMessageBox::Ok << -2 << -1;
    QTest::newRow("second picked") << QMessageBox::Ok << 1 << 1;
}

void TestPOStockIn::chooser() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, pick);
    QFETCH(int, stockedItem);
    const QList<qint64> items = twoClampItems();
    const ReceivedLine line = receive(CL7, 4);
    m_messages->answer(answer);
    frmItemReStockPOMulti dialog;
    bool shown = false;
    if (answer == QMessageBox::Ok)
        whenShown<frmItemReStockPOMulti>(
            QStringLiteral("frmItemReStockPOMulti"), [&](frmItemReStockPOMulti *d) {
                shown = true;
                QCOMPARE(d->windowTitle(), QStringLiteral("Select Correct Item"));
                QCOMPARE(child<QGroupBox>(d, QStringLiteral("fraMain"))->title(),
                         QStringLiteral("2 Items Found"));
                Grid *grid = child<Grid>(d, QStringLiteral("sprItem"));
                QVERIFY(grid->isColumnHidden(0));
                QCOMPARE(gridColumn(grid, 0),
                         (QStringList{QString::number(items[0]), QString::number(items[1])}));
                QCOMPARE(gridColumn(grid, 1), (QStringList{"CL-7 part", "CL-7 part"}));
                QCOMPARE(gridColumn(grid, 3), (QStringList{"Acme", "Bolt Co"}));
                QCOMPARE(gridColumn(grid, 4), (QStringList{"Bin 3", "Bin 3"}));
                QCOMPARE(gridColumn(grid, 5), (QStringList{"Bolts", "Bolts"}));
                QCOMPARE(gridColumn(grid, 6), (QStringList{"10", "10"}));
                QVERIFY(!grid->isCellEditable(0, 6));
                grid->clearSelection();
                if (pick == -2) {
                    click(d, "cmdSelect");
                    QVERIFY(d->isVisible());
                    click(d, "cmdCancel");
                } else if (pick < 0) {
                    click(d, "cmdCancel");
                } else {
                    grid->selectRow(pick);
                    click(d, "cmdSelect");
                }
            });
    const bool stocked = dialog.startUp(line, items);
    QCOMPARE(shown, answer == QMessageBox::Ok);
    QCOMPARE(stocked, stockedItem >= 0);
    QCOMPARE(m_messages->texts(), QStringList{frmItemReStockPOMulti::ChooseQuestion()});
    QCOMPARE(m_messages->last().title, kTitle);
    QCOMPARE(m_messages->last().icon, QMessageBox::NoIcon);
    QCOMPARE(m_messages->last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {items[i]})
                     .toLongLong(),
                 i == stockedItem ? 14 : 10);
    QCOMPARE(count("ItemReStock"), stockedItem >= 0 ? 1 : 0);
    QCOMPARE(stockedReceipts(), stockedItem >= 0 ? 1 : 0);
    if (stockedItem >= 0) {
        QSqlQuery row = m_folder->exec(
            QStringLiteral("SELECT ItemID, Quantity, Employee, Type, Number, Vendor FROM ItemReStock"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toLongLong(), items[stockedItem]);
        QCOMPARE(row.value(1).toLongLong(), 4);
        QCOMPARE(row.value(2).toLongLong(), 12);
        QCOMPARE(row.value(3).toString(), QStringLiteral("PO"));
        QCOMPARE(row.value(4).toLongLong(), m_po);
        QCOMPARE(row.value(5).toLongLong(), kKeller);
    }
}

void TestPOStockIn::chooserRefusesAStockedReceipt() {
    const QList<qint64> items = twoClampItems();
    const ReceivedLine line = receive(CL7, 4);
    for (int round = 0; round < 2; ++round) {
        frmItemReStockPOMulti dialog;
        whenShown<frmItemReStockPOMulti>(QStringLiteral("frmItemReStockPOMulti"),
                                         [&](frmItemReStockPOMulti *d) {
                                             child<Grid>(d, QStringLiteral("sprItem"))->selectRow(round);
                                             click(d, "cmdSelect");
                                         });
        QCOMPARE(dialog.startUp(line, items), round == 0);
    }
    QCOMPARE(m_messages->texts(),
             (QStringList{frmItemReStockPOMulti::ChooseQuestion(), frmItemReStockPOMulti::ChooseQuestion(),
                          "This receipt was stocked or deleted on another workstation meanwhile; nothing was "
                          "stocked."}));
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {items[0]}).toLongLong(),
        14);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {items[1]}).toLongLong(),
        10);
    QCOMPARE(count("ItemReStock"), 1);
}

void TestPOStockIn::foundCaption_data() {
    QTest::addColumn<int>("found");
    QTest::addColumn<QString>("caption");
    QTest::newRow("none") << 0 << "0 Items Found";
    QTest::newRow("one") << 1 << "1 Item Found";
    QTest::newRow("three") << 3 << "3 Items Found";
}

void TestPOStockIn::foundCaption() {
    QFETCH(int, found);
    QFETCH(QString, caption);
    QCOMPARE(frmItemReStockPOMulti::FoundCaption(found), caption);
}

void TestPOStockIn::receivingHandsLinesToTheDialogs_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("questions");
    const QString create = QStringLiteral(
        "Part number SH-22 is not an inventory item and cannot be stocked unless it is created. Create?");
    QTest::newRow("no item: the new-item dialog") << int(SH22) << QStringList{create};
    QTest::newRow("two items: the chooser")
        << int(CL7) << QStringList{frmItemReStockPOMulti::ChooseQuestion()};
}

void TestPOStockIn::receivingHandsLinesToTheDialogs() {
    QFETCH(int, line);
    QFETCH(QStringList, questions);
    const QList<qint64> clamps = twoClampItems();
    QMdiArea area;
    area.resize(1280, 900);
    area.show();
    WindowRegistry::instance().setMdiArea(&area);
    auto *po = OpenWindow<frmPO>(QStringLiteral("frmPO"));
    QVERIFY(po);
    QVERIFY(po->goToRecord(m_po));
    {
        frmPOaddRec dialog(m_po, po);
        QVERIFY(dialog.load());
        Grid *grid = child<Grid>(&dialog, QStringLiteral("vaSpread1"));
        QVERIFY(grid->isCellEditable(line, RecStock));
        QVERIFY(grid->editCell(line, RecSelect, true));
        QVERIFY(grid->editCell(line, RecStock, true));
        QVERIFY(grid->editCell(line, RecReceive, QStringLiteral("2")));
        bool shown = false;
        if (line == SH22)
            whenShown<frmPOItemRestock>(QStringLiteral("frmPOItemRestock"), [&](frmPOItemRestock *d) {
                shown = true;
                QCOMPARE(child<QSpinBox>(d, QStringLiteral("fpQuantity"))->value(), 2);
                click(d, "cmdTreeType");
                click(d, "cmdTreeLoc");
                click(d, "cmdOK");
            });
        else
            whenShown<frmItemReStockPOMulti>(QStringLiteral("frmItemReStockPOMulti"),
                                             [&](frmItemReStockPOMulti *d) {
                                                 shown = true;
                                                 child<Grid>(d, QStringLiteral("sprItem"))->selectRow(1);
                                                 click(d, "cmdSelect");
                                             });
        click(&dialog, "cmdOK");
        QVERIFY(shown);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(m_messages->texts(), questions);
    QCOMPARE(stockedReceipts(), 1);
    QCOMPARE(count("ItemReStock"), 1);
    const qint64 stockedItem =
        m_folder->scalar(QStringLiteral("SELECT ItemID FROM ItemReStock")).toLongLong();
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {stockedItem})
                 .toLongLong(),
             line == SH22 ? 2 : 12);
    if (line == CL7)
        QCOMPARE(stockedItem, clamps[1]);
    else
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT PartNumber FROM Items WHERE ID = ?"), {stockedItem})
                     .toString(),
                 QStringLiteral("SH-22"));

    m_messages->answer(QMessageBox::No);
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::instance().setMdiArea(nullptr);
}

void TestPOStockIn::receiptShowsInTheOpenInventory() {
    // One item matches CL-7, below its minimum of 5: flagged.
    const qint64 clamp = m_folder->insert(
        QStringLiteral("INSERT INTO Items (Description, PartNumber, Type, Location, Quantity, FlagQuantity, "
                       "Units) VALUES ('CL-7 part', 'CL-7', ?, ?, 2, 5, 'EA')"),
        {m_bolts, m_bin}, QStringLiteral("ID"));
    frmInventory inventory;
    inventory.show();
    QVERIFY(inventory.showItem(clamp));
    ItemListModel *list = inventory.listModel();
    const QString key = ItemRowKey(clamp);
    const auto quantityShown = [&] {
        return list->index(list->rowOfKey(key), ItemListModel::QuantityColumn).data().toString();
    };
    QCOMPARE(quantityShown(), QStringLiteral("2 EA"));
    QVERIFY(list->isFlagged(list->rowOfKey(key)));

    // Received and stocked at the receiving dialog: the inventory shows it without being asked.
    frmPOaddRec dialog(m_po);
    QVERIFY(dialog.load());
    Grid *grid = child<Grid>(&dialog, QStringLiteral("vaSpread1"));
    QVERIFY(grid->editCell(CL7, RecSelect, true));
    QVERIFY(grid->editCell(CL7, RecStock, true));
    QVERIFY(grid->editCell(CL7, RecReceive, QStringLiteral("4")));
    click(&dialog, "cmdOK");
    QCOMPARE(m_messages->texts(), QStringList{});
    QCOMPARE(stockedReceipts(), 1);
    QCOMPARE(quantityShown(), QStringLiteral("6 EA"));
    QVERIFY(!list->isFlagged(list->rowOfKey(key)));
}

QTEST_MAIN(TestPOStockIn)
#include "tst_postockin.moc"
