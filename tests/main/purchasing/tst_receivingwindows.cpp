// The received history and the receiving dialog over the purchase-order window, driven by their
// controls: receiving until the order is done, deleting a receipt, what is selected, the questions
// before stocking, the notice of an edited order's save.
#include "CurrentUser.h"
#include "DateEdit.h"
#include "Globals.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "PurchaseShop.h"
#include "PurchasingWindows.h"
#include "ReceivingRules.h"
#include "ReceivingWindows.h"
#include "SetupGuidance.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "Transaction.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmItemReStockPOMulti.h"
#include "frmPO.h"
#include "frmPOItemRestock.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace PurchaseShop;

namespace {
// The receiving grid's columns as the tests use them.
enum { Select, Stock, Part, Description, Receive, Total, Ordered };

const QString kInactive = QStringLiteral("All items have been received. This PO will be marked as Inactive.");
const QString kActive = QStringLiteral("All items have NOT been received. This PO will be marked as Active.");
} // namespace

class TestReceivingWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void receiveUntilDoneThenDeleteReceipt();
    void selection_data();
    void selection();
    void stockingQuestions_data();
    void stockingQuestions();
    void noEmployees();
    void editedOrderSaveRunsTheActiveRule();
    void receiptShowsOnTheOpenOrder_data();
    void receiptShowsOnTheOpenOrder();

private:
    frmPO *open() { return OpenWindow<frmPO>(QStringLiteral("frmPO")); }
    // Opens the history, then the receiving dialog, and has `act` work the dialog.
    void receiveThroughWindows(frmPO *po, const std::function<void(frmPOaddRec *)> &act);
    QList<qlonglong> received() const;
    qint64 active() const {
        return m_folder->scalar(QStringLiteral("SELECT Active FROM PO WHERE PONumber = ?"), {m_po})
            .toLongLong();
    }
    static void click(QWidget *window, const char *name) {
        child<QPushButton>(window, QLatin1String(name))->click();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
    qint64 m_po = 0;
    QList<qint64> m_lineIds;
};

void TestReceivingWindows::initTestCase() {
    RegisterPurchasingWindows(WindowCatalogue::instance());
}

void TestReceivingWindows::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    CurrencySymbol = QStringLiteral("$");
    fill(*m_folder);
    m_folder->exec(
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES (12, 'Ann', 'Baker'), "
                       "(15, 'Carl', 'Adams')"));
    PurchaseOrder order = kellerOrder(m_folder->db());
    order.lines[0].description = QStringLiteral("Bearing 6204");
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
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1280, 900);
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
}

void TestReceivingWindows::cleanup() {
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

QList<qlonglong> TestReceivingWindows::received() const {
    QList<qlonglong> out;
    QSqlQuery q = m_folder->exec(
        QStringLiteral("SELECT ReceivedQuantity FROM POItem WHERE PONumber = ? ORDER BY ItemNumber"), {m_po});
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

void TestReceivingWindows::receiveThroughWindows(frmPO *po, const std::function<void(frmPOaddRec *)> &act) {
    whenShown<frmRecHistory>(QStringLiteral("frmRecHistory"), [act](frmRecHistory *history) {
        whenShown<frmPOaddRec>(QStringLiteral("frmPOaddRec"), act);
        click(history, "cmdNew");
        // Still open: the order is not done yet.
        if (history->isVisible())
            click(history, "cmdClose");
    });
    click(po, "cmdHistory");
}

void TestReceivingWindows::receiveUntilDoneThenDeleteReceipt() {
    m_folder->exec(
        QStringLiteral("INSERT INTO Items (ID, PartNumber, Description, Quantity) VALUES (9, 'br-100', "
                       "'BEARING 6204', 40)"));
    Receiving first;
    first.poNumber = m_po;
    first.receiver = 12;
    first.date = QDate::currentDate();
    first.lines = {{m_lineIds.at(0), 5, true}, {m_lineIds.at(1), 3, false}};
    QCOMPARE(receiveLines(m_folder->db(), first).status, ReceivingResult::Done);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = 9")).toLongLong(), 45);

    frmPO *po = open();
    QVERIFY(po);
    QVERIFY(po->goToRecord(m_po));
    auto *onlyActive = child<QRadioButton>(po, QStringLiteral("optActivePOsOnly_0"));
    onlyActive->click();
    MessageRecorder recorder;
    QString caption;
    receiveThroughWindows(po, [&](frmPOaddRec *dialog) {
        caption = child<QGroupBox>(dialog->parentWidget(), QStringLiteral("fraHistory"))->title();
        Grid *grid = child<Grid>(dialog, QStringLiteral("vaSpread1"));
        QCOMPARE(gridColumn(grid, Part), (QStringList{"BR-100", "SH-22", "CL-7"}));
        QCOMPARE(gridColumn(grid, Total), (QStringList{"5", "3", "0"}));
        // The receiver of the latest receipt is chosen; any line may be stocked.
        QCOMPARE(child<QComboBox>(dialog, QStringLiteral("dbcEmp"))->currentText(),
                 QStringLiteral("Baker , Ann"));
        QVERIFY(grid->isCellEditable(0, Stock));
        QCOMPARE(child<DateEdit>(dialog, QStringLiteral("txtDate"))->date(), QDate::currentDate());
        for (int row : {0, 2}) {
            QVERIFY(grid->editCell(row, Select, true));
            QVERIFY(grid->editCell(row, Receive, QStringLiteral("7")));
        }
        click(dialog, "cmdOK");
    });
    QCOMPARE(caption, QStringLiteral("Received History for PO Number %1, Spring stock").arg(m_po));
    QCOMPARE(recorder.texts(), QStringList{kInactive});
    QCOMPARE(recorder.last().title, QStringLiteral("Notice"));
    QCOMPARE(received(), (QList<qlonglong>{12, 3, 7}));
    QCOMPARE(active(), 0);
    // Both dialogs closed; the order shows within every order, now inactive.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(po->currentKey(), m_po);
    QVERIFY(!child<QCheckBox>(po, QStringLiteral("chkActive"))->isChecked());
    QVERIFY(child<QRadioButton>(po, QStringLiteral("optActivePOsOnly_1"))->isChecked());
    QCOMPARE(gridColumn(child<Grid>(po, QStringLiteral("sprPOItem")), 10), (QStringList{"12", "3", "7"}));

    // The CL-7 receipt goes; the BR-100 one that was stocked stays.
    recorder.clear();
    whenShown<frmRecHistory>(QStringLiteral("frmRecHistory"), [&](frmRecHistory *history) {
        Grid *list = child<Grid>(history, QStringLiteral("sprRec"));
        QCOMPARE(gridColumn(list, 0), (QStringList{"BR-100", "SH-22", "BR-100", "CL-7"}));
        list->setCurrentCell(0, 0);
        recorder.answer(QMessageBox::Yes);
        click(history, "cmdDelete");
        QCOMPARE(recorder.last().text,
                 QStringLiteral("This record has associated inventory records and cannot be deleted."));
        list->setCurrentCell(3, 0);
        recorder.answer(QMessageBox::Yes);
        click(history, "cmdDelete");
        QCOMPARE(gridColumn(list, 0), (QStringList{"BR-100", "SH-22", "BR-100"}));
        click(history, "cmdClose");
    });
    click(po, "cmdHistory");
    QCOMPARE(recorder.texts(),
             (QStringList{"Are you sure you want to delete the selected history item?",
                          "This record has associated inventory records and cannot be deleted.",
                          "Are you sure you want to delete the selected history item?", kActive}));
    QCOMPARE(received(), (QList<qlonglong>{12, 3, 0}));
    QCOMPARE(active(), 1);
    QVERIFY(child<QCheckBox>(po, QStringLiteral("chkActive"))->isChecked());
}

void TestReceivingWindows::selection_data() {
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("message"); // empty: received
    QTest::addColumn<qlonglong>("receivedNow");
    QTest::newRow("unselected") << false << "3"
                                << "No Records Selected." << 0LL;
    QTest::newRow("empty") << true << ""
                           << "No Records Selected." << 0LL;
    QTest::newRow("zero") << true << "0"
                          << "No Records Selected." << 0LL;
    QTest::newRow("fraction") << true << "2.5"
                              << "Receive must be a whole number from 1 to 9999999." << 0LL;
    QTest::newRow("three") << true << "3"
                           << "" << 3LL;
}

void TestReceivingWindows::selection() {
    QFETCH(bool, selected);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    QFETCH(qlonglong, receivedNow);
    frmPO *po = open();
    QVERIFY(po);
    QVERIFY(po->goToRecord(m_po));
    MessageRecorder recorder;
    frmPOaddRec dialog(m_po, po);
    QVERIFY(dialog.load());
    Grid *grid = child<Grid>(&dialog, QStringLiteral("vaSpread1"));
    QVERIFY(grid->editCell(1, Select, selected));
    QVERIFY(grid->editCell(1, Receive, quantity));
    click(&dialog, "cmdOK");
    QCOMPARE(recorder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(received(), (QList<qlonglong>{0, receivedNow, 0}));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM POReceived")).toLongLong(),
             receivedNow ? 1 : 0);
    // The window shows what was received.
    QCOMPARE(child<Grid>(po, QStringLiteral("sprPOItem"))->text(1, 10), QString::number(receivedNow));
}

void TestReceivingWindows::stockingQuestions_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("shown");
    const QString create =
        QStringLiteral("Part number SH-22 is not an inventory item and cannot be stocked unless it "
                       "is created. Create?");
    QTest::newRow("none, create") << 0 << QMessageBox::Ok << QStringList{create}
                                  << QStringList{"new SH-22 x2"};
    QTest::newRow("none, cancel") << 0 << QMessageBox::Cancel << QStringList{create} << QStringList{};
    QTest::newRow("several") << 2 << QMessageBox::Ok << QStringList{frmItemReStockPOMulti::ChooseQuestion()}
                             << QStringList{"one of 2 for SH-22"};
}

void TestReceivingWindows::stockingQuestions() {
    QFETCH(int, items);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, shown);
    // The chooser lists items in their folders.
    const qint64 type = m_folder->insert(
        QStringLiteral("INSERT INTO ItemTypes (Description, Parent) VALUES ('Shafts', 0)"), {}, QStringLiteral("ID"));
    const qint64 location = m_folder->insert(
        QStringLiteral("INSERT INTO ItemLocations (Description, Parent) VALUES ('Bin 1', 0)"), {},
        QStringLiteral("ID"));
    for (int i = 0; i < items; ++i)
        m_folder->exec(QStringLiteral("INSERT INTO Items (PartNumber, Description, Type, Location) VALUES "
                                      "('SH-22', 'SH-22 part', ?, ?)"),
                       {type, location});
    frmPO *po = open();
    QVERIFY(po);
    QVERIFY(po->goToRecord(m_po));
    MessageRecorder recorder;
    recorder.answer(answer);
    frmPOaddRec dialog(m_po, po);
    QVERIFY(dialog.load());
    Grid *grid = child<Grid>(&dialog, QStringLiteral("vaSpread1"));
    QVERIFY(grid->editCell(1, Select, true));
    QVERIFY(grid->editCell(1, Stock, true));
    QVERIFY(grid->editCell(1, Receive, QStringLiteral("2")));
    // The stock dialogs open for the line; each is left without stocking.
    QStringList opened;
    if (answer == QMessageBox::Ok && items == 0)
        whenShown<frmPOItemRestock>(QStringLiteral("frmPOItemRestock"), [&](frmPOItemRestock *d) {
            opened << QStringLiteral("new %1 x%2")
                          .arg(child<QLineEdit>(d, QStringLiteral("txtPartNumber"))->text())
                          .arg(child<QSpinBox>(d, QStringLiteral("fpQuantity"))->value());
            click(d, "cmdCancel");
        });
    else if (items > 0)
        whenShown<frmItemReStockPOMulti>(QStringLiteral("frmItemReStockPOMulti"), [&](frmItemReStockPOMulti *d) {
            opened << QStringLiteral("one of %1 for SH-22").arg(child<Grid>(d, QStringLiteral("sprItem"))->rowCount());
            click(d, "cmdCancel");
        });
    click(&dialog, "cmdOK");
    QCOMPARE(recorder.texts(), questions);
    QCOMPARE(opened, shown);
    // The receipt is in whatever was answered.
    QCOMPARE(received(), (QList<qlonglong>{0, 2, 0}));
}

void TestReceivingWindows::noEmployees() {
    m_folder->exec(QStringLiteral("DELETE FROM Employee"));
    frmPO *po = open();
    QVERIFY(po);
    MessageRecorder recorder;
    click(po, "cmdHistory");
    // The window's own words, and under them where employees are made.
    QCOMPARE(recorder.texts(), QStringList{"PO items cannot be received without an employee database.\n\n" +
                                           SetupGuidance::Employees});
    QCOMPARE(recorder.last().title, QStringLiteral("System Message"));
    recorder.clear();
    frmPOaddRec dialog(m_po, po);
    QVERIFY(!dialog.load());
    QCOMPARE(
        recorder.texts(),
        QStringList{"You cannot add item to the Received History if you have no employees in the database!\n\n" +
                    SetupGuidance::Employees});
}

void TestReceivingWindows::editedOrderSaveRunsTheActiveRule() {
    // Everything received, while the stored flag stayed set (as an order written before the rule).
    Receiving all;
    all.poNumber = m_po;
    all.receiver = 12;
    all.date = QDate::currentDate();
    all.lines = {{m_lineIds.at(0), 12, false}, {m_lineIds.at(1), 3, false}, {m_lineIds.at(2), 7, false}};
    QCOMPARE(receiveLines(m_folder->db(), all).status, ReceivingResult::Done);
    m_folder->exec(QStringLiteral("UPDATE PO SET Active = 1 WHERE PONumber = ?"), {m_po});
    frmPO *po = open();
    QVERIFY(po);
    QVERIFY(po->goToRecord(m_po));
    QVERIFY(child<QCheckBox>(po, QStringLiteral("chkActive"))->isChecked());
    MessageRecorder recorder;
    click(po, "cmdEdit");
    child<QLineEdit>(po, QStringLiteral("txtTitle"))->setText(QStringLiteral("Spring stock, all in"));
    QVERIFY(po->save());
    QCOMPARE(recorder.texts(), QStringList{kInactive});
    QCOMPARE(active(), 0);
    QVERIFY(!child<QCheckBox>(po, QStringLiteral("chkActive"))->isChecked());
    // Saved again: the flag is right already, so nothing is said.
    recorder.clear();
    click(po, "cmdEdit");
    QVERIFY(po->save());
    QCOMPARE(recorder.texts(), QStringList{});
}

void TestReceivingWindows::receiptShowsOnTheOpenOrder_data() {
    QTest::addColumn<bool>("editing");
    QTest::newRow("browsing") << false;
    QTest::newRow("editing") << true;
}

void TestReceivingWindows::receiptShowsOnTheOpenOrder() {
    QFETCH(bool, editing);
    m_folder->exec(QStringLiteral("INSERT INTO Items (ID, PartNumber, Description, Quantity) VALUES (9, 'SH-22', "
                                  "'SH-22 part', 10)"));
    frmPO *po = open();
    QVERIFY(po);
    QVERIFY(po->goToRecord(m_po));
    auto *title = child<QLineEdit>(po, QStringLiteral("txtTitle"));
    if (editing) {
        click(po, "cmdEdit");
        title->setText(QStringLiteral("Spring stock, typed"));
    }
    MessageRecorder recorder;
    // A receiving dialog of its own, not opened from the order's window: the window learns of it
    // from the receipt's notice alone.
    frmPOaddRec dialog(m_po);
    QVERIFY(dialog.load());
    Grid *grid = child<Grid>(&dialog, QStringLiteral("vaSpread1"));
    QVERIFY(grid->editCell(1, Select, true));
    QVERIFY(grid->editCell(1, Stock, true));
    QVERIFY(grid->editCell(1, Receive, QStringLiteral("2")));
    click(&dialog, "cmdOK");
    QCOMPARE(recorder.texts(), QStringList{});
    QCOMPARE(received(), (QList<qlonglong>{0, 2, 0}));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = 9")).toLongLong(), 12);
    // Browsing, the order shows what its line received; editing, what the user typed stays.
    QCOMPARE(child<Grid>(po, QStringLiteral("sprPOItem"))->text(1, 10), editing ? QStringLiteral("0") : QStringLiteral("2"));
    QCOMPARE(title->text(), editing ? QStringLiteral("Spring stock, typed") : QStringLiteral("Spring stock"));
    QCOMPARE(po->mode(), editing ? FormMode::Edit : FormMode::Browse);
}

QTEST_MAIN(TestReceivingWindows)
#include "tst_receivingwindows.moc"
