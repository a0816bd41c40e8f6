// The stock-in dialogs driven by their controls: the choice's three ways, a hand stock-in, an
// order's received lines (the figure each line starts at and the refusal of more), a shipped job
// into a matching item and into a new one; the rows written, the refusals said and what they
// announce.
#include "ChangeRecorder.h"
#include "DateEdit.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "MoneyEdit.h"
#include "Statements.h"
#include "TestProgramFolder.h"
#include "TestQueries.h"
#include "TestWindows.h"
#include "TreeKeys.h"
#include "frmItemReStock.h"
#include "frmItemReStockCreate.h"
#include "frmItemReStockPO.h"
#include "frmItemReStockPOMulti.h"
#include "frmItemReStockSelected.h"
#include "frmItemRestockJob.h"
#include "frmItemRestockJobCreate.h"
#include "frmItemTreeSelect.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

namespace {

const QString kTitle = QStringLiteral("System Message");

// The folder picker's answer.
QString g_pickPath;
QString g_pickId;

void Picker(QWidget *, QString &path, QString &id, bool) {
    path = g_pickPath;
    id = g_pickId;
}

// Acts on the modal window of that name once it is the active one, however many windows open
// and close before it (a dialog that opens the next after closing); gives up after many turns of
// the event loop, closing whatever is modal, so a failing test cannot hang.
template <class Window>
void whenOpened(const QString &name, const std::function<void(Window *)> &act, int turns = 200) {
    QTimer::singleShot(0, [name, act, turns] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (!window || window->objectName() != name || !window->isVisible()) {
            if (turns > 0) {
                whenOpened<Window>(name, act, turns - 1);
                return;
            }
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            QFAIL(qPrintable(name + QStringLiteral(" is not shown")));
        }
        act(window);
        if (window->isVisible()) {
            window->close();
            QFAIL(qPrintable(name + QStringLiteral(" is still open")));
        }
    });
}

} // namespace

class TestStockInDialogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void choiceOffers_data();
    void choiceOffers();
    void choiceWithNothingToStockFrom();
    void choiceRefusesWithoutEmployee();
    void choiceOpensTheSelectedItem();
    void choiceOpensTheOrder();
    void choiceOpensTheJob();
    void choiceWithoutAnyEmployee();
    void choiceWithEmployeesUnreadable();
    void jobItemRefusedOnTheRoot();
    void selectedStockIn();
    void selectedRefusals_data();
    void selectedRefusals();
    void poStartsAtTheUnstockedFigure();
    void poRefusesMoreThanUnstocked();
    void poStocksPartAndOffersTheRest();
    void poGridTakesOnlyTicksAndWholeFigures();
    void poRefusesWithoutEmployeeOrDate_data();
    void poRefusesWithoutEmployeeOrDate();
    void poNothingTicked();
    void poLineWithoutItemMakesOne();
    void poLineMatchingSeveralUsesTheChooser();
    void jobStockIn();
    void jobRefusals_data();
    void jobRefusals();
    void jobWithoutItemMakesOne();

private:
    InventorySelection onItem() const;
    InventorySelection onBoltsTree() const;
    qint64 count(const QString &table) const;
    qint64 quantityOf(qint64 item) const;
    // No stock-in written, the bolt's 10 on hand untouched and nothing announced.
    void expectNothingStocked() const;
    // The only stock-in written: its item, quantity, source (type and number) and vendor, by
    // employee 7.
    void expectOneStockIn(qint64 item, qint64 quantity, const QString &type, qint64 number,
                          qint64 vendor) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    // What the dialogs announce (made after the shop's rows, so it holds only theirs).
    std::unique_ptr<ChangeRecorder> m_changes;
    qint64 m_bolts = 0, m_shelf = 0, m_hexBolt = 0, m_vendor = 0, m_boltLine = 0, m_washerLine = 0;
};

void TestStockInDialogs::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    m_changes = std::make_unique<ChangeRecorder>();
    const TestProgramFolder &f = *m_folder;
    m_bolts = f.insert(QStringLiteral("INSERT INTO ItemTypes (Description, Parent) VALUES ('Bolts', 0)"), {},
                       QStringLiteral("ID"));
    m_shelf =
        f.insert(QStringLiteral("INSERT INTO ItemLocations (Description, Parent) VALUES ('Shelf A', 0)"), {},
                 QStringLiteral("ID"));
    // Ten on hand, flagged below twelve.
    m_hexBolt =
        f.insert(QStringLiteral("INSERT INTO Items (Description, PartNumber, Manufacturer, Location, "
                                "Type, Quantity, Units, FlagQuantity, PricePer) VALUES ('Hex Bolt M8', "
                                "'HB-M8', 'Acme', ?, ?, 10, 'EA', 12, 0.35)"),
                 {m_shelf, m_bolts}, QStringLiteral("ID"));
    f.exec(QStringLiteral("INSERT INTO UnitOfMeasure (Code, Description) VALUES ('EA', 'Each')"));
    f.exec(QStringLiteral("INSERT INTO Manufacturer (Company) VALUES ('Acme')"));
    f.exec(
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus) VALUES (7, 'Ann', "
                       "'Smith', 'Active'), (8, 'Bob', 'Jones', 'Active'), (9, 'Cy', 'Gone', 'Inactive')"));
    m_vendor = f.insert(QStringLiteral("INSERT INTO Vendor (Company) VALUES ('Bolt Supply')"), {},
                        QStringLiteral("VendID"));
    // Order 57: 20 bolts ordered, 7 received and stocked at receiving, 5 received not stocked; 4
    // washers received, which no item holds.
    f.exec(
        QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company) VALUES (57, ?, 'Bolt Supply')"),
        {m_vendor});
    m_boltLine =
        f.insert(QStringLiteral("INSERT INTO POItem (PONumber, PartNumber, Description, Manufacturer, "
                                "Quantity, ReceivedQuantity, UnitPrice, UnitOfMeasure) VALUES (57, "
                                "'HB-M8', 'Hex Bolt M8', 'Acme', 20, 12, 0.35, 'EA')"),
                 {}, QStringLiteral("ID"));
    m_washerLine =
        f.insert(QStringLiteral("INSERT INTO POItem (PONumber, PartNumber, Description, Manufacturer, "
                                "Quantity, ReceivedQuantity, UnitPrice, UnitOfMeasure) VALUES (57, "
                                "'W-8', 'Washer M8', 'Nobody', 10, 4, 0.05, 'EA')"),
                 {}, QStringLiteral("ID"));
    f.exec(QStringLiteral("INSERT INTO POReceived (ItemID, PONumber, QtyRecvd, EmpID, StockInventory) VALUES "
                          "(?, 57, 7, 7, ?), (?, 57, 5, 7, ?), (?, 57, 4, 7, ?)"),
           {m_boltLine, 1, m_boltLine, 0, m_washerLine, 0});
    // Job 2041 makes the bolts; job 2050 makes brackets, which no item holds; 2060 is not shipped.
    f.exec(
        QStringLiteral("INSERT INTO Job (JobNo, Description, PartNo, Quantity, InvoiceEach, Shipped) VALUES "
                       "(2041, 'Hex Bolt M8', 'HB-M8', 12, 1.5, ?), (2050, 'Bracket', 'BR-1', 4, 2.25, ?), "
                       "(2060, 'Plate', 'PL-1', 3, 1, ?)"),
        {1, 1, 0});
    g_pickPath = QStringLiteral("Item Types\\Bolts");
    g_pickId = QString::number(m_bolts);
    frmItemTreeSelect::setRunner(&Picker);
}

void TestStockInDialogs::cleanup() {
    frmItemTreeSelect::setRunner(nullptr);
    m_messages.reset();
    m_folder.reset();
}

InventorySelection TestStockInDialogs::onBoltsTree() const {
    InventorySelection s;
    s.view = InventoryView::Type;
    s.treeClick = true;
    s.parentKey = FolderNodeKey(m_bolts);
    s.nodeKey = s.parentKey;
    s.parentText = QStringLiteral("Bolts");
    s.pathText = QStringLiteral("Item Types\\Bolts");
    return s;
}

InventorySelection TestStockInDialogs::onItem() const {
    InventorySelection s = onBoltsTree();
    s.treeClick = false;
    s.rowKey = ItemRowKey(m_hexBolt);
    s.rowText = QStringLiteral("Hex Bolt M8");
    return s;
}

qint64 TestStockInDialogs::count(const QString &table) const {
    return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

qint64 TestStockInDialogs::quantityOf(qint64 item) const {
    return m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {item}).toLongLong();
}

void TestStockInDialogs::expectNothingStocked() const {
    QCOMPARE(count(QStringLiteral("ItemReStock")), 0);
    QCOMPARE(quantityOf(m_hexBolt), 10);
    QVERIFY(m_changes->lines.isEmpty());
}

void TestStockInDialogs::expectOneStockIn(qint64 item, qint64 quantity, const QString &type, qint64 number,
                                          qint64 vendor) const {
    QSqlQuery q = m_folder->exec(
        QStringLiteral("SELECT ItemID, Quantity, Employee, Type, Number, Vendor FROM ItemReStock"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), item);
    QCOMPARE(q.value(1).toLongLong(), quantity);
    QCOMPARE(q.value(2).toLongLong(), 7);
    QCOMPARE(q.value(3).toString(), type);
    QCOMPARE(q.value(4).toLongLong(), number);
    QCOMPARE(q.value(5).toLongLong(), vendor);
    QVERIFY(!q.next());
}

// ---- The choice ---------------------------------------------------------------------------------

void TestStockInDialogs::choiceOffers_data() {
    QTest::addColumn<bool>("itemRow");
    QTest::addColumn<bool>("receipts");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("selectedEnabled");
    QTest::newRow("item selected") << true << true << "Option1" << true;
    QTest::newRow("no item: the order") << false << true << "Option2" << false;
    QTest::newRow("no item, no receipts: the job") << false << false << "Option3" << false;
}

void TestStockInDialogs::choiceOffers() {
    QFETCH(bool, itemRow);
    QFETCH(bool, receipts);
    QFETCH(QString, chosen);
    QFETCH(bool, selectedEnabled);
    if (!receipts)
        m_folder->exec(QStringLiteral("DELETE FROM POReceived"));
    frmItemReStock dialog(itemRow ? onItem() : onBoltsTree());
    bool acted = false;
    whenShown<frmItemReStock>(QStringLiteral("frmItemReStock"), [&](frmItemReStock *shown) {
        acted = true;
        QVERIFY(child<QRadioButton>(shown, chosen)->isChecked());
        QCOMPARE(child<QRadioButton>(shown, QStringLiteral("Option1"))->isEnabled(), selectedEnabled);
        QCOMPARE(child<QRadioButton>(shown, QStringLiteral("Option2"))->isEnabled(), receipts);
        QCOMPARE(child<QComboBox>(shown, QStringLiteral("dbcPONo"))->isEnabled(), chosen == u"Option2");
        QCOMPARE(child<QComboBox>(shown, QStringLiteral("dbcJobNo"))->isEnabled(), chosen == u"Option3");
        if (receipts)
            QCOMPARE(child<QComboBox>(shown, QStringLiteral("dbcPONo"))->currentText(), QStringLiteral("57"));
        // Shipped jobs only, highest first.
        auto *jobs = child<QComboBox>(shown, QStringLiteral("dbcJobNo"));
        QCOMPARE(jobs->count(), 2);
        QCOMPARE(jobs->currentText(), QStringLiteral("2050"));
        // Nothing stocked yet: the first listed employee.
        QCOMPARE(child<QComboBox>(shown, QStringLiteral("dbcEmp"))->currentText(),
                 QStringLiteral("Jones, Bob"));
        QCOMPARE(child<QLineEdit>(shown, QStringLiteral("txtEmpID"))->text(), QStringLiteral("8"));
        QCOMPARE(child<DateEdit>(shown, QStringLiteral("txtDate"))->date(), QDate::currentDate());
        click(shown, "cmdCancel");
    });
    QVERIFY(dialog.startUp());
    QVERIFY(acted);
    QVERIFY(m_messages->shown().isEmpty());
}

void TestStockInDialogs::choiceWithNothingToStockFrom() {
    m_folder->exec(QStringLiteral("DELETE FROM POReceived"));
    m_folder->exec(QStringLiteral("UPDATE Job SET Shipped = 0"));
    frmItemReStock dialog(onBoltsTree());
    QVERIFY(!dialog.startUp());
    QCOMPARE(m_messages->texts(),
             QStringList{QStringLiteral("To stock an item you must select an item, have a "
                                        "PO with received items, or have a shipped job.")});
    QCOMPARE(m_messages->last().title, kTitle);
    QCOMPARE(m_messages->last().icon, QMessageBox::Information);
}

void TestStockInDialogs::choiceRefusesWithoutEmployee() {
    // The last stock-in's employee is the default.
    m_folder->exec(
        QStringLiteral("INSERT INTO ItemReStock (ItemID, Quantity, Employee, Type, Number, Vendor) "
                       "VALUES (?, 1, 7, 'Manual', 0, 0)"),
        {m_hexBolt});
    frmItemReStock dialog(onItem());
    whenShown<frmItemReStock>(QStringLiteral("frmItemReStock"), [&](frmItemReStock *shown) {
        auto *employee = child<QComboBox>(shown, QStringLiteral("dbcEmp"));
        QCOMPARE(employee->currentText(), QStringLiteral("Smith, Ann"));
        employee->setCurrentIndex(-1);
        click(shown, "cmdOK");
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Please specify the stocking employee.")});
        QVERIFY(shown->isVisible());
        choose(employee, QStringLiteral("Smith, Ann"));
        child<DateEdit>(shown, QStringLiteral("txtDate"))->clearDate();
        click(shown, "cmdOK");
        QCOMPARE(m_messages->last().text, QStringLiteral("Please specify the stocking date."));
        QVERIFY(shown->isVisible());
        click(shown, "cmdCancel");
    });
    QVERIFY(dialog.startUp());
    QCOMPARE(count(QStringLiteral("ItemReStock")), 1);
}

void TestStockInDialogs::choiceOpensTheSelectedItem() {
    frmItemReStock dialog(onItem());
    bool stocked = false;
    whenShown<frmItemReStock>(QStringLiteral("frmItemReStock"), [&](frmItemReStock *shown) {
        choose(child<QComboBox>(shown, QStringLiteral("dbcEmp")), QStringLiteral("Smith, Ann"));
        child<DateEdit>(shown, QStringLiteral("txtDate"))->setDate(QDate(2026, 3, 2));
        whenOpened<frmItemReStockSelected>(
            QStringLiteral("frmItemReStockSelected"), [&](frmItemReStockSelected *selected) {
                stocked = true;
                // Employee and date handed on.
                QCOMPARE(child<QLineEdit>(selected, QStringLiteral("txtEmpID"))->text(), QStringLiteral("7"));
                QCOMPARE(child<DateEdit>(selected, QStringLiteral("txtDate"))->date(), QDate(2026, 3, 2));
                click(selected, "cmdCancel");
            });
        click(shown, "cmdOK");
    });
    QVERIFY(dialog.startUp());
    QVERIFY(stocked);
    QCOMPARE(count(QStringLiteral("ItemReStock")), 0);
}

void TestStockInDialogs::choiceOpensTheOrder() {
    QWidget owner;
    frmItemReStock dialog(onBoltsTree(), &owner);
    whenShown<frmItemReStock>(QStringLiteral("frmItemReStock"), [&](frmItemReStock *shown) {
        choose(child<QComboBox>(shown, QStringLiteral("dbcEmp")), QStringLiteral("Smith, Ann"));
        click(shown, "cmdOK");
    });
    QVERIFY(dialog.startUp());
    // Not modal: it stays open beside the browser, with the employee handed on.
    auto *order = owner.findChild<frmItemReStockPO *>(QStringLiteral("frmItemReStockPO"));
    QVERIFY(order);
    QVERIFY(order->isVisible());
    QVERIFY(!order->isModal());
    QCOMPARE(order->poNo(), 57);
    QCOMPARE(child<QComboBox>(order, QStringLiteral("dbcEmp"))->currentText(), QStringLiteral("Smith, Ann"));
    QCOMPARE(child<Grid>(order, QStringLiteral("vaSpread1"))->rowCount(), 2);
    order->close();
}

void TestStockInDialogs::choiceOpensTheJob() {
    m_folder->exec(QStringLiteral("DELETE FROM POReceived"));
    frmItemReStock dialog(onBoltsTree());
    bool opened = false;
    whenShown<frmItemReStock>(QStringLiteral("frmItemReStock"), [&](frmItemReStock *shown) {
        choose(child<QComboBox>(shown, QStringLiteral("dbcJobNo")), QStringLiteral("2041"));
        whenOpened<frmItemRestockJob>(QStringLiteral("frmItemRestockJob"), [&](frmItemRestockJob *job) {
            opened = true;
            QCOMPARE(child<Grid>(job, QStringLiteral("sprItems"))->rowCount(), 1);
            click(job, "cmdCancel");
        });
        click(shown, "cmdOK");
    });
    QVERIFY(dialog.startUp());
    QVERIFY(opened);
    // An item matches: no question.
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(count(QStringLiteral("ItemReStock")), 0);
}

void TestStockInDialogs::choiceWithoutAnyEmployee() {
    m_folder->exec(QStringLiteral("UPDATE Employee SET EmpStatus = 'Inactive'"));
    frmItemReStock dialog(onItem());
    QVERIFY(!dialog.startUp());
    QCOMPARE(m_messages->texts(),
             QStringList{QStringLiteral("You must create an employee before stocking an item.")});
}

// The employee list over a table the database cannot find: the window's own first line, then the
// database's refusal in the system's words, the engine's code on the detail line.
void TestStockInDialogs::choiceWithEmployeesUnreadable() {
    QString error;
    QVERIFY2(RunStatement(m_folder->db(), QStringLiteral("ALTER TABLE Employee RENAME TO EmployeeGone"), {},
                          &error),
             qPrintable(error));
    frmItemReStock dialog(onItem());
    QVERIFY(!dialog.startUp());
    QCOMPARE(m_messages->shown().size(), 1);
    const QString text = m_messages->texts().constFirst();
    QVERIFY2(text.startsWith(QStringLiteral("Stock Item could not be completed.\n\nThe database could not "
                                            "carry out the work.\n\nError code: ")),
             qPrintable(text));
    for (const char *raw : {"QPSQL", "QSQLITE", "Unable to"})
        QVERIFY2(!text.contains(QLatin1String(raw)), qPrintable(text));
}

void TestStockInDialogs::jobItemRefusedOnTheRoot() {
    m_folder->exec(QStringLiteral("DELETE FROM POReceived"));
    InventorySelection root = onBoltsTree();
    root.parentKey = FolderNodeKey(0);
    root.nodeKey = root.parentKey;
    frmItemReStock dialog(root);
    whenShown<frmItemReStock>(QStringLiteral("frmItemReStock"), [&](frmItemReStock *shown) {
        click(shown, "cmdOK");
        QCOMPARE(m_messages->texts(),
                 (QStringList{
                     QStringLiteral("An Inventory item with a description or part number matching the "
                                    "job was not found. Create new item?"),
                     QStringLiteral("Inventory Items cannot be assigned to the root type or location.")}));
        QVERIFY(shown->isVisible());
        click(shown, "cmdCancel");
    });
    QVERIFY(dialog.startUp());
    QCOMPARE(count(QStringLiteral("Items")), 1);
    QCOMPARE(count(QStringLiteral("ItemReStock")), 0);
}

// ---- A hand stock-in ----------------------------------------------------------------------------

void TestStockInDialogs::selectedStockIn() {
    frmItemReStockSelected dialog(onItem(), 7, QDate(2026, 3, 2));
    whenShown<frmItemReStockSelected>(
        QStringLiteral("frmItemReStockSelected"), [&](frmItemReStockSelected *shown) {
            QCOMPARE(child<QLabel>(shown, QStringLiteral("lblItem"))->text(), QStringLiteral("Hex Bolt M8"));
            QCOMPARE(child<QLabel>(shown, QStringLiteral("Label5"))->text(), QStringLiteral("HB-M8"));
            QCOMPARE(child<QLabel>(shown, QStringLiteral("Label11"))->text(), QStringLiteral("..\\Shelf A"));
            QCOMPARE(child<QLabel>(shown, QStringLiteral("Label12"))->text(), QStringLiteral("..\\Bolts"));
            QCOMPARE(child<QLabel>(shown, QStringLiteral("Label13"))->text(), QStringLiteral("10 EA"));
            QCOMPARE(child<QComboBox>(shown, QStringLiteral("dbcEmployee"))->currentText(),
                     QStringLiteral("Smith, Ann"));
            QVERIFY(child<QComboBox>(shown, QStringLiteral("dbcVendor"))->currentText().isEmpty());
            choose(child<QComboBox>(shown, QStringLiteral("dbcVendor")), QStringLiteral("Bolt Supply"));
            child<QSpinBox>(shown, QStringLiteral("txtQuantity"))->setValue(5);
            click(shown, "cmdOK");
        });
    QVERIFY(dialog.startUp());
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(quantityOf(m_hexBolt), 15);
    QSqlQuery q = m_folder->exec(
        QStringLiteral("SELECT ItemID, Quantity, Employee, Date, Type, Number, Vendor FROM ItemReStock"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), m_hexBolt);
    QCOMPARE(q.value(1).toLongLong(), 5);
    QCOMPARE(q.value(2).toLongLong(), 7);
    QVERIFY(q.value(3).toString().startsWith(QLatin1String("2026-03-02")));
    QCOMPARE(q.value(4).toString(), QStringLiteral("Manual"));
    QCOMPARE(q.value(5).toLongLong(), 0);
    QCOMPARE(q.value(6).toLongLong(), m_vendor);
    QVERIFY(!q.next());
    // The windows are told of the item: 15 on hand, now above the minimum of 12.
    QCOMPARE(m_changes->keys(QStringLiteral("Items")), QList<qint64>{m_hexBolt});
    QCOMPARE(quantityOf(m_hexBolt), 15);
    QVERIFY(!ReadItemEntry(m_folder->db(), m_hexBolt)->flagged());
}

void TestStockInDialogs::selectedRefusals_data() {
    QTest::addColumn<bool>("employee");
    QTest::addColumn<bool>("vendor");
    QTest::addColumn<bool>("date");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("employee") << false << false << false << 0 << "Employee field cannot be blank."
                              << "dbcEmployee";
    QTest::newRow("vendor") << true << false << false << 0 << "Vendor must be specified."
                            << "dbcVendor";
    QTest::newRow("date") << true << true << false << 0 << "Date must be specified."
                          << "txtDate";
    QTest::newRow("quantity") << true << true << true << 0 << "Quantity must be specified."
                              << "txtQuantity";
}

void TestStockInDialogs::selectedRefusals() {
    QFETCH(bool, employee);
    QFETCH(bool, vendor);
    QFETCH(bool, date);
    QFETCH(int, quantity);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    frmItemReStockSelected dialog(onItem(), employee ? 7 : 0, date ? QDate(2026, 3, 2) : QDate());
    whenShown<frmItemReStockSelected>(
        QStringLiteral("frmItemReStockSelected"), [&](frmItemReStockSelected *shown) {
            if (vendor)
                choose(child<QComboBox>(shown, QStringLiteral("dbcVendor")),
                           QStringLiteral("Bolt Supply"));
            child<QSpinBox>(shown, QStringLiteral("txtQuantity"))->setValue(quantity);
            click(shown, "cmdOK");
            QCOMPARE(m_messages->texts(), QStringList{message});
            QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
            QCOMPARE(m_messages->last().title, kTitle);
            QCOMPARE(QApplication::focusWidget(), child<QWidget>(shown, focus));
            QVERIFY(shown->isVisible());
            click(shown, "cmdCancel");
        });
    QVERIFY(dialog.startUp());
    expectNothingStocked();
}

// ---- An order's received lines -----------------------------------------------------------------

void TestStockInDialogs::poStartsAtTheUnstockedFigure() {
    frmItemReStockPO dialog(57, 7, QDate(2026, 3, 2));
    QVERIFY(dialog.startUp());
    auto *grid = child<Grid>(&dialog, QStringLiteral("vaSpread1"));
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->text(0, frmItemReStockPO::PartNumber), QStringLiteral("HB-M8"));
    QCOMPARE(grid->text(0, frmItemReStockPO::TotalReceived), QStringLiteral("12"));
    QCOMPARE(grid->text(0, frmItemReStockPO::Ordered), QStringLiteral("20"));
    // Of the 12 received, 7 were stocked at receiving.
    QCOMPARE(grid->text(0, frmItemReStockPO::Stock), QStringLiteral("5"));
    QVERIFY(grid->isColumnHidden(frmItemReStockPO::LineId));
    QVERIFY(grid->editCell(0, frmItemReStockPO::Select, true));
    click(&dialog, "cmdOK");
    QVERIFY(m_messages->shown().isEmpty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(quantityOf(m_hexBolt), 15);
    expectOneStockIn(m_hexBolt, 5, QStringLiteral("PO"), 57, m_vendor);
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM POReceived WHERE ItemID = ? AND "
                                         "StockInventory = 0"),
                          {m_boltLine})
                 .toLongLong(),
             0);

    // Opened again: nothing is left to stock on the line, and a typed 5 is refused.
    frmItemReStockPO again(57, 7, QDate(2026, 3, 2));
    QVERIFY(again.startUp());
    grid = child<Grid>(&again, QStringLiteral("vaSpread1"));
    QCOMPARE(grid->text(0, frmItemReStockPO::Stock), QStringLiteral("0"));
    QVERIFY(grid->editCell(0, frmItemReStockPO::Select, true));
    QVERIFY(grid->editCell(0, frmItemReStockPO::Stock, QStringLiteral("5")));
    click(&again, "cmdOK");
    QCOMPARE(
        m_messages->texts(),
        QStringList{QStringLiteral("Everything received on this line has been stocked already; nothing was "
                                   "stocked.")});
    QVERIFY(again.isVisible());
    QCOMPARE(quantityOf(m_hexBolt), 15);
    QCOMPARE(count(QStringLiteral("ItemReStock")), 1);
    again.close();
}

void TestStockInDialogs::poRefusesMoreThanUnstocked() {
    frmItemReStockPO dialog(57, 7, QDate(2026, 3, 2));
    QVERIFY(dialog.startUp());
    auto *grid = child<Grid>(&dialog, QStringLiteral("vaSpread1"));
    QVERIFY(grid->editCell(0, frmItemReStockPO::Select, true));
    QVERIFY(grid->editCell(0, frmItemReStockPO::Stock, QStringLiteral("6")));
    click(&dialog, "cmdOK");
    QCOMPARE(m_messages->texts(),
             QStringList{QStringLiteral("Only 5 received on this line has not been stocked "
                                        "yet; stock no more than that.")});
    QVERIFY(dialog.isVisible());
    QCOMPARE(grid->text(0, frmItemReStockPO::Stock), QStringLiteral("5"));
    expectNothingStocked();
    dialog.close();
}

// 15 received in one receipt: 6 stocked now, the dialog offers the other 9 next time, and once
// those are stocked nothing.
void TestStockInDialogs::poStocksPartAndOffersTheRest() {
    m_folder->exec(
        QStringLiteral("UPDATE POReceived SET QtyRecvd = 15 WHERE ItemID = ? AND StockInventory = 0"),
        {m_boltLine});
    m_folder->exec(QStringLiteral("UPDATE POItem SET ReceivedQuantity = 22 WHERE ID = ?"), {m_boltLine});
    const auto stock = [&](const QString &offered, const QString &typed) {
        frmItemReStockPO dialog(57, 7, QDate(2026, 3, 2));
        QVERIFY(dialog.startUp());
        auto *grid = child<Grid>(&dialog, QStringLiteral("vaSpread1"));
        QCOMPARE(grid->text(0, frmItemReStockPO::Stock), offered);
        QCOMPARE(grid->text(0, frmItemReStockPO::TotalReceived), QStringLiteral("22"));
        QVERIFY(grid->editCell(0, frmItemReStockPO::Select, true));
        if (!typed.isEmpty())
            QVERIFY(grid->editCell(0, frmItemReStockPO::Stock, typed));
        click(&dialog, "cmdOK");
        QCOMPARE(m_messages->texts(), QStringList());
        QVERIFY(!dialog.isVisible());
    };
    stock(QStringLiteral("15"), QStringLiteral("6"));
    QCOMPARE(quantityOf(m_hexBolt), 16);
    stock(QStringLiteral("9"), QString());
    QCOMPARE(quantityOf(m_hexBolt), 25);
    QCOMPARE(columnNumbers(m_folder->exec(QStringLiteral("SELECT Quantity FROM ItemReStock ORDER BY ID"))),
             (QList<qlonglong>{6, 9}));
    // Nothing is left on the line.
    frmItemReStockPO done(57, 7, QDate(2026, 3, 2));
    QVERIFY(done.startUp());
    QCOMPARE(child<Grid>(&done, QStringLiteral("vaSpread1"))->text(0, frmItemReStockPO::Stock),
             QStringLiteral("0"));
    done.close();
}

void TestStockInDialogs::poGridTakesOnlyTicksAndWholeFigures() {
    frmItemReStockPO dialog(57, 7, QDate(2026, 3, 2));
    QVERIFY(dialog.startUp());
    auto *grid = child<Grid>(&dialog, QStringLiteral("vaSpread1"));
    for (int column = 0; column < frmItemReStockPO::ColumnCount; ++column)
        QCOMPARE(grid->isCellEditable(0, column),
                 column == frmItemReStockPO::Select || column == frmItemReStockPO::Stock);
    QCOMPARE(grid->column(frmItemReStockPO::Stock).caption, QStringLiteral("Stock"));
    // A figure that is not a whole number within the column's range keeps the one shown.
    QVERIFY(!grid->editCell(0, frmItemReStockPO::Stock, QStringLiteral("2.5")));
    QVERIFY(!grid->editCell(0, frmItemReStockPO::Stock, QStringLiteral("100000000")));
    QVERIFY(!grid->editCell(0, frmItemReStockPO::PartNumber, QStringLiteral("X")));
    QCOMPARE(grid->text(0, frmItemReStockPO::Stock), QStringLiteral("5"));
    click(&dialog, "cmdSelAll");
    QCOMPARE(grid->text(1, frmItemReStockPO::Select), QStringLiteral("1"));
    dialog.close();
}

void TestStockInDialogs::poRefusesWithoutEmployeeOrDate_data() {
    QTest::addColumn<qint64>("employee");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("message");
    QTest::newRow("employee") << qint64(0) << QDate(2026, 3, 2) << "Please specify the stocking employee.";
    // An employee no longer active is not offered.
    QTest::newRow("inactive employee")
        << qint64(9) << QDate(2026, 3, 2) << "Please specify the stocking employee.";
    QTest::newRow("date") << qint64(7) << QDate() << "Please specify the stocking date.";
}

void TestStockInDialogs::poRefusesWithoutEmployeeOrDate() {
    QFETCH(qint64, employee);
    QFETCH(QDate, date);
    QFETCH(QString, message);
    frmItemReStockPO dialog(57, employee, date);
    QVERIFY(dialog.startUp());
    QVERIFY(child<Grid>(&dialog, QStringLiteral("vaSpread1"))->editCell(0, frmItemReStockPO::Select, true));
    click(&dialog, "cmdOK");
    QCOMPARE(m_messages->texts(), QStringList{message});
    QCOMPARE(m_messages->last().title, kTitle);
    QVERIFY(dialog.isVisible());
    QCOMPARE(count(QStringLiteral("ItemReStock")), 0);
    dialog.close();
}

void TestStockInDialogs::poNothingTicked() {
    frmItemReStockPO dialog(57, 7, QDate(2026, 3, 2));
    QVERIFY(dialog.startUp());
    click(&dialog, "cmdSelAll");
    click(&dialog, "cmdSelNone");
    click(&dialog, "cmdOK");
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("No Records Selected.")});
    QCOMPARE(m_messages->last().title, QStringLiteral("Nothing Selected"));
    QVERIFY(dialog.isVisible());
    dialog.close();
}

void TestStockInDialogs::poLineWithoutItemMakesOne() {
    frmItemReStockPO dialog(57, 7, QDate(2026, 3, 2));
    QVERIFY(dialog.startUp());
    auto *grid = child<Grid>(&dialog, QStringLiteral("vaSpread1"));
    QCOMPARE(grid->text(1, frmItemReStockPO::Stock), QStringLiteral("4"));
    QVERIFY(grid->editCell(1, frmItemReStockPO::Select, true));
    QVERIFY(grid->editCell(1, frmItemReStockPO::Stock, QStringLiteral("3")));
    bool created = false;
    whenShown<frmItemReStockCreate>(QStringLiteral("frmItemReStockCreate"), [&](frmItemReStockCreate *shown) {
        created = true;
        QCOMPARE(child<QLineEdit>(shown, QStringLiteral("txtDescription"))->text(),
                 QStringLiteral("Washer M8"));
        QCOMPARE(child<QLineEdit>(shown, QStringLiteral("txtPartNumber"))->text(), QStringLiteral("W-8"));
        // The figure chosen to stock, not all the line received.
        QCOMPARE(child<QSpinBox>(shown, QStringLiteral("fpQuantity"))->value(), 3);
        QCOMPARE(child<QComboBox>(shown, QStringLiteral("dbcUnits"))->currentText(), QStringLiteral("EA"));
        // A manufacturer the list lacks is left empty.
        QVERIFY(child<QComboBox>(shown, QStringLiteral("cboMan"))->currentText().isEmpty());
        // Part number first among the checks after the description.
        child<QLineEdit>(shown, QStringLiteral("txtPartNumber"))->setText(QStringLiteral("  "));
        click(shown, "cmdOK");
        QCOMPARE(m_messages->last().text, QStringLiteral("Part Number may not be blank!"));
        child<QLineEdit>(shown, QStringLiteral("txtPartNumber"))->setText(QStringLiteral("W-8"));
        click(shown, "cmdOK");
        QCOMPARE(m_messages->last().text, QStringLiteral("Location may not be blank!"));
        g_pickPath = QStringLiteral("Item Locations\\Shelf A");
        g_pickId = QString::number(m_shelf);
        click(shown, "cmdTreeLoc");
        g_pickPath = QStringLiteral("Item Types\\Bolts");
        g_pickId = QString::number(m_bolts);
        click(shown, "cmdTreeType");
        click(shown, "cmdOK");
    });
    click(&dialog, "cmdOK");
    QVERIFY(created);
    QCOMPARE(m_messages->texts().first(), QStringLiteral("W-8 is not an existing inventory item. Create?"));
    QVERIFY(!dialog.isVisible());
    const qint64 washer =
        m_folder->scalar(QStringLiteral("SELECT ID FROM Items WHERE PartNumber = 'W-8'")).toLongLong();
    QVERIFY(washer > 0);
    QCOMPARE(quantityOf(washer), 3);
    expectOneStockIn(washer, 3, QStringLiteral("PO"), 57, m_vendor);
    // The windows are told of the new item.
    QCOMPARE(m_changes->keys(QStringLiteral("Items"), DataChange::Kind::Added), QList<qint64>{washer});
}

void TestStockInDialogs::poLineMatchingSeveralUsesTheChooser() {
    const qint64 twin = m_folder->insert(
        QStringLiteral("INSERT INTO Items (Description, PartNumber, Location, Type, Quantity, Units) VALUES "
                       "('Hex Bolt M8', 'HB-M8', ?, ?, 1, 'EA')"),
        {m_shelf, m_bolts}, QStringLiteral("ID"));
    frmItemReStockPO dialog(57, 7, QDate(2026, 3, 2));
    QVERIFY(dialog.startUp());
    auto *grid = child<Grid>(&dialog, QStringLiteral("vaSpread1"));
    QVERIFY(grid->editCell(0, frmItemReStockPO::Select, true));
    QVERIFY(grid->editCell(0, frmItemReStockPO::Stock, QStringLiteral("4")));
    QList<qint64> offered;
    whenShown<frmItemReStockPOMulti>(QStringLiteral("frmItemReStockPOMulti"), [&](frmItemReStockPOMulti *d) {
        auto *list = child<Grid>(d, QStringLiteral("sprItem"));
        for (int row = 0; row < list->rowCount(); ++row)
            offered << list->rowKey(row);
        list->selectRow(1);
        click(d, "cmdSelect");
    });
    click(&dialog, "cmdOK");
    QCOMPARE(offered, (QList<qint64>{m_hexBolt, twin}));
    QCOMPARE(m_messages->texts(), QStringList{frmItemReStockPOMulti::ChooseQuestion()});
    QCOMPARE(quantityOf(twin), 5);
    QCOMPARE(quantityOf(m_hexBolt), 10);
}

// ---- A shipped job -------------------------------------------------------------------------------

void TestStockInDialogs::jobStockIn() {
    frmItemRestockJob dialog(2041, 7, QDate(2026, 3, 2));
    whenShown<frmItemRestockJob>(QStringLiteral("frmItemRestockJob"), [&](frmItemRestockJob *shown) {
        auto *quantity = child<QSpinBox>(shown, QStringLiteral("fpQuantity"));
        QCOMPARE(quantity->value(), 12);
        QCOMPARE(quantity->minimum(), 1);
        QCOMPARE(quantity->maximum(), 12);
        auto *grid = child<Grid>(shown, QStringLiteral("sprItems"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->text(0, frmItemRestockJob::Type), QStringLiteral("..\\Bolts"));
        QVERIFY(grid->isColumnHidden(frmItemRestockJob::ItemId));
        QVERIFY(!grid->isCellEditable(0, frmItemRestockJob::Quantity));
        click(shown, "cmdOK");
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Please select an item to restock.")});
        grid->selectRow(0);
        quantity->setValue(3);
        click(shown, "cmdOK");
    });
    QVERIFY(dialog.startUp());
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(quantityOf(m_hexBolt), 13);
    expectOneStockIn(m_hexBolt, 3, QStringLiteral("Job"), 2041, 0);
    QCOMPARE(m_changes->keys(QStringLiteral("Items")), QList<qint64>{m_hexBolt});
}

void TestStockInDialogs::jobRefusals_data() {
    QTest::addColumn<qint64>("employee");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("message");
    QTest::newRow("employee") << qint64(0) << QDate(2026, 3, 2) << "Please specify the stocking employee.";
    QTest::newRow("date") << qint64(7) << QDate() << "Please specify the stocking date.";
}

void TestStockInDialogs::jobRefusals() {
    QFETCH(qint64, employee);
    QFETCH(QDate, date);
    QFETCH(QString, message);
    frmItemRestockJob dialog(2041, employee, date);
    whenShown<frmItemRestockJob>(QStringLiteral("frmItemRestockJob"), [&](frmItemRestockJob *shown) {
        child<Grid>(shown, QStringLiteral("sprItems"))->selectRow(0);
        click(shown, "cmdOK");
        QCOMPARE(m_messages->texts(), QStringList{message});
        QCOMPARE(m_messages->last().title, kTitle);
        QVERIFY(shown->isVisible());
        click(shown, "cmdCancel");
    });
    QVERIFY(dialog.startUp());
    expectNothingStocked();
}

void TestStockInDialogs::jobWithoutItemMakesOne() {
    m_folder->exec(QStringLiteral("DELETE FROM POReceived"));
    InventorySelection selection = onBoltsTree();
    frmItemReStock dialog(selection);
    bool created = false;
    whenShown<frmItemReStock>(QStringLiteral("frmItemReStock"), [&](frmItemReStock *shown) {
        QVERIFY(child<QRadioButton>(shown, QStringLiteral("Option3"))->isChecked());
        choose(child<QComboBox>(shown, QStringLiteral("dbcJobNo")), QStringLiteral("2050"));
        choose(child<QComboBox>(shown, QStringLiteral("dbcEmp")), QStringLiteral("Smith, Ann"));
        child<DateEdit>(shown, QStringLiteral("txtDate"))->setDate(QDate(2026, 3, 2));
        whenShown<frmItemRestockJobCreate>(
            QStringLiteral("frmItemRestockJobCreate"), [&](frmItemRestockJobCreate *create) {
                created = true;
                QCOMPARE(child<QLineEdit>(create, QStringLiteral("txtDescription"))->text(),
                         QStringLiteral("Bracket"));
                QCOMPARE(child<QLineEdit>(create, QStringLiteral("txtPartNumber"))->text(),
                         QStringLiteral("BR-1"));
                QCOMPARE(child<QSpinBox>(create, QStringLiteral("fpQuantity"))->value(), 4);
                QCOMPARE(child<MoneyEdit>(create, QStringLiteral("fpCost"))->value(),
                         std::optional<Money>(Money::fromSql(2.25)));
                // No minimum yet: the box shows 0 until Set Flag is ticked.
                QCOMPARE(child<QLineEdit>(create, QStringLiteral("txtFlagQuantity"))->text(),
                         QStringLiteral("0"));
                QVERIFY(!child<QLineEdit>(create, QStringLiteral("txtFlagQuantity"))->isEnabled());
                click(create, "cmdTreeType");
                g_pickPath = QStringLiteral("Item Locations\\Shelf A");
                g_pickId = QString::number(m_shelf);
                click(create, "cmdTreeLoc");
                // The unit is never prefilled.
                click(create, "cmdOK");
                QCOMPARE(m_messages->last().text, QStringLiteral("Units may not be blank!"));
                choose(child<QComboBox>(create, QStringLiteral("dbcUnits")), QStringLiteral("EA"));
                click(create, "cmdOK");
            });
        click(shown, "cmdOK");
        QVERIFY(!shown->isVisible());
    });
    QVERIFY(dialog.startUp());
    QVERIFY(created);
    QCOMPARE(m_messages->texts().first(),
             QStringLiteral("An Inventory item with a description or part number "
                            "matching the job was not found. Create new item?"));
    const qint64 bracket =
        m_folder->scalar(QStringLiteral("SELECT ID FROM Items WHERE PartNumber = 'BR-1'")).toLongLong();
    QVERIFY(bracket > 0);
    QCOMPARE(quantityOf(bracket), 4);
    expectOneStockIn(bracket, 4, QStringLiteral("Job"), 2050, 0);
    QCOMPARE(m_changes->keys(QStringLiteral("Items"), DataChange::Kind::Added), QList<qint64>{bracket});
}

QTEST_MAIN(TestStockInDialogs)
#include "tst_stockindialogs.moc"
