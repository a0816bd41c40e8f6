// The issue dialog: an item's stock issued to a job, a customer or an overhead operation, the
// job's fixed cost with its question asked before anything is written, the refusals, and the
// item's change announced at the commit.
#include "ChangeRecorder.h"
#include "Globals.h"
#include "InventorySelection.h"
#include "MessageRecorder.h"
#include "StockMoves.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "TreeKeys.h"
#include "frmItemIssueInv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

const QString kTitle = QStringLiteral("System Message");
const QString kAboveStock = QStringLiteral("Issue quantity cannot be larger than item inventory quantity.");

} // namespace

class TestIssueDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opening_data();
    void opening();
    void issueTypes_data();
    void issueTypes();
    void refusals_data();
    void refusals();
    void exactlyTheStockOnHand();
    void otherWorkstationIssuedMeanwhile();
    void fixedCost_data();
    void fixedCost();
    void fixedCostSwitchedAway();
    void otherWordsChangeNothing();
    void noItemSelected();
    void modalRunAndCancel();

private:
    InventorySelection selection(qint64 item) const;
    // The dialog for the bolt, loaded and shown; null when it did not load.
    std::unique_ptr<frmItemIssueInv> open();
    // Fills the dialog for an issue of the type with the quantity (Ann issuing, today).
    void fill(frmItemIssueInv *dialog, const QString &type, const QString &quantity);
    qint64 count(const QString &sql, const QVariantList &values = {}) const {
        return m_folder->scalar(sql, values).toLongLong();
    }
    double number(const QString &sql, const QVariantList &values = {}) const {
        return m_folder->scalar(sql, values).toDouble();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_bolt = 0; // Hex Bolt M8: 10 EA on hand, flagged below 8, 0.35 each
};

void TestIssueDialog::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_folder->exec(QStringLiteral(
        "INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus) VALUES (12, 'Ann', 'Lee', 'Active'), "
        "(15, 'Bob', 'Ray', 'Active'), (20, 'Cy', 'Old', 'Inactive'), (9, 'Di', 'Ash', 'Active')"));
    const qint64 type = m_folder->insert(
        QStringLiteral("INSERT INTO ItemTypes (Description, Parent) VALUES ('Fasteners', 0)"), {},
        QStringLiteral("ID"));
    const qint64 location = m_folder->insert(
        QStringLiteral("INSERT INTO ItemLocations (Description, Parent) VALUES ('Bin 4', 0)"), {},
        QStringLiteral("ID"));
    m_bolt = m_folder->insert(
        QStringLiteral(
            "INSERT INTO Items (Description, PartNumber, Manufacturer, Units, Quantity, FlagQuantity, "
            "PricePer, Type, Location) VALUES ('Hex Bolt M8', 'HB-M8', 'Acme', 'EA', 10, 8, 0.35, ?, ?)"),
        {type, location}, QStringLiteral("ID"));
    m_folder->exec(
        QStringLiteral("INSERT INTO MiscItems (ItemNo, Description, UnitOfMeasure, UnitPrice) VALUES "
                       "(40, 'Hex Bolt M8', 'EA', 0.35), (30, 'Setup', 'EA', 18.5)"));
    m_folder->exec(QStringLiteral("INSERT INTO Customer (CustID, Company) VALUES (4, 'Baxter Tool'), "
                                  "(6, 'Abbot Mills')"));
    m_folder->exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES "
                                  "(7, 'Cleanup', 'O'), (8, 'Aisle sweep', 'O'), (3, 'Milling', 'I')"));
    m_folder->exec(
        QStringLiteral("INSERT INTO Job (JobNo, CustID, PartNo, Description, Quantity, JobShopCost, "
                       "Shipped) VALUES (2041, 4, 'BR-1', 'Bracket', 12, 1.5417, 0), "
                       "(2039, 4, 'BR-0', 'Plate', 1, 0, 0), (2050, 4, 'BR-2', 'Old', 1, 0, 1)"));
    m_folder->exec(
        QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, UnitOfMeasure, UnitPrice, Quantity, "
                       "CostAmount) VALUES (2041, 30, 'EA', 18.5, 1, 18.5)"));
}

void TestIssueDialog::cleanup() {
    m_folder.reset();
}

InventorySelection TestIssueDialog::selection(qint64 item) const {
    InventorySelection s;
    s.view = InventoryView::Type;
    s.treeClick = false;
    s.parentKey = FolderNodeKey(0);
    s.rowKey = ItemRowKey(item);
    s.rowText = QStringLiteral("Hex Bolt M8");
    return s;
}

std::unique_ptr<frmItemIssueInv> TestIssueDialog::open() {
    auto dialog = std::make_unique<frmItemIssueInv>(selection(m_bolt));
    if (!dialog->load())
        return nullptr;
    dialog->show();
    return dialog;
}

void TestIssueDialog::fill(frmItemIssueInv *dialog, const QString &type, const QString &quantity) {
    choose(combo(dialog, "dbcEmployee"), QStringLiteral("Lee,Ann"));
    choose(combo(dialog, "cboIssueType"), type);
    box(dialog, "txtQuantity")->setText(quantity);
}

void TestIssueDialog::opening_data() {
    QTest::addColumn<QVariantList>("issuers"); // employees of earlier issues
    QTest::addColumn<QString>("employee");     // preselected
    QTest::addColumn<QString>("empId");
    QTest::newRow("nobody issued yet") << QVariantList{} << ""
                                       << "";
    QTest::newRow("the highest number") << QVariantList{12, 15, 9} << "Ray,Bob"
                                        << "15";
    QTest::newRow("the highest is inactive") << QVariantList{12, 20} << ""
                                             << "";
}

void TestIssueDialog::opening() {
    QFETCH(QVariantList, issuers);
    QFETCH(QString, employee);
    QFETCH(QString, empId);
    for (const QVariant &issuer : issuers)
        m_folder->exec(
            QStringLiteral("INSERT INTO ItemIssue (ItemID, Quantity, Employee, Date, IssueTo, Type) "
                           "VALUES (?, 0, ?, '2026-01-05', 6, 'Sales')"),
            {m_bolt, issuer});
    MessageRecorder messages;
    ChangeRecorder changes;
    const auto dialog = open();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Issue Inventory Item"));
    QCOMPARE(label(dialog.get(), "lblItem"), QStringLiteral("Hex Bolt M8"));
    QCOMPARE(label(dialog.get(), "Label5"), QStringLiteral("HB-M8"));
    QCOMPARE(label(dialog.get(), "Label7"), QStringLiteral("Acme"));
    QCOMPARE(label(dialog.get(), "Label11"), QStringLiteral("..\\Bin 4"));
    QCOMPARE(label(dialog.get(), "Label12"), QStringLiteral("..\\Fasteners"));
    QCOMPARE(label(dialog.get(), "Label13"), QStringLiteral("10 EA"));
    QCOMPARE(box(dialog.get(), "txtQuantity")->text(), QStringLiteral("0"));
    QCOMPARE(child<QWidget>(dialog.get(), QStringLiteral("txtDate"))->property("date").toDate(),
             QDate::currentDate());
    // Active employees by last name, the list word "LastName,FirstName".
    QComboBox *employees = combo(dialog.get(), "dbcEmployee");
    QStringList names;
    for (int i = 0; i < employees->count(); ++i)
        names << employees->itemText(i);
    QCOMPARE(names, (QStringList{"Ash,Di", "Lee,Ann", "Ray,Bob"}));
    QCOMPARE(employees->currentText(), employee);
    QCOMPARE(box(dialog.get(), "txtEmpID")->text(), empId);
    QCOMPARE(combo(dialog.get(), "cboIssueType")->currentText(), QString());
    QVERIFY(!combo(dialog.get(), "dbcInfo")->isVisible());
    QVERIFY(!child<QCheckBox>(dialog.get(), QStringLiteral("chkFixedCost"))->isVisible());
    QVERIFY(dialog->issueType.isEmpty());
    QVERIFY(messages.shown().isEmpty());
}

void TestIssueDialog::issueTypes_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("info"); // txtInfo; empty and hidden for a job
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("issueTo");
    QTest::newRow("job") << "Job"
                         << "Job" << QStringList{"2041", "2039"} << ""
                         << "Job" << qint64(2041);
    QTest::newRow("sales") << "Sales"
                           << "Customer" << QStringList{"Abbot Mills", "Baxter Tool"} << "6"
                           << "Sales" << qint64(6);
    QTest::newRow("overhead") << "OverHead"
                              << "OverHead" << QStringList{"Aisle sweep", "Cleanup"} << "8"
                              << "Overhead" << qint64(8);
}

void TestIssueDialog::issueTypes() {
    QFETCH(QString, word);
    QFETCH(QString, caption);
    QFETCH(QStringList, entries);
    QFETCH(QString, info);
    QFETCH(QString, code);
    QFETCH(qint64, issueTo);
    MessageRecorder messages;
    ChangeRecorder changes;
    const auto dialog = open();
    QVERIFY(dialog);
    fill(dialog.get(), word, QStringLiteral("3"));
    QCOMPARE(label(dialog.get(), "lblInfo"), caption);
    QComboBox *infoBox = combo(dialog.get(), "dbcInfo");
    QVERIFY(infoBox->isVisible());
    QStringList shown;
    for (int i = 0; i < infoBox->count(); ++i)
        shown << infoBox->itemText(i);
    QCOMPARE(shown, entries);
    QCOMPARE(infoBox->currentIndex(), 0);
    QCOMPARE(box(dialog.get(), "txtInfo")->isVisible(), word != u"Job");
    QCOMPARE(box(dialog.get(), "txtInfo")->text(), info);
    QCOMPARE(child<QCheckBox>(dialog.get(), QStringLiteral("chkFixedCost"))->isVisible(), word == u"Job");
    QCOMPARE(dialog->issueType, code);

    click(dialog.get(), "cmdOK");
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QVERIFY(!dialog->isVisible());
    QVERIFY(dialog->issued());
    QSqlQuery row = m_folder->exec(
        QStringLiteral("SELECT ItemID, Quantity, Employee, Date, IssueTo, Type FROM ItemIssue"));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toLongLong(), m_bolt);
    QCOMPARE(row.value(1).toLongLong(), 3);
    QCOMPARE(row.value(2).toLongLong(), 12);
    QVERIFY(row.value(3).toString().startsWith(QDate::currentDate().toString(Qt::ISODate)));
    QCOMPARE(row.value(4).toLongLong(), issueTo);
    QCOMPARE(row.value(5).toString(), code);
    QVERIFY(!row.next());
    QCOMPARE(count(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {m_bolt}), 7);
    // Nothing charged without the tick.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobMiscCost")), 1);
    // The windows are told of the item: 7 left, below the minimum of 8.
    QCOMPARE(changes.keys(QStringLiteral("Items")), QList<qint64>{m_bolt});
    QVERIFY(ReadItemEntry(MainDatabase(), m_bolt)->flagged());
}

void TestIssueDialog::refusals_data() {
    QTest::addColumn<QString>("employee"); // empty: none chosen
    QTest::addColumn<QString>("type");     // empty: none taken
    QTest::addColumn<bool>("noOperations");
    QTest::addColumn<bool>("noDate");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no employee") << ""
                                 << "Sales" << false << false << "2"
                                 << "Employee field cannot be blank."
                                 << "dbcEmployee";
    QTest::newRow("no issue type") << "Lee,Ann"
                                   << "" << false << false << "2"
                                   << "Issue type must be specified."
                                   << "cboIssueType";
    QTest::newRow("nothing to issue to") << "Lee,Ann"
                                         << "OverHead" << true << false << "2"
                                         << "Issue information must be specified."
                                         << "dbcInfo";
    QTest::newRow("no date") << "Lee,Ann"
                             << "Sales" << false << true << "2"
                             << "Date must be specified."
                             << "txtDate";
    QTest::newRow("quantity 0") << "Lee,Ann"
                                << "Sales" << false << false << "0"
                                << "Quantity must be specified."
                                << "txtQuantity";
    QTest::newRow("quantity empty") << "Lee,Ann"
                                    << "Sales" << false << false << ""
                                    << "Quantity must be specified."
                                    << "txtQuantity";
    QTest::newRow("more than on hand") << "Lee,Ann"
                                       << "Job" << false << false << "11" << kAboveStock << "txtQuantity";
}

void TestIssueDialog::refusals() {
    QFETCH(QString, employee);
    QFETCH(QString, type);
    QFETCH(bool, noOperations);
    QFETCH(bool, noDate);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    if (noOperations)
        m_folder->exec(QStringLiteral("DELETE FROM Operation"));
    m_folder->exec(QStringLiteral("INSERT INTO ItemIssue (ItemID, Quantity, Employee, Date, IssueTo, Type) "
                                  "VALUES (?, 0, 20, '2026-01-05', 6, 'Sales')"),
                   {m_bolt}); // the last issuer is inactive: nobody is proposed
    MessageRecorder messages;
    ChangeRecorder changes;
    const auto dialog = open();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    if (!employee.isEmpty())
        choose(combo(dialog.get(), "dbcEmployee"), employee);
    if (!type.isEmpty())
        choose(combo(dialog.get(), "cboIssueType"), type);
    if (noDate)
        box(dialog.get(), "txtDate")->clear();
    box(dialog.get(), "txtQuantity")->setText(quantity);
    click(dialog.get(), "cmdOK");
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, kTitle);
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Still open with what was typed; nothing written, nobody told.
    QVERIFY(dialog->isVisible());
    QCOMPARE(box(dialog.get(), "txtQuantity")->text(), quantity);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue")), 1);
    QCOMPARE(count(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {m_bolt}), 10);
    QVERIFY(changes.lines.isEmpty());
}

void TestIssueDialog::exactlyTheStockOnHand() {
    MessageRecorder messages;
    ChangeRecorder changes;
    const auto dialog = open();
    QVERIFY(dialog);
    fill(dialog.get(), QStringLiteral("Sales"), QStringLiteral("10"));
    click(dialog.get(), "cmdOK");
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(count(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {m_bolt}), 0);
    QCOMPARE(changes.keys(QStringLiteral("Items")), QList<qint64>{m_bolt});

    // One more is refused now.
    const auto again = open();
    QVERIFY(again);
    QCOMPARE(label(again.get(), "Label13"), QStringLiteral("0 EA"));
    fill(again.get(), QStringLiteral("Sales"), QStringLiteral("1"));
    click(again.get(), "cmdOK");
    QCOMPARE(messages.texts(), QStringList{kAboveStock});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue")), 1);
}

void TestIssueDialog::otherWorkstationIssuedMeanwhile() {
    MessageRecorder messages;
    ChangeRecorder changes;
    const auto dialog = open();
    QVERIFY(dialog);
    fill(dialog.get(), QStringLiteral("Sales"), QStringLiteral("4"));
    // Another workstation took 8 of the 10 since the dialog opened.
    m_folder->exec(QStringLiteral("UPDATE Items SET Quantity = 2 WHERE ID = ?"), {m_bolt});
    click(dialog.get(), "cmdOK");
    QCOMPARE(messages.texts(), QStringList{kAboveStock});
    QVERIFY(dialog->isVisible());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue")), 0);
    QCOMPARE(count(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {m_bolt}), 2);

    // Deleted meanwhile: said, nothing written, the dialog gone.
    messages.clear();
    m_folder->exec(QStringLiteral("DELETE FROM Items WHERE ID = ?"), {m_bolt});
    box(dialog.get(), "txtQuantity")->setText(QStringLiteral("1"));
    click(dialog.get(), "cmdOK");
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.texts().first().contains(QStringLiteral("deleted")));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue")), 0);
    QVERIFY(changes.lines.isEmpty());
}

void TestIssueDialog::fixedCost_data() {
    QTest::addColumn<bool>("catalogued"); // the bolt is in MiscItems
    QTest::addColumn<bool>("lineBefore"); // the job has its line already (2 at 0.35)
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<double>("lineQuantity"); // -1: no line
    QTest::addColumn<double>("lineCost");
    QTest::newRow("new line") << true << false << QMessageBox::Ok << false << 3.0 << 1.05;
    QTest::newRow("existing line") << true << true << QMessageBox::Ok << false << 5.0 << 1.75;
    QTest::newRow("not catalogued, OK") << false << false << QMessageBox::Ok << true << 3.0 << 1.05;
    QTest::newRow("not catalogued, Cancel") << false << false << QMessageBox::Cancel << true << -1.0 << 0.0;
}

void TestIssueDialog::fixedCost() {
    QFETCH(bool, catalogued);
    QFETCH(bool, lineBefore);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, asked);
    QFETCH(double, lineQuantity);
    QFETCH(double, lineCost);
    if (!catalogued)
        m_folder->exec(QStringLiteral("DELETE FROM MiscItems WHERE ItemNo = 40"));
    if (lineBefore)
        m_folder->exec(QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, UnitOfMeasure, UnitPrice, "
                                      "Quantity, CostAmount) VALUES (2041, 40, 'EA', 0.35, 2, 0.7)"));
    // What the database holds while the question waits.
    QStringList questions;
    QList<MessageRequest> requests;
    qint64 issuesWhileAsked = -1, stockWhileAsked = -1;
    SetMessageHandler([&](const MessageRequest &request) {
        questions << request.text;
        requests << request;
        issuesWhileAsked = count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue"));
        stockWhileAsked = count(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {m_bolt});
        return answer;
    });
    ChangeRecorder changes;
    const auto dialog = open();
    QVERIFY(dialog);
    fill(dialog.get(), QStringLiteral("Job"), QStringLiteral("3"));
    child<QCheckBox>(dialog.get(), QStringLiteral("chkFixedCost"))->setChecked(true);
    click(dialog.get(), "cmdOK");
    SetMessageHandler({});

    if (asked) {
        QCOMPARE(questions, QStringList{FixedCostQuestion()});
        QCOMPARE(requests.first().title, kTitle);
        QCOMPARE(requests.first().icon, QMessageBox::NoIcon);
        QCOMPARE(requests.first().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(questions.first(),
                 QStringLiteral("Inventory Item is not an Item in the Fixed Cost Table. Create a "
                                "new Fixed Cost Item?"));
        QCOMPARE(issuesWhileAsked, 0);
        QCOMPARE(stockWhileAsked, 10);
    } else {
        QVERIFY(questions.isEmpty());
    }
    // The issue stands whatever the answer.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue WHERE Type = 'Job' AND IssueTo = 2041")),
             1);
    QCOMPARE(count(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {m_bolt}), 7);
    QCOMPARE(changes.keys(QStringLiteral("Items")), QList<qint64>{m_bolt});
    const qint64 itemNo =
        count(QStringLiteral("SELECT MIN(ItemNo) FROM MiscItems WHERE Description = 'Hex Bolt M8'"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM MiscItems WHERE Description = 'Hex Bolt M8'")),
             catalogued || answer == QMessageBox::Ok ? 1 : 0);
    if (lineQuantity < 0) {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobMiscCost")), 1);
        QCOMPARE(number(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = 2041")), 1.5417);
        return;
    }
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM JobMiscCost WHERE JobNo = 2041 AND ItemNo = ?"), {itemNo}),
        1);
    QCOMPARE(number(QStringLiteral("SELECT Quantity FROM JobMiscCost WHERE JobNo = 2041 AND ItemNo = ?"),
                    {itemNo}),
             lineQuantity);
    QCOMPARE(number(QStringLiteral("SELECT CostAmount FROM JobMiscCost WHERE JobNo = 2041 AND ItemNo = ?"),
                    {itemNo}),
             lineCost);
    // The job's cost follows its fixed costs: (18.50 + the line) / 12.
    QCOMPARE(number(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = 2041")),
             std::round((18.5 + lineCost) / 12 * 10000) / 10000);
}

void TestIssueDialog::fixedCostSwitchedAway() {
    MessageRecorder messages;
    ChangeRecorder changes;
    const auto dialog = open();
    QVERIFY(dialog);
    fill(dialog.get(), QStringLiteral("Job"), QStringLiteral("2"));
    auto *fixed = child<QCheckBox>(dialog.get(), QStringLiteral("chkFixedCost"));
    fixed->setChecked(true);
    choose(combo(dialog.get(), "cboIssueType"), QStringLiteral("Sales"));
    QVERIFY(!fixed->isVisible());
    QVERIFY(fixed->isChecked());
    click(dialog.get(), "cmdOK");
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue WHERE Type = 'Sales'")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobMiscCost")), 1);
}

void TestIssueDialog::otherWordsChangeNothing() {
    MessageRecorder messages;
    ChangeRecorder changes;
    const auto dialog = open();
    QVERIFY(dialog);
    dialog->takeIssueType(QStringLiteral("Sales"));
    for (const QString &word : {QStringLiteral("job"), QStringLiteral("Overhead"), QStringLiteral("")}) {
        dialog->takeIssueType(word);
        QCOMPARE(dialog->issueType, QStringLiteral("Sales"));
        QCOMPARE(label(dialog.get(), "lblInfo"), QStringLiteral("Customer"));
    }
}

void TestIssueDialog::noItemSelected() {
    MessageRecorder messages;
    ChangeRecorder changes;
    InventorySelection folderRow = selection(m_bolt);
    folderRow.rowKey = FolderRowKey(1);
    for (const InventorySelection &s : {InventorySelection{}, folderRow}) {
        messages.clear();
        frmItemIssueInv dialog(s);
        QVERIFY(!dialog.startUp());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Please select an item to issue.")});
    }
}

void TestIssueDialog::modalRunAndCancel() {
    MessageRecorder messages;
    ChangeRecorder changes;
    frmItemIssueInv dialog(selection(m_bolt));
    whenShown<frmItemIssueInv>(QStringLiteral("frmItemIssueInv"), [&](frmItemIssueInv *shown) {
        fill(shown, QStringLiteral("Sales"), QStringLiteral("4"));
        click(shown, "cmdCancel");
    });
    QVERIFY(!dialog.startUp());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ItemIssue")), 0);
    QVERIFY(changes.lines.isEmpty());

    frmItemIssueInv second(selection(m_bolt));
    whenShown<frmItemIssueInv>(QStringLiteral("frmItemIssueInv"), [&](frmItemIssueInv *shown) {
        fill(shown, QStringLiteral("Sales"), QStringLiteral("4"));
        click(shown, "cmdOK");
    });
    QVERIFY(second.startUp());
    QCOMPARE(count(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {m_bolt}), 6);
    QCOMPARE(changes.keys(QStringLiteral("Items")), QList<qint64>{m_bolt});
}

QTEST_MAIN(TestIssueDialog)
#include "tst_issuedialog.moc"
