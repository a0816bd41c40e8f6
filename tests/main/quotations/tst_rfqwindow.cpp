// The request-for-quotation window, driven by its controls: modes, what a group and a request show,
// the save through the line dialog, cancelling and closing, and other windows' go-to.
#include "CurrentUser.h"
#include "DateEdit.h"
#include "DateText.h"
#include "Globals.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "QuotationsWindows.h"
#include "RecordNavigator.h"
#include "RecordTarget.h"
#include "RfqLineDialogs.h"
#include "RfqShop.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmRFQ.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace RfqShop;

namespace {
// The item grid's columns as the tests read them.
enum { ItemNo, Part, Description, Maker, Type, Estimate, Job, Units, Price, Qty, Total };

// Group 20 asks Beta (vendor 9) before Alpha (vendor 10); Alpha's lines are stored numbered 3, 1, 2.
// Group 21 asks nobody yet.
void fillBetaAlpha(const TestProgramFolder &f) {
    f.exec(QStringLiteral("INSERT INTO Vendor (VendID, Company) VALUES (9, 'Beta'), (10, 'Alpha')"));
    f.exec(QStringLiteral("INSERT INTO RFQ (PONumber, Title, Complete) VALUES (20, 'Castings', 0), (21, 'Empty', 0)"));
    f.exec(QStringLiteral("INSERT INTO RFQVendor (VOrderKey, OrderNumber, VendorID, Company, MailCity) VALUES "
                          "('20-9', 20, 9, 'Beta', 'Bath')"));
    f.exec(QStringLiteral("INSERT INTO RFQVendor (VOrderKey, OrderNumber, VendorID, Company, MailCity) VALUES "
                          "('20-10', 20, 10, 'Alpha', 'Ames')"));
    addLine(f, QStringLiteral("20-10"), 3, QStringLiteral("C-3"), QStringLiteral("Third"), 1, 3);
    addLine(f, QStringLiteral("20-10"), 1, QStringLiteral("C-1"), QStringLiteral("First"), 1, 1);
    addLine(f, QStringLiteral("20-10"), 2, QStringLiteral("C-2"), QStringLiteral("Second"), 1, 2);
    addLine(f, QStringLiteral("20-9"), 1, QStringLiteral("B-1"), QStringLiteral("Beta's"), 2, 5);
}

QStringList storedLines(const TestProgramFolder &f, const QString &vOrderKey) {
    QSqlQuery q = f.exec(QStringLiteral("SELECT ItemKey, OrderNumber, VendorID, PartNumber FROM RFQItem WHERE "
                                        "VOrderKey = ? ORDER BY ItemNumber"),
                         {vOrderKey});
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(),
                                                   q.value(2).toString(), q.value(3).toString());
    return rows;
}
} // namespace

class TestRfqWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noGroups_data();
    void noGroups();
    void modeSetsControls_data();
    void modeSetsControls();
    void groupAndRequestShown();
    void groupWithoutRequestsClearsTheRequest();
    void savesAddedAndDeletedLines();
    void saveRefusedWithoutLines();
    void cancel_data();
    void cancel();
    void closing_data();
    void closing();
    void keyFilters_data();
    void keyFilters();
    void dateLimits_data();
    void dateLimits();
    void vendorRenamedKeepsRequestAndMode();
    void otherWindowsGoToARequest();

private:
    frmRFQ *open() { return OpenWindow<frmRFQ>(QStringLiteral("frmRFQ")); }
    Grid *items(frmRFQ *window) const { return child<Grid>(window, QStringLiteral("sprRFQItem")); }
    QString text(frmRFQ *window, const char *name) const {
        return child<QLineEdit>(window, QLatin1String(name))->text();
    }
    QString total(frmRFQ *window) const { return child<QLabel>(window, QStringLiteral("txtTotal"))->text(); }
    void click(QWidget *window, const char *name) { child<QPushButton>(window, QLatin1String(name))->click(); }
    // The stand-in of the creation dialogs: the rows they write, then the window shows them new.
    void makeRequest(qint64 group, bool newGroup);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
};

void TestRfqWindow::initTestCase() {
    RegisterQuotationsWindows(WindowCatalogue::instance());
}

void TestRfqWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    CurrencySymbol = QStringLiteral("$");
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1280, 900);
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
}

void TestRfqWindow::cleanup() {
    {
        MessageRecorder recorder; // a window left in Edit is let go without saving
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    ClearCurrentUser();
    m_folder.reset();
}

void TestRfqWindow::makeRequest(qint64 group, bool newGroup) {
    // Crane (vendor 9) asked in the group.
    m_folder->exec(QStringLiteral("INSERT INTO Vendor (VendID, Company) VALUES (9, 'Crane')"));
    if (newGroup)
        m_folder->exec(QStringLiteral("INSERT INTO RFQ (PONumber, Complete) VALUES (?, 0)"), {group});
    m_folder->exec(QStringLiteral("INSERT INTO RFQVendor (VOrderKey, OrderNumber, VendorID, Company) VALUES (?, ?, 9, "
                                  "'Crane')"),
                   {RfqKey::vOrderKey(group, 9), group});
}

void TestRfqWindow::noGroups_data() {
    QTest::addColumn<bool>("vendors");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("texts");
    const QString none = QStringLiteral("There are no records in the database. Before you can use the RFQ module you "
                                        "must add at least one RFQ. Would you like to do so now?");
    const QString noVendor = QStringLiteral("You must have at least one Vendor before you can use the RFQ module!");
    QTest::newRow("No") << true << int(QMessageBox::No) << QStringList{none};
    QTest::newRow("Yes, no vendor") << false << int(QMessageBox::Yes) << QStringList{none, noVendor};
    QTest::newRow("Yes, a vendor") << true << int(QMessageBox::Yes) << QStringList{none};
}

void TestRfqWindow::noGroups() {
    QFETCH(bool, vendors);
    QFETCH(int, answer);
    if (vendors)
        m_folder->exec(QStringLiteral("INSERT INTO Vendor (VendID, Company) VALUES (7, 'Apex Metals')"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::StandardButton(answer));
    // Yes with a vendor to ask goes on to the choice of the first group's vendor, cancelled here.
    if (vendors && answer == QMessageBox::Yes)
        whenShown<QDialog>(QStringLiteral("frmRfqVendorSelect"), [](QDialog *select) { select->reject(); });
    QVERIFY(!open());
    QTEST(recorder.texts(), "texts");
    QCOMPARE(recorder.shown().first().title, QStringLiteral("No Records!"));
    if (recorder.shown().size() > 1)
        QCOMPARE(recorder.last().title, QStringLiteral("Warning"));
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmRFQ")));
}

void TestRfqWindow::modeSetsControls_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("deleteOne"); // a line deleted, none chosen since
    QTest::addColumn<QString>("enabled"); // of Edit Save AddItem EditItem DelItem, 1 or 0
    QTest::newRow("Browse, lines") << false << 0 << false << "10000";
    QTest::newRow("Browse, ship-to") << false << 2 << false << "10000";
    QTest::newRow("Edit, lines") << true << 0 << false << "01111";
    QTest::newRow("Edit, notes") << true << 1 << false << "01000";
    QTest::newRow("Edit, ship-to") << true << 2 << false << "01000";
    QTest::newRow("Edit, a line deleted") << true << 0 << true << "01100";
}

void TestRfqWindow::modeSetsControls() {
    QFETCH(bool, edit);
    QFETCH(int, tab);
    QFETCH(bool, deleteOne);
    fill(*m_folder);
    frmRFQ *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Request For Quotation"));
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-7")));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    if (edit)
        click(window, "cmdEdit");
    child<QTabWidget>(window, QStringLiteral("tab1"))->setCurrentIndex(tab);
    if (deleteOne)
        click(window, "cmdDelItem");
    QString enabled;
    for (const char *name : {"cmdEdit", "cmdSave", "cmdAddItem", "cmdEditItem", "cmdDelItem"})
        enabled += child<QPushButton>(window, QLatin1String(name))->isEnabled() ? u'1' : u'0';
    QTEST(enabled, "enabled");
    auto *label = child<QLabel>(window, QStringLiteral("lblEditMode"));
    QCOMPARE(label->text(), edit ? QStringLiteral("EDIT") : QStringLiteral("BROWSE"));
    QCOMPARE(label->palette().color(QPalette::WindowText), edit ? QColor(0, 255, 0) : QColor(255, 0, 0));
    QCOMPARE(window->helpContext(), edit ? 16100 : 16000);
    QCOMPARE(child<QPushButton>(window, QStringLiteral("cmdClose"))->isVisible(), !edit);
    QCOMPARE(child<QPushButton>(window, QStringLiteral("cmdCancel"))->isVisible(), edit);
    QCOMPARE(child<RecordNavigator>(window, QStringLiteral("datRFQ"))->isEnabled(), !edit);
    QCOMPARE(child<Grid>(window, QStringLiteral("sprVendor"))->isEnabled(), !edit);
    for (const char *field : {"txtTitle", "txtVMailCity", "txtvPhone", "txtEmail", "txtShip2Zip"})
        QVERIFY2(child<QLineEdit>(window, QLatin1String(field))->isReadOnly() == !edit, field);
    QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcTerms"))->isEnabled(), edit);
    QCOMPARE(child<QPlainTextEdit>(window, QStringLiteral("txtVNotes"))->isReadOnly(), !edit);
    // The commands on the group and request shown work in Browse only; without the query builder in
    // this program its button stays disabled whatever the mode.
    for (const char *command : {"cmdAdd", "cmdDelete", "cmdGoto", "cmdPrint", "cmdCreatePO"})
        QVERIFY2(child<QPushButton>(window, QLatin1String(command))->isEnabled() == !edit, command);
    QVERIFY(!child<QPushButton>(window, QStringLiteral("cmdQuery"))->isEnabled());
    QCOMPARE(recorder.texts(), deleteOne ? QStringList{"Are you sure you want to delete Item 1?"} : QStringList{});
}

void TestRfqWindow::groupAndRequestShown() {
    fillBetaAlpha(*m_folder);
    m_folder->exec(QStringLiteral("DELETE FROM RFQ WHERE PONumber = 21"));
    MessageRecorder recorder;
    frmRFQ *window = open();
    QVERIFY(window);
    QCOMPARE(child<QLabel>(window, QStringLiteral("txtGroupNumber"))->text(), QStringLiteral("20"));
    QCOMPARE(text(window, "txtTitle"), QStringLiteral("Castings"));
    Grid *vendors = child<Grid>(window, QStringLiteral("sprVendor"));
    QCOMPARE(gridColumn(vendors, 1), (QStringList{"Alpha", "Beta"}));
    QCOMPARE(text(window, "txtRFQNum"), QStringLiteral("20-10"));
    QCOMPARE(text(window, "txtVMailCity"), QStringLiteral("Ames"));
    QCOMPARE(text(window, "txtVID"), QStringLiteral("10"));
    QCOMPARE(gridColumn(items(window), ItemNo), (QStringList{"1", "2", "3"}));
    QCOMPARE(gridColumn(items(window), Part), (QStringList{"C-1", "C-2", "C-3"}));
    QCOMPARE(gridColumn(child<Grid>(window, QStringLiteral("sprNotes")), 1), (QStringList{"First", "Second", "Third"}));
    QCOMPARE(total(window), QStringLiteral("Total Cost = $6.00"));

    vendors->setCurrentCell(1, 1);
    QCOMPARE(text(window, "txtRFQNum"), QStringLiteral("20-9"));
    QCOMPARE(text(window, "txtVMailCity"), QStringLiteral("Bath"));
    QCOMPARE(gridColumn(items(window), Part), QStringList{"B-1"});
    QCOMPARE(total(window), QStringLiteral("Total Cost = $10.00"));
    QVERIFY(recorder.texts().isEmpty());
}

void TestRfqWindow::groupWithoutRequestsClearsTheRequest() {
    fillBetaAlpha(*m_folder);
    MessageRecorder recorder;
    frmRFQ *window = open();
    QVERIFY(window);
    // Opens on the highest group, 21, which asks nobody.
    QCOMPARE(child<QLabel>(window, QStringLiteral("txtGroupNumber"))->text(), QStringLiteral("21"));
    QVERIFY(text(window, "txtRFQNum").isEmpty());
    child<RecordNavigator>(window, QStringLiteral("datRFQ"))->movePrevious();
    QCOMPARE(text(window, "txtRFQNum"), QStringLiteral("20-10"));
    child<RecordNavigator>(window, QStringLiteral("datRFQ"))->moveNext();
    for (const char *box : {"txtRFQNum", "txtVID", "txtVMailCity"})
        QVERIFY2(text(window, box).isEmpty(), box);
    QCOMPARE(items(window)->rowCount(), 0);
    QCOMPARE(child<Grid>(window, QStringLiteral("sprNotes"))->rowCount(), 0);
    QCOMPARE(child<Grid>(window, QStringLiteral("sprVendor"))->rowCount(), 0);
    QVERIFY(total(window).isEmpty());
    // Nothing can go into a request: no line to add, and a save is refused.
    click(window, "cmdEdit");
    QVERIFY(!child<QPushButton>(window, QStringLiteral("cmdAddItem"))->isEnabled());
    click(window, "cmdSave");
    QCOMPARE(recorder.texts(), QStringList{"You must have at least One (1) Line Item to save this record!"});
    QCOMPARE(window->mode(), FormMode::Edit);
    QCOMPARE(storedLines(*m_folder, QStringLiteral("20-10")).size(), 3);
}

void TestRfqWindow::savesAddedAndDeletedLines() {
    fill(*m_folder);
    // A stored issue date past today's limit stays as it is.
    const QDate later = QDate::currentDate().addDays(10);
    m_folder->exec(QStringLiteral("UPDATE RFQ SET PODate = ? WHERE PONumber = 12"),
                   {later.toString(Qt::ISODate)});
    frmRFQ *window = open();
    QVERIFY(window);
    MessageRecorder recorder;
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-7")));
    QCOMPARE(gridColumn(items(window), Part), (QStringList{"AL-6061", "SS-304", "BR-360"}));
    click(window, "cmdEdit");
    QSignalSpy announced(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    whenShown<frmRFQaddItem>(QStringLiteral("frmRFQaddItem"), [](frmRFQaddItem *dialog) {
        child<QLineEdit>(dialog, QStringLiteral("txtPartNumber"))->setText(QStringLiteral("DELRIN"));
        child<QLineEdit>(dialog, QStringLiteral("txtDescription"))->setText(QStringLiteral("Delrin sheet"));
        child<QComboBox>(dialog, QStringLiteral("dbcUnits"))->setCurrentText(QStringLiteral("EA"));
        child<QLineEdit>(dialog, QStringLiteral("txtPrice"))->setText(QStringLiteral("14"));
        child<QLineEdit>(dialog, QStringLiteral("txtQty"))->setText(QStringLiteral("3"));
        child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
    });
    click(window, "cmdAddItem");
    Grid *grid = items(window);
    QCOMPARE(gridColumn(grid, ItemNo), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(gridColumn(grid, Total), (QStringList{"$234.50", "$244.50", "$9.69", "$42.00"}));
    QCOMPARE(gridColumn(grid, Price).last(), QStringLiteral("$14.0000"));
    QCOMPARE(total(window), QStringLiteral("Total Cost = $530.69"));
    click(window, "cmdSave");
    QVERIFY2(recorder.texts().isEmpty(), qPrintable(recorder.texts().join(u'|')));
    QCOMPARE(window->mode(), FormMode::Browse);
    QVERIFY(announced.contains(QVariantList{QStringLiteral("RFQItem")}));
    QCOMPARE(storedLines(*m_folder, QStringLiteral("12-7")),
             (QStringList{"12-7-1 12 7 AL-6061", "12-7-2 12 7 SS-304", "12-7-3 12 7 BR-360", "12-7-4 12 7 DELRIN"}));
    QCOMPARE(text(window, "txtRFQNum"), QStringLiteral("12-7"));
    QCOMPARE(total(window), QStringLiteral("Total Cost = $530.69"));

    click(window, "cmdEdit");
    recorder.answer(QMessageBox::Yes);
    grid->setCurrentCell(1, Part);
    click(window, "cmdDelItem");
    QCOMPARE(recorder.texts(), QStringList{"Are you sure you want to delete Item 2?"});
    QCOMPARE(recorder.last().title, QStringLiteral("Delete Item"));
    QVERIFY(grid->isRowHidden(1));
    QCOMPARE(grid->text(2, ItemNo), QStringLiteral("2"));
    QCOMPARE(total(window), QStringLiteral("Total Cost = $286.19"));
    click(window, "cmdSave");
    QCOMPARE(window->mode(), FormMode::Browse);
    QCOMPARE(storedLines(*m_folder, QStringLiteral("12-7")),
             (QStringList{"12-7-1 12 7 AL-6061", "12-7-2 12 7 BR-360", "12-7-3 12 7 DELRIN"}));
    QCOMPARE(gridColumn(grid, ItemNo), (QStringList{"1", "2", "3"}));
    QCOMPARE(total(window), QStringLiteral("Total Cost = $286.19"));
    // Brook's request and the stored date are as they were.
    QCOMPARE(storedLines(*m_folder, QStringLiteral("12-8")).size(), 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT PODate FROM RFQ WHERE PONumber = 12")).toString().left(10),
             later.toString(Qt::ISODate));
    QCOMPARE(child<DateEdit>(window, QStringLiteral("txtPODate"))->date(), later);
}

void TestRfqWindow::saveRefusedWithoutLines() {
    fill(*m_folder);
    frmRFQ *window = open();
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-8")));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdEdit");
    child<QLineEdit>(window, QStringLiteral("txtTitle"))->setText(QStringLiteral("Changed"));
    items(window)->setCurrentCell(0, Part);
    click(window, "cmdDelItem");
    click(window, "cmdSave");
    QCOMPARE(recorder.last().text, QStringLiteral("You must have at least One (1) Line Item to save this record!"));
    QCOMPARE(recorder.last().title, QStringLiteral("Error!"));
    QCOMPARE(window->mode(), FormMode::Edit);
    QVERIFY(items(window)->isRowHidden(0));
    QCOMPARE(text(window, "txtTitle"), QStringLiteral("Changed"));
    QCOMPARE(storedLines(*m_folder, QStringLiteral("12-8")).size(), 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Title FROM RFQ WHERE PONumber = 12")).toString(),
             QStringLiteral("Bar stock"));
}

void TestRfqWindow::cancel_data() {
    QTest::addColumn<QString>("record"); // "existing", "new group", "only group", "new request"
    QTest::addColumn<QString>("group");  // shown afterwards; empty: the window closed
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("requests"); // of the database afterwards
    QTest::newRow("existing") << "existing" << "12" << "12-7" << QStringList{"12-7", "12-8", "13-7"};
    QTest::newRow("new group") << "new group" << "13" << "13-7" << QStringList{"12-7", "12-8", "13-7"};
    QTest::newRow("new group, the only one") << "only group" << "" << "" << QStringList{};
    QTest::newRow("new request") << "new request" << "12" << "12-7" << QStringList{"12-7", "12-8", "13-7"};
}

void TestRfqWindow::cancel() {
    QFETCH(QString, record);
    QFETCH(QString, group);
    if (record != QLatin1String("only group"))
        fill(*m_folder);
    if (record == QLatin1String("new request"))
        makeRequest(kGroup, false);
    else if (record != QLatin1String("existing"))
        makeRequest(30, true);
    frmRFQ *window = open();
    QVERIFY(window);
    QPointer<frmRFQ> alive(window);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    if (record == QLatin1String("existing")) {
        QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-8")));
        click(window, "cmdEdit");
        child<QLineEdit>(window, QStringLiteral("txtTitle"))->setText(QStringLiteral("Changed"));
    } else if (record == QLatin1String("new request")) {
        QVERIFY(window->showNewVendorRequest(QStringLiteral("12-9")));
        QVERIFY(window->newVend);
    } else {
        QVERIFY(window->showNewGroup(30, QStringLiteral("30-9")));
        QVERIFY(window->newOne);
    }
    QCOMPARE(window->mode(), FormMode::Edit);
    click(window, "cmdCancel");
    QCOMPARE(recorder.texts(), QStringList{"Are you sure you want to cancel?"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QSqlQuery q = m_folder->exec(QStringLiteral("SELECT VOrderKey FROM RFQVendor ORDER BY VOrderKey"));
    QStringList requests;
    while (q.next())
        requests << q.value(0).toString();
    QTEST(requests, "requests");
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM RFQ WHERE PONumber = 30")).toInt(), 0);
    if (group.isEmpty()) {
        QVERIFY(!alive || WindowRegistry::instance().isClosing(alive));
        QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmRFQ")));
        return;
    }
    QVERIFY(alive);
    QCOMPARE(window->mode(), FormMode::Browse);
    QVERIFY(!window->newOne && !window->newVend);
    QCOMPARE(child<QLabel>(window, QStringLiteral("txtGroupNumber"))->text(), group);
    QTEST(text(window, "txtRFQNum"), "request");
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Title FROM RFQ WHERE PONumber = 12")).toString(),
             QStringLiteral("Bar stock"));
    if (record == QLatin1String("existing"))
        QCOMPARE(text(window, "txtTitle"), QStringLiteral("Bar stock"));
}

void TestRfqWindow::closing_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("requests"); // of group 12 afterwards
    QTest::newRow("No takes the new request back") << int(QMessageBox::No) << true << QStringList{"12-7", "12-8"};
    QTest::newRow("Cancel keeps the window and what was typed")
        << int(QMessageBox::Cancel) << false << QStringList{"12-7", "12-8", "12-9"};
}

void TestRfqWindow::closing() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    fill(*m_folder);
    makeRequest(kGroup, false);
    frmRFQ *window = open();
    QVERIFY(window->showNewVendorRequest(QStringLiteral("12-9")));
    child<QLineEdit>(window, QStringLiteral("txtVContact"))->setText(QStringLiteral("Cora"));
    QPointer<frmRFQ> alive(window);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::StandardButton(answer));
    window->close();
    QCOMPARE(recorder.texts(), QStringList{"Would you like to save the current record before closing?"});
    QCOMPARE(recorder.last().title, QStringLiteral("Save & Exit?"));
    QSqlQuery q = m_folder->exec(QStringLiteral("SELECT VOrderKey FROM RFQVendor WHERE OrderNumber = 12 ORDER BY "
                                                "VOrderKey"));
    QStringList requests;
    while (q.next())
        requests << q.value(0).toString();
    QTEST(requests, "requests");
    QCOMPARE(WindowRegistry::instance().isOpen(QStringLiteral("frmRFQ")), !closed);
    if (closed)
        return;
    QVERIFY(alive);
    QCOMPARE(window->mode(), FormMode::Edit);
    QVERIFY(window->newVend);
    QCOMPARE(text(window, "txtVContact"), QStringLiteral("Cora"));
}

void TestRfqWindow::keyFilters_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("e-mail") << "txtEmail" << "a'b#c[d]e|f\"g" << "abcdefg";
    QTest::newRow("ship-to e-mail") << "txtShip2Email" << "x'#y" << "xy";
    QTest::newRow("postal code") << "txtZip" << "4'5#6|\"" << "45#6";
    QTest::newRow("ship-to postal code") << "txtShip2Zip" << "'A#1" << "A#1";
    QTest::newRow("phone") << "txtvPhone" << "555-'#1" << "555-#1";
    QTest::newRow("fax") << "txtvFax" << "5|5" << "55";
}

void TestRfqWindow::keyFilters() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    fill(*m_folder);
    frmRFQ *window = open();
    click(window, "cmdEdit");
    auto *edit = child<QLineEdit>(window, box);
    edit->clear();
    QTest::keyClicks(edit, typed);
    QTEST(edit->text(), "kept");
}

void TestRfqWindow::dateLimits_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("days"); // from today
    QTest::addColumn<bool>("accepted");
    QTest::newRow("issued today") << "txtPODate" << 0 << true;
    QTest::newRow("issued tomorrow") << "txtPODate" << 1 << false;
    QTest::newRow("required today") << "txtReqDate" << 0 << true;
    QTest::newRow("required yesterday") << "txtReqDate" << -1 << false;
}

void TestRfqWindow::dateLimits() {
    QFETCH(QString, box);
    QFETCH(int, days);
    QFETCH(bool, accepted);
    fill(*m_folder);
    frmRFQ *window = open();
    click(window, "cmdEdit");
    MessageRecorder recorder;
    auto *date = child<DateEdit>(window, box);
    date->setFocus();
    date->clear();
    QTest::keyClicks(date, ShortDate(QDate::currentDate().addDays(days)));
    QCOMPARE(date->commit(), accepted);
    QCOMPARE(recorder.texts().size(), accepted ? 0 : 1);
}

void TestRfqWindow::vendorRenamedKeepsRequestAndMode() {
    fill(*m_folder);
    frmRFQ *window = open();
    QVERIFY(window->goToRecord(kGroup, QStringLiteral("12-8")));
    click(window, "cmdEdit");
    child<QLineEdit>(window, QStringLiteral("txtVContact"))->setText(QStringLiteral("Typed"));
    // The vendor window's save: the vendor and its requests' company, then the announcement.
    m_folder->exec(QStringLiteral("UPDATE Vendor SET Company = 'Zenith Supply' WHERE VendID = 8"));
    m_folder->exec(QStringLiteral("UPDATE RFQVendor SET Company = 'Zenith Supply' WHERE VendorID = 8"));
    WindowRegistry::instance().notifyLookupChanged(QStringLiteral("Vendor"));
    QCOMPARE(gridColumn(child<Grid>(window, QStringLiteral("sprVendor")), 1),
             (QStringList{"Apex Metals", "Zenith Supply"}));
    QCOMPARE(window->mode(), FormMode::Edit);
    QCOMPARE(text(window, "txtRFQNum"), QStringLiteral("12-8"));
    QCOMPARE(text(window, "txtVContact"), QStringLiteral("Typed"));
    QCOMPARE(window->shown().request.vendor.company, QStringLiteral("Zenith Supply"));
}

void TestRfqWindow::otherWindowsGoToARequest() {
    fill(*m_folder);
    const RecordOpening history{QStringLiteral("frmRFQ"), QStringLiteral("RFQ"), {}};
    MessageRecorder recorder;
    QCOMPARE(OpenRecordIn(history, QStringLiteral("12-8")), RecordOpened::Moved);
    auto *window = WindowRegistry::instance().find<frmRFQ>(QStringLiteral("frmRFQ"));
    QVERIFY(window);
    QCOMPARE(child<QLabel>(window, QStringLiteral("txtGroupNumber"))->text(), QStringLiteral("12"));
    QCOMPARE(text(window, "txtRFQNum"), QStringLiteral("12-8"));
    // A request that is not there moves nothing.
    QCOMPARE(OpenRecordIn(history, QStringLiteral("12-99")), RecordOpened::NotMoved);
    QCOMPARE(text(window, "txtRFQNum"), QStringLiteral("12-8"));
    click(window, "cmdEdit");
    QCOMPARE(OpenRecordIn(history, QStringLiteral("13-7")), RecordOpened::Locked);
    QCOMPARE(recorder.last().text,
             QStringLiteral("The RFQ Module is currently in 'Edit' or 'Add' mode.  You cannot goto a record unless "
                            "the RFQ module is in 'Browse' mode"));
    QCOMPARE(recorder.last().title, QStringLiteral("RFQ Module Locked!"));
    QCOMPARE(text(window, "txtRFQNum"), QStringLiteral("12-8"));
}

QTEST_MAIN(TestRfqWindow)
#include "tst_rfqwindow.moc"
