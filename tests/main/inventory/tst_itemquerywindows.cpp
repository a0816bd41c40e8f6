#include "CurrentUser.h"
#include "DateEdit.h"
#include "FolderTreeModel.h"
#include "InventoryWindows.h"
#include "ItemQueryShop.h"
#include "ItemQueryWindows.h"
#include "MessageRecorder.h"
#include "ReportPreviewWindow.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "TestWindows.h"
#include "TreeKeys.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmInventory.h"
#include "frmItemFind.h"
#include "frmItemQueryTree.h"
#include "frmQueryTypeLoc.h"
#include "frmReportAllItemsQresults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

QString text(const QWidget *window, const QString &name) {
    return child<QLineEdit>(window, name)->text();
}

// The descriptions a list shows, top to bottom.
QStringList listed(const ListQueryModel *model) {
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->value(row, 0).toString();
    return texts;
}

frmReportAllItemsQresults *openResults() {
    return WindowRegistry::instance().find<frmReportAllItemsQresults>(kItemResultsWindow.toString());
}

// Selects the folder's node in the picker shown and presses Select (or Close).
void pickFolder(qint64 folderId, bool select = true,
                const QString &caption = QStringLiteral("Select a Location")) {
    whenShown<frmItemQueryTree>(
        QStringLiteral("frmItemQueryTree"), [folderId, select, caption](frmItemQueryTree *picker) {
            QCOMPARE(picker->windowTitle(), caption);
            auto *tree = child<QTreeView>(picker, QStringLiteral("tvMain"));
            const QModelIndex node = picker->treeModel()->revealFolder(folderId);
            QVERIFY(node.isValid());
            tree->selectionModel()->select(node, QItemSelectionModel::ClearAndSelect);
            click(picker, select ? QStringLiteral("cmdSelect") : QStringLiteral("cmdClose"));
        });
}

const QString kIssueReport = QStringLiteral("Inventory - Issues");

} // namespace

class TestItemQueryWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void findCountsAndButtons();
    void findGotoOpensTheBrowser();
    void findGotoOfAnItemDeletedMeanwhile();
    void findRowsToTheResults();
    void pickerWritesItsBoxPair_data();
    void pickerWritesItsBoxPair();
    void tickingAndClearBlankCriteria();
    void generateWithoutRows();
    void doneWhen();
    void reportSelectedTwoOfFive();
    void reportShownWithNothingListed();
    void noDefaultReport();

private:
    frmQueryTypeLoc *builder();
    QList<QString> resultDescriptions() const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ItemQueryShop> m_shop;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<frmQueryTypeLoc> m_builder;
};

void TestItemQueryWindows::initTestCase() {
    RegisterInventoryWindows(WindowCatalogue::instance());
    RegisterItemQueryWindows(WindowCatalogue::instance());
}

void TestItemQueryWindows::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<ItemQueryShop>(*m_folder);
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_messages = std::make_unique<MessageRecorder>();
}

void TestItemQueryWindows::cleanup() {
    m_builder.reset();
    for (QWidget *window : WindowRegistry::instance().windows())
        delete window;
    m_messages.reset();
    ClearCurrentUser();
    m_shop.reset();
    m_folder.reset();
}

frmQueryTypeLoc *TestItemQueryWindows::builder() {
    m_builder = std::make_unique<frmQueryTypeLoc>();
    m_builder->show();
    return m_builder.get();
}

QList<QString> TestItemQueryWindows::resultDescriptions() const {
    frmReportAllItemsQresults *results = openResults();
    return results ? listed(results->model()) : QStringList{QStringLiteral("no results window")};
}

void TestItemQueryWindows::findCountsAndButtons() {
    frmItemFind find;
    find.show();
    child<QLineEdit>(&find, QStringLiteral("txtDescription"))->setText(QStringLiteral("bolt"));
    click(&find, QStringLiteral("cmdStart"));
    QCOMPARE(text(&find, QStringLiteral("txtCount")), QStringLiteral("1 Item Record Found."));
    QCOMPARE(listed(find.model()), QStringList{QStringLiteral("Hex Bolt M8")});
    QVERIFY(child<QPushButton>(&find, QStringLiteral("cmdGoto"))->isEnabled());
    QVERIFY(child<QPushButton>(&find, QStringLiteral("cmdQuery"))->isEnabled());

    child<QLineEdit>(&find, QStringLiteral("txtDescription"))->setText(QStringLiteral("zzz"));
    click(&find, QStringLiteral("cmdStart"));
    QCOMPARE(text(&find, QStringLiteral("txtCount")), QStringLiteral("0 Item Records Found."));
    QCOMPARE(m_messages->last().text, QStringLiteral("No Records satisfy your Criteria!"));
    QCOMPARE(m_messages->last().title, QStringLiteral("No Records Found"));
    QCOMPARE(find.model()->rowCount(), 0);
    QVERIFY(!child<QPushButton>(&find, QStringLiteral("cmdGoto"))->isEnabled());
    QVERIFY(!child<QPushButton>(&find, QStringLiteral("cmdQuery"))->isEnabled());

    // Clearing the box's tick keeps its text and leaves it out.
    checkBox(&find, QStringLiteral("chkDescription"))->setChecked(false);
    QVERIFY(!child<QLineEdit>(&find, QStringLiteral("txtDescription"))->isEnabled());
    QCOMPARE(text(&find, QStringLiteral("txtDescription")), QStringLiteral("zzz"));
    click(&find, QStringLiteral("cmdStart"));
    QCOMPARE(text(&find, QStringLiteral("txtCount")), QStringLiteral("3 Item Records Found."));
}

void TestItemQueryWindows::findGotoOpensTheBrowser() {
    auto *find = OpenWindow<frmItemFind>(QStringLiteral("frmItemFind"));
    QVERIFY(find);
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmInventory")));
    child<QLineEdit>(find, QStringLiteral("txtDescription"))->setText(QStringLiteral("washer"));
    click(find, QStringLiteral("cmdStart"));
    click(find, QStringLiteral("cmdGoto"));
    auto *browser = WindowRegistry::instance().find<frmInventory>(QStringLiteral("frmInventory"));
    QVERIFY(browser);
    QCOMPARE(browser->selectedRowKey(), ItemRowKey(m_shop->id(QStringLiteral("Washer M8"))));
    QVERIFY(m_messages->shown().isEmpty());
    // The find window keeps its result for the next Goto, in the tree the browser shows now.
    browser->ChangeView();
    click(find, QStringLiteral("cmdGoto"));
    QCOMPARE(browser->selectedNodeKey(), FolderNodeKey(m_shop->locations.value(QStringLiteral("Tray 2"))));
}

void TestItemQueryWindows::findGotoOfAnItemDeletedMeanwhile() {
    frmItemFind find;
    find.show();
    child<QLineEdit>(&find, QStringLiteral("txtDescription"))->setText(QStringLiteral("nut"));
    click(&find, QStringLiteral("cmdStart"));
    m_folder->exec(QStringLiteral("DELETE FROM Items WHERE ID = ?"), {m_shop->id(QStringLiteral("Nut M8"))});
    click(&find, QStringLiteral("cmdGoto"));
    QCOMPARE(m_messages->last().text, QStringLiteral("This item is no longer in the inventory."));
}

void TestItemQueryWindows::findRowsToTheResults() {
    frmItemFind find;
    find.show();
    child<QLineEdit>(&find, QStringLiteral("txtPartNumber"))->setText(QStringLiteral("m8"));
    click(&find, QStringLiteral("cmdStart"));
    click(&find, QStringLiteral("cmdQuery"));
    frmReportAllItemsQresults *results = openResults();
    QVERIFY(results);
    QCOMPARE(listed(results->model()), listed(find.model()));
    QCOMPARE(child<QGroupBox>(results, QStringLiteral("fraResults"))->title(),
             QStringLiteral(" 3 Records Found Matching Query."));
    QVERIFY(!results->dates().issueFirst.isValid() && !results->dates().stockFirst.isValid());
    // A later Find changes nothing the results list.
    child<QLineEdit>(&find, QStringLiteral("txtPartNumber"))->setText(QStringLiteral("nu"));
    click(&find, QStringLiteral("cmdStart"));
    QCOMPARE(results->model()->rowCount(), 3);
}

void TestItemQueryWindows::pickerWritesItsBoxPair_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("nameBox");
    QTest::addColumn<QString>("idBox");
    QTest::addColumn<bool>("select");
    QTest::newRow("first location") << "cmdLocTree1"
                                    << "Shelf A"
                                    << "txtLocation1"
                                    << "LocID1" << true;
    QTest::newRow("second type") << "cmdTypeTree2"
                                 << "Washers"
                                 << "txtType2"
                                 << "TypeID2" << true;
    QTest::newRow("location root") << "cmdLocTree1"
                                   << "root"
                                   << "txtLocation1"
                                   << "LocID1" << true;
    QTest::newRow("close writes nothing") << "cmdLocTree1"
                                          << "Shelf B"
                                          << "txtLocation1"
                                          << "LocID1" << false;
}

void TestItemQueryWindows::pickerWritesItsBoxPair() {
    QFETCH(QString, button);
    QFETCH(QString, folder);
    QFETCH(QString, nameBox);
    QFETCH(QString, idBox);
    QFETCH(bool, select);
    const bool type = button.contains(u"Type");
    frmQueryTypeLoc *query = builder();
    checkBox(query, type ? QStringLiteral("chkUseType") : QStringLiteral("chkUseLocation"))->setChecked(true);
    if (button.endsWith(u'2'))
        checkBox(query, type ? QStringLiteral("chkType") : QStringLiteral("chkLocation"))->setChecked(true);
    QVERIFY(child<QPushButton>(query, button)->isEnabled());
    const qint64 id = folder == u"root" ? 0 : (type ? m_shop->types : m_shop->locations).value(folder);
    pickFolder(id, select, type ? QStringLiteral("Select a Type") : QStringLiteral("Select a Location"));
    click(query, button);
    if (!select) {
        QVERIFY(text(query, nameBox).isEmpty() && text(query, idBox).isEmpty());
        return;
    }
    QCOMPARE(text(query, nameBox), folder == u"root" ? QStringLiteral("Item Locations") : folder);
    QCOMPARE(text(query, idBox), QString::number(id));
}

void TestItemQueryWindows::tickingAndClearBlankCriteria() {
    frmQueryTypeLoc *query = builder();
    QCheckBox *useDescription = checkBox(query, QStringLiteral("chkUseDescription"));
    QVERIFY(useDescription->styleSheet().contains(QLatin1String("128, 0, 0")));
    useDescription->setChecked(true);
    QVERIFY(useDescription->styleSheet().contains(QLatin1String("0, 250, 0")));
    QVERIFY(child<QComboBox>(query, QStringLiteral("dbcDescription1"))->isEnabled());
    QVERIFY(!checkBox(query, QStringLiteral("chkDescription"))->isEnabled());
    // Ticking Location keeps the blank description; ticking Part # unticks it.
    checkBox(query, QStringLiteral("chkUseLocation"))->setChecked(true);
    QVERIFY(useDescription->isChecked());
    checkBox(query, QStringLiteral("chkUsePart"))->setChecked(true);
    QVERIFY(!useDescription->isChecked());
    QVERIFY(!child<QComboBox>(query, QStringLiteral("dbcDescription1"))->isEnabled());
    // ... and ticking Type unticks the blank part number.
    checkBox(query, QStringLiteral("chkUseType"))->setChecked(true);
    QVERIFY(!checkBox(query, QStringLiteral("chkUsePart"))->isChecked());

    // A range whose second value is blank falls back to the first value on Generate.
    useDescription->setChecked(true);
    child<QComboBox>(query, QStringLiteral("dbcDescription1"))->setEditText(QStringLiteral("Hex Bolt M8"));
    QVERIFY(checkBox(query, QStringLiteral("chkDescription"))->isEnabled());
    checkBox(query, QStringLiteral("chkDescription"))->setChecked(true);
    checkBox(query, QStringLiteral("chkUseLocation"))->setChecked(false);
    checkBox(query, QStringLiteral("chkUseType"))->setChecked(false);
    click(query, QStringLiteral("cmdGenerate"));
    QVERIFY(!checkBox(query, QStringLiteral("chkDescription"))->isChecked());
    QCOMPARE(resultDescriptions(), QStringList{QStringLiteral("Hex Bolt M8")});

    // A folder row turned off and on again must be picked again.
    frmQueryTypeLoc *again = builder();
    checkBox(again, QStringLiteral("chkUseLocation"))->setChecked(true);
    again->setFolder(InventoryView::Location, 1, QStringLiteral("Shelf A"), QStringLiteral("1"));
    checkBox(again, QStringLiteral("chkUseLocation"))->setChecked(false);
    checkBox(again, QStringLiteral("chkUseLocation"))->setChecked(true);
    QVERIFY(text(again, QStringLiteral("LocID1")).isEmpty());
    // Dates open as today; a date row off empties its boxes.
    QCOMPARE(child<DateEdit>(again, QStringLiteral("txtIssueDate1"))->date(), QDate::currentDate());
    checkBox(again, QStringLiteral("chkUseIssue"))->setChecked(true);
    checkBox(again, QStringLiteral("chkUseIssue"))->setChecked(false);
    QVERIFY(!child<DateEdit>(again, QStringLiteral("txtIssueDate1"))->date().isValid());
}

void TestItemQueryWindows::generateWithoutRows() {
    frmQueryTypeLoc *query = builder();
    checkBox(query, QStringLiteral("chkUseMan"))->setChecked(true);
    child<QComboBox>(query, QStringLiteral("dbcMan1"))->setEditText(QStringLiteral("Nobody"));
    click(query, QStringLiteral("cmdGenerate"));
    QCOMPARE(m_messages->last().text, QStringLiteral("No Records satisfy your Criteria!"));
    QCOMPARE(m_messages->last().title, QStringLiteral("No Records Found"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
    QVERIFY(query->isVisible());
    QVERIFY(checkBox(query, QStringLiteral("chkUseMan"))->isChecked());
    QVERIFY(!openResults());
}

void TestItemQueryWindows::doneWhen() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Inventory_Issue.rpt")));
    const qint64 shelfA = m_shop->locations.value(QStringLiteral("Shelf A"));
    const auto withShelfA = [&] {
        frmQueryTypeLoc *query = builder();
        checkBox(query, QStringLiteral("chkUseLocation"))->setChecked(true);
        pickFolder(shelfA);
        click(query, QStringLiteral("cmdLocTree1"));
        return query;
    };

    // Location "Shelf A": the hex bolt and the washer; the builder closes once they show.
    frmQueryTypeLoc *query = withShelfA();
    click(query, QStringLiteral("cmdGenerate"));
    QCOMPARE(resultDescriptions(), (QStringList{QStringLiteral("Hex Bolt M8"), QStringLiteral("Washer M8")}));
    QVERIFY(!query->isVisible());
    QVERIFY(query->sSqlTypeLoc.sql.isEmpty());

    // With Issue Date 01/15/2024 TO 01/31/2024: the washer; its issue report's formula.
    query = withShelfA();
    checkBox(query, QStringLiteral("chkUseIssue"))->setChecked(true);
    child<DateEdit>(query, QStringLiteral("txtIssueDate1"))->setDate(QDate(2024, 1, 15));
    checkBox(query, QStringLiteral("chkIssue"))->setChecked(true);
    child<DateEdit>(query, QStringLiteral("txtIssueDate2"))->setDate(QDate(2024, 1, 31));
    click(query, QStringLiteral("cmdGenerate"));
    QCOMPARE(resultDescriptions(), QStringList{QStringLiteral("Washer M8")});
    frmReportAllItemsQresults *results = openResults();
    auto *reports = child<QComboBox>(results, QStringLiteral("dbcReport"));
    QCOMPARE(reports->currentText(), QStringLiteral("Inventory - List"));
    reports->setCurrentIndex(reports->findText(kIssueReport));
    QCOMPARE(child<QLabel>(results, QStringLiteral("lbldesc"))->text(),
             QStringLiteral("Each item's issues to jobs, sales and overhead, by date"));
    click(results, QStringLiteral("cmdPrintScr"));
    ReportControl &crp = results->crp1;
    QCOMPARE(crp.SelectionFormula,
             QStringLiteral("({Items.ID} = %1) AND {ItemIssue.Date} in #01/15/2024# to #01/31/2024#")
                 .arg(m_shop->id(QStringLiteral("Washer M8"))));
    QCOMPARE(crp.WindowTitle, QStringLiteral("Query Results"));
    QCOMPARE(crp.LastErrorNumber, 0);
    QVERIFY(crp.previewWindow());
    const QString printed = crp.previewWindow()->report().plainText();
    QVERIFY2(printed.contains(QLatin1String("Washer M8")) && printed.contains(QLatin1String("Overhead")),
             qPrintable(printed));

    // Location with Stock Date 01/31/2024: the hex bolt, stocked in that afternoon.
    query = withShelfA();
    checkBox(query, QStringLiteral("chkUseStock"))->setChecked(true);
    child<DateEdit>(query, QStringLiteral("txtStockDate1"))->setDate(QDate(2024, 1, 31));
    click(query, QStringLiteral("cmdGenerate"));
    QCOMPARE(resultDescriptions(), QStringList{QStringLiteral("Hex Bolt M8")});
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM ItemQuery")).toInt(), 0);

    // Find "m8".
    frmItemFind find;
    find.show();
    child<QLineEdit>(&find, QStringLiteral("txtDescription"))->setText(QStringLiteral("m8"));
    click(&find, QStringLiteral("cmdStart"));
    QCOMPARE(text(&find, QStringLiteral("txtCount")), QStringLiteral("3 Item Records Found."));
}

void TestItemQueryWindows::reportSelectedTwoOfFive() {
    ItemResults five;
    for (qint64 id = 1; id <= 5; ++id) {
        ListedItem item;
        item.id = id;
        item.description = QStringLiteral("Item %1").arg(id);
        five.rows.append(item);
    }
    five.dates.issueFirst = QDate(2024, 1, 20);
    QVERIFY(OpenItemResults(five));
    frmReportAllItemsQresults *results = openResults();
    QVERIFY(results);
    click(results, QStringLiteral("cmdPrintSel"));
    QCOMPARE(m_messages->last().text, QStringLiteral("No Records Selected!"));
    QCOMPARE(m_messages->last().title, QStringLiteral("System Message"));
    QVERIFY(!results->crp1.previewWindow());

    QTableView *grid = results->view();
    grid->selectionModel()->select(grid->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->selectionModel()->select(grid->model()->index(3, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auto *reports = child<QComboBox>(results, QStringLiteral("dbcReport"));
    reports->setCurrentIndex(reports->findText(kIssueReport));
    m_messages->clear();
    click(results, QStringLiteral("cmdPrintSel"));
    QCOMPARE(results->crp1.SelectionFormula,
             QStringLiteral("({Items.ID} = 2 OR {Items.ID} = 4) AND {ItemIssue.Date} = #01/20/2024#"));
    QCOMPARE(results->crp1.WindowTitle, QStringLiteral("Selected Records"));
}

void TestItemQueryWindows::reportShownWithNothingListed() {
    QVERIFY(OpenItemResults({}));
    frmReportAllItemsQresults *results = openResults();
    QVERIFY(results);
    QCOMPARE(child<QGroupBox>(results, QStringLiteral("fraResults"))->title(),
             QStringLiteral(" 0 Records Found Matching Query."));
    click(results, QStringLiteral("cmdPrintScr"));
    QCOMPARE(m_messages->last().text, QStringLiteral("There are no Records Displayed to Print!"));
    QVERIFY(!results->crp1.previewWindow());
}

void TestItemQueryWindows::noDefaultReport() {
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = 'Inventory'"));
    frmQueryTypeLoc *query = builder();
    click(query, QStringLiteral("cmdGenerate"));
    QCOMPARE(
        m_messages->last().text,
        QStringLiteral(
            "You do not have a Default Report specified for this Module or the Default Report is missing!"));
    QCOMPARE(m_messages->last().title, QStringLiteral("No Default Report"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QVERIFY(query->isVisible());
    QVERIFY(!openResults());
}

QTEST_MAIN(TestItemQueryWindows)
#include "tst_itemquerywindows.moc"
