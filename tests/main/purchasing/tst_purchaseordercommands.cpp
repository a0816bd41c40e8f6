// The purchase-order window's commands that act on the order shown: delete and go to, driven by
// their controls.
#include "CurrentUser.h"
#include "DateEdit.h"
#include "Globals.h"
#include "Grid.h"
#include "LineChoiceTree.h"
#include "MessageRecorder.h"
#include "NewOrderDialogs.h"
#include "PurchaseShop.h"
#include "PurchasingWindows.h"
#include "ReceivingRules.h"
#include "ReportControl.h"
#include "ReportPreviewWindow.h"
#include "StoredDate.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "Transaction.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmPO.h"
#include "frmPOGoto.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace PurchaseShop;

namespace {
const QString kNoMatch =
    QStringLiteral("No PO numbers match or the number you entered is for an inactive job! "
                   "Would you like to try a different number?");
} // namespace

class TestPurchaseOrderCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void deleteShowsNeighbour_data();
    void deleteShowsNeighbour();
    void deleteFailureKeepsEverything();
    void deleteKeepsTheActiveList();
    void goTo_data();
    void goTo();
    void printShowsTheOrder();
    void noDefaultReport();
    void blankNewOrder();
    void copyFromTemplate_data();
    void copyFromTemplate();
    void lastLineOffDisablesOk();
    void queryBuilderOnceRegistered();

private:
    frmPO *open() { return OpenWindow<frmPO>(QStringLiteral("frmPO")); }
    qint64 addOrder();
    qint64 count(const QString &sql, const QVariantList &values = {}) const {
        return m_folder->scalar(sql, values).toLongLong();
    }
    static void click(QWidget *window, const char *name) {
        child<QPushButton>(window, QLatin1String(name))->click();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
    QList<qint64> m_orders;
};

void TestPurchaseOrderCommands::initTestCase() {
    RegisterPurchasingWindows(WindowCatalogue::instance());
}

void TestPurchaseOrderCommands::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    CurrencySymbol = QStringLiteral("$");
    fill(*m_folder);
    m_orders = {addOrder(), addOrder(), addOrder()};
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1280, 900);
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
}

void TestPurchaseOrderCommands::cleanup() {
    {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    ClearCurrentUser();
    m_folder.reset();
}

qint64 TestPurchaseOrderCommands::addOrder() {
    const PurchaseOrder order = kellerOrder(m_folder->db());
    Transaction transaction(m_folder->db());
    const std::optional<qint64> n =
        insertPurchaseOrder(m_folder->db(), order.header, order.vendor, order.lines);
    if (!n || !transaction.commit())
        qFatal("the order was not saved");
    return *n;
}

void TestPurchaseOrderCommands::deleteShowsNeighbour_data() {
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("shown");
    QTest::newRow("middle: the next") << 1 << 2;
    QTest::newRow("first: the next") << 0 << 1;
    QTest::newRow("last: the one before") << 2 << 1;
}

void TestPurchaseOrderCommands::deleteShowsNeighbour() {
    QFETCH(int, deleted);
    QFETCH(int, shown);
    const qint64 n = m_orders.at(deleted);
    m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, LastName) VALUES (12, 'Baker')"));
    m_folder->exec(
        QStringLiteral("INSERT INTO Items (ID, PartNumber, Description, Quantity) VALUES (9, 'BR-100', "
                       "'BR-100 part', 40)"));
    // A stocked receipt on the order, a receipt on another order, and a line of no order.
    const qint64 line = count(QStringLiteral("SELECT MIN(ID) FROM POItem WHERE PONumber = ?"), {n});
    Receiving r;
    r.poNumber = n;
    r.receiver = 12;
    r.date = QDate(2026, 3, 10);
    r.lines = {{line, 5, true}};
    QCOMPARE(receiveLines(m_folder->db(), r).status, ReceivingResult::Done);
    const qint64 other = m_orders.at(shown);
    r.poNumber = other;
    r.lines = {{count(QStringLiteral("SELECT MIN(ID) FROM POItem WHERE PONumber = ?"), {other}), 1, false}};
    QCOMPARE(receiveLines(m_folder->db(), r).status, ReceivingResult::Done);
    m_folder->exec(
        QStringLiteral("INSERT INTO POItem (ItemKey, PONumber, ItemNumber, PartNumber) VALUES ('0-1', 0, "
                       "1, 'X')"));

    frmPO *window = open();
    QVERIFY(window);
    QVERIFY(window->goToRecord(n));
    QSignalSpy announced(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::No);
    click(window, "cmdDelete");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PO WHERE PONumber = ?"), {n}), 1);
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdDelete");
    QCOMPARE(recorder.texts(),
             QStringList(2, QStringLiteral("Once deleted this record will be unrecoverable! Are "
                                           "you sure you want to continue?")));
    QCOMPARE(recorder.last().title, QStringLiteral("Delete"));
    QCOMPARE(window->currentKey(), other);
    for (const char *sql :
         {"SELECT COUNT(*) FROM PO WHERE PONumber = ?", "SELECT COUNT(*) FROM POItem WHERE PONumber = ?",
          "SELECT COUNT(*) FROM POVendor WHERE OrderNumber = ?",
          "SELECT COUNT(*) FROM POReceived WHERE PONumber = ?"})
        QCOMPARE(count(QLatin1String(sql), {n}), 0);
    // Nothing else goes: the other order's receipt, the line of no order, the stock taken in.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM POReceived WHERE PONumber = ?"), {other}), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM POItem WHERE PONumber = 0")), 1);
    QCOMPARE(count(QStringLiteral("SELECT Quantity FROM Items WHERE ID = 9")), 45);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemReStock")), 1);
    QStringList tables;
    for (const QList<QVariant> &signal : announced)
        tables << signal.first().toString();
    QVERIFY2(tables.contains(QLatin1String("POItem")), qPrintable(tables.join(u',')));
}

// The delete's own notice (the order, its lines and receipts gone) leaves the list chosen as it is.
void TestPurchaseOrderCommands::deleteKeepsTheActiveList() {
    frmPO *window = open();
    QVERIFY(window);
    child<QRadioButton>(window, QStringLiteral("optActivePOsOnly_0"))->click();
    QVERIFY(window->showsActiveOnly());
    QVERIFY(window->goToRecord(m_orders.at(1)));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdDelete");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PO WHERE PONumber = ?"), {m_orders.at(1)}), 0);
    QVERIFY(window->showsActiveOnly());
    QCOMPARE(window->currentKey(), m_orders.at(2));
}

void TestPurchaseOrderCommands::deleteFailureKeepsEverything() {
    const qint64 n = m_orders.at(1);
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("PO"), QStringLiteral("DELETE"),
                          QStringLiteral("the order is refused"), {}, &error),
             qPrintable(error));
    frmPO *window = open();
    QVERIFY(window->goToRecord(n));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdDelete");
    QCOMPARE(recorder.shown().size(), 2);
    QVERIFY2(recorder.last().text.contains(QLatin1String("the order is refused")),
             qPrintable(recorder.last().text));
    QCOMPARE(window->currentKey(), n);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM POItem WHERE PONumber = ?"), {n}), 3);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM POVendor WHERE OrderNumber = ?"), {n}), 1);
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("PO")));
}

void TestPurchaseOrderCommands::goTo_data() {
    QTest::addColumn<bool>("activeOnly");
    QTest::addColumn<QString>("typed"); // "inactive": the inactive order's number
    QTest::addColumn<bool>("found");
    QTest::newRow("active order, active only") << true << "first" << true;
    QTest::newRow("inactive order, active only") << true << "inactive" << false;
    QTest::newRow("inactive order, all orders") << false << "inactive" << true;
    QTest::newRow("no such order") << false << "999999" << false;
    QTest::newRow("past 64 bits") << false << "9999999999999999999" << false;
}

void TestPurchaseOrderCommands::goTo() {
    QFETCH(bool, activeOnly);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    m_folder->exec(QStringLiteral("UPDATE PO SET Active = 0 WHERE PONumber = ?"), {m_orders.at(1)});
    if (typed == QLatin1String("first"))
        typed = QString::number(m_orders.at(0));
    else if (typed == QLatin1String("inactive"))
        typed = QString::number(m_orders.at(1));
    frmPO *window = open();
    QVERIFY(window);
    child<QRadioButton>(window, activeOnly ? QStringLiteral("optActivePOsOnly_0")
                                           : QStringLiteral("optActivePOsOnly_1"))
        ->click();
    const qint64 before = window->currentKey();
    MessageRecorder recorder;
    // Not found: Yes asks again with an empty box, and Cancel ends it there.
    recorder.answer(QMessageBox::Yes);
    whenShown<frmPOGoto>(QStringLiteral("frmPOGoto"), [&](frmPOGoto *box) {
        auto *ok = child<QPushButton>(box, QStringLiteral("cmdOK"));
        QVERIFY(!ok->isEnabled());
        child<QLineEdit>(box, QStringLiteral("selString"))->setText(typed);
        QVERIFY(ok->isEnabled());
        if (!found)
            whenShown<frmPOGoto>(QStringLiteral("frmPOGoto"), [](frmPOGoto *again) {
                QVERIFY(child<QLineEdit>(again, QStringLiteral("selString"))->text().isEmpty());
                QVERIFY(!child<QPushButton>(again, QStringLiteral("cmdOK"))->isEnabled());
                click(again, "cmdCancel");
            });
        click(box, "cmdOK");
    });
    click(window, "cmdGoto");
    QCOMPARE(recorder.texts(), found ? QStringList() : QStringList{kNoMatch});
    QCOMPARE(window->currentKey(), found ? typed.toLongLong() : before);
}

void TestPurchaseOrderCommands::printShowsTheOrder() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("PO.rpt")));
    const qint64 n = m_orders.at(1);
    frmPO *window = open();
    QVERIFY(window->goToRecord(n));
    MessageRecorder recorder;
    click(window, "cmdPrint");
    QVERIFY2(recorder.shown().isEmpty(), qPrintable(recorder.texts().join(u'\n')));
    QCOMPARE(window->crp1.SelectionFormula, QStringLiteral("({po.ponumber} = %1)").arg(n));
    QCOMPARE(window->crp1.WindowTitle, QStringLiteral("PO Report"));
    ReportPreviewWindow *preview = window->crp1.previewWindow();
    QVERIFY(preview);
    const QString text = preview->report().plainText();
    for (const QString &shown : {QStringLiteral("Purchase Order %1").arg(n), QStringLiteral("Keller Supply"),
                                 QStringLiteral("12 Mill Rd"), QStringLiteral("BR-100"),
                                 QStringLiteral("CL-7"), QStringLiteral("Net 30"), QStringLiteral("492.92")})
        QVERIFY2(text.contains(shown), qPrintable(shown));
    // The other orders are not printed.
    QVERIFY(!text.contains(QStringLiteral("Purchase Order %1").arg(m_orders.at(0))));
    QCOMPARE(window->currentKey(), n);
}

void TestPurchaseOrderCommands::noDefaultReport() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("PO.rpt")));
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = 'PO'"));
    frmPO *window = open();
    MessageRecorder recorder;
    click(window, "cmdPrint");
    QCOMPARE(recorder.texts(),
             QStringList{"You do not have a Default Report specified for this Module or the "
                         "Default Report is missing!"});
    QCOMPARE(recorder.last().title, QStringLiteral("No Default Report"));
    QVERIFY(!window->crp1.previewWindow());
}

void TestPurchaseOrderCommands::blankNewOrder() {
    frmPO *window = open();
    whenShown<frmPONew>(QStringLiteral("frmPONew"), [](frmPONew *choice) {
        QVERIFY(child<QRadioButton>(choice, QStringLiteral("optSelect_0"))->isChecked());
        click(choice, "cmdSelect");
    });
    click(window, "cmdAdd");
    QCOMPARE(window->mode(), FormMode::Add);
    QVERIFY(child<QLabel>(window, QStringLiteral("txtTotal"))->text().isEmpty());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PO")), 3);
}

void TestPurchaseOrderCommands::copyFromTemplate_data() {
    QTest::addColumn<QList<int>>("off"); // template lines taken out, by position
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QString>("total");
    QTest::newRow("all lines") << QList<int>{} << QStringList{"BR-100", "SH-22", "CL-7"}
                               << QStringList{"$52.50", "$354.00", "$86.42"} << "Total Cost = $492.92";
    QTest::newRow("line 2 off") << QList<int>{1} << QStringList{"BR-100", "CL-7"}
                                << QStringList{"$52.50", "$86.42"} << "Total Cost = $138.92";
    QTest::newRow("line 3 off") << QList<int>{2} << QStringList{"BR-100", "SH-22"}
                                << QStringList{"$52.50", "$354.00"} << "Total Cost = $406.50";
}

void TestPurchaseOrderCommands::copyFromTemplate() {
    QFETCH(QList<int>, off);
    QFETCH(QStringList, parts);
    QFETCH(QStringList, totals);
    QFETCH(QString, total);
    const qint64 n = m_orders.at(1);
    // The template was received on; the copy starts with nothing received.
    m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, LastName) VALUES (12, 'Baker')"));
    Receiving r;
    r.poNumber = n;
    r.receiver = 12;
    r.date = QDate(2026, 3, 10);
    r.lines = {{count(QStringLiteral("SELECT MIN(ID) FROM POItem WHERE PONumber = ?"), {n}), 5, false}};
    QCOMPARE(receiveLines(m_folder->db(), r).status, ReceivingResult::Done);
    frmPO *window = open();
    QVERIFY(window->goToRecord(n));
    child<QRadioButton>(window, QStringLiteral("optActivePOsOnly_0"))->click();
    whenShown<frmPONew>(QStringLiteral("frmPONew"), [&](frmPONew *choice) {
        child<QRadioButton>(choice, QStringLiteral("optSelect_1"))->setChecked(true);
        whenShown<frmPOcopyTree>(QStringLiteral("frmPOcopyTree"), [&](frmPOcopyTree *tree) {
            auto *lines = child<LineChoiceTree>(tree, QStringLiteral("tvMain"));
            QCOMPARE(lines->groupCount(), 1);
            QCOMPARE(lines->lineCount(0), 3);
            QCOMPARE(lines->chosenKeys(0).size(), 3);
            QCOMPARE(child<DateEdit>(tree, QStringLiteral("txtDate"))->date(), QDate::currentDate());
            for (int line : off)
                lines->setChosen(0, line, false);
            child<DateEdit>(tree, QStringLiteral("txtDate"))->setDate(QDate(2025, 9, 30));
            click(tree, "cmdSelect");
        });
        click(choice, "cmdSelect");
    });
    click(window, "cmdAdd");
    const qint64 m = count(QStringLiteral("SELECT MAX(PONumber) FROM PO"));
    QVERIFY(m > m_orders.last());
    QCOMPARE(window->currentKey(), m);
    QCOMPARE(window->mode(), FormMode::Browse);
    Grid *items = child<Grid>(window, QStringLiteral("sprPOItem"));
    QCOMPARE(gridColumn(items, 1), parts);
    QCOMPARE(gridColumn(items, 11), totals);
    QCOMPARE(child<QLabel>(window, QStringLiteral("txtTotal"))->text(), total);
    QSqlQuery keys = m_folder->exec(QStringLiteral("SELECT ItemKey, ItemNumber, ReceivedQuantity FROM POItem "
                                                   "WHERE PONumber = ? ORDER BY ItemNumber"),
                                    {m});
    for (int i = 1; i <= parts.size(); ++i) {
        QVERIFY(keys.next());
        QCOMPARE(keys.value(0).toString(), QStringLiteral("%1-%2").arg(m).arg(i));
        QCOMPARE(keys.value(1).toInt(), i);
        QCOMPARE(keys.value(2).toDouble(), 0.0);
    }
    QSqlQuery header = m_folder->exec(
        QStringLiteral("SELECT Active, PODate, ReqDate, Title FROM PO WHERE PONumber = ?"), {m});
    QVERIFY(header.next());
    QCOMPARE(header.value(0).toInt(), 1);
    QCOMPARE(ReadStoredDate(header.value(1)), QDate::currentDate());
    QCOMPARE(ReadStoredDate(header.value(2)), QDate(2025, 9, 30));
    QCOMPARE(header.value(3).toString(), QStringLiteral("Spring stock"));
    QCOMPARE(count(QStringLiteral("SELECT VendorID FROM POVendor WHERE OrderNumber = ?"), {m}), kKeller);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM POReceived WHERE PONumber = ?"), {m}), 0);
    // Deleting the copy shows the order before it.
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdDelete");
    QCOMPARE(window->currentKey(), m_orders.last());
}

void TestPurchaseOrderCommands::lastLineOffDisablesOk() {
    frmPO *window = open();
    QVERIFY(window->goToRecord(m_orders.at(0)));
    frmPOcopyTree tree(window->currentKey(), window);
    QVERIFY(tree.LoadItemTree());
    auto *lines = child<LineChoiceTree>(&tree, QStringLiteral("tvMain"));
    auto *ok = child<QPushButton>(&tree, QStringLiteral("cmdSelect"));
    QVERIFY(ok->isEnabled());
    for (int line : {0, 1})
        lines->setChosen(0, line, false);
    QVERIFY(ok->isEnabled());
    QVERIFY(lines->groupShowsFolder(0));
    lines->setChosen(0, 2, false);
    QVERIFY(!ok->isEnabled());
    QVERIFY(!lines->groupShowsFolder(0));
    // A double click on the vendor chooses nothing; on a line it puts it back.
    const QModelIndex vendor = lines->model()->index(0, 0, lines->model()->index(0, 0));
    emit lines->doubleClicked(vendor);
    QVERIFY(!ok->isEnabled());
    emit lines->doubleClicked(lines->model()->index(1, 0, vendor));
    QVERIFY(ok->isEnabled());
    QCOMPARE(lines->chosenKeys(0).size(), 1);
    click(&tree, "cmdCancel");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PO")), 3);
}

void TestPurchaseOrderCommands::queryBuilderOnceRegistered() {
    int runs = 0;
    WindowCatalogue::instance().add({QStringLiteral("frmPOQuery"),
                                     QStringLiteral("mnuFilePurchaseOrder"),
                                     QString(),
                                     false,
                                     {},
                                     [&runs](QWidget *) { ++runs; }});
    frmPO *window = open();
    const qint64 shown = window->currentKey();
    auto *query = child<QPushButton>(window, QStringLiteral("cmdQuery"));
    QVERIFY(query->isEnabled());
    query->click();
    QCOMPARE(runs, 1);
    QCOMPARE(window->currentKey(), shown);
    // Payables are not there yet: their button stays disabled.
    QVERIFY(!child<QPushButton>(window, QStringLiteral("cmdAP"))->isEnabled());
    QVERIFY(WindowCatalogue::instance().remove(QStringLiteral("frmPOQuery")));
}

QTEST_MAIN(TestPurchaseOrderCommands)
#include "tst_purchaseordercommands.moc"
