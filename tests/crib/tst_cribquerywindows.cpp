// The crib's query windows and result lists driven by their control names: the check-out, scrap,
// tool and junk-tool queries, their lists with count, default report, order and printouts.
#include "CribConfigReports.h"
#include "CribQueryShop.h"
#include "CribQueryWindows.h"
#include "DateEdit.h"
#include "DateText.h"
#include "MessageRecorder.h"
#include "ReportPreviewWindow.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "TestWindows.h"
#include "WindowRegistry.h"
#include "frmImportSelected.h"
#include "mdiMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Crib;

namespace {

// Picks an entry of a list box by its text; false when the list does not offer it.
bool pick(const QWidget *window, const QString &name, const QString &text) {
    QComboBox *list = child<QComboBox>(window, name);
    const int index = list->findText(text);
    list->setCurrentIndex(index);
    return index >= 0;
}

QStringList entries(const QWidget *window, const QString &name) {
    QComboBox *list = child<QComboBox>(window, name);
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

QList<qint64> listedKeys(const QueryResults *results) {
    QList<qint64> keys;
    for (int row = 0; row < results->model()->rowCount(); ++row)
        keys << results->model()->rowKey(row);
    return keys;
}

QList<qint64> sorted(QList<qint64> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

QString caption(const QueryResults *results) {
    return child<QGroupBox>(results, results->description().frameName)->title();
}

QString printed(QueryResults *results) {
    ReportPreviewWindow *preview = results->crp1.previewWindow();
    return preview ? preview->report().plainText()
                   : QStringLiteral("no preview: %1 %2").arg(results->crp1.LastErrorNumber).arg(results->crp1.LastErrorString);
}

template <class Results> Results *resultsNamed(const QString &name) {
    return WindowRegistry::instance().find<Results>(name);
}

} // namespace

class TestCribQueryWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checkOutsOfAJob();
    void checkOutsByCriteria_data();
    void checkOutsByCriteria();
    void jobAndOverheadLockEachOther();
    void clearBlankCriteriaSparesTheRowSwitchedOn();
    void generateMessages_data();
    void generateMessages();
    void noDefaultReport();
    void headerClicksOrderTheList();
    void junkToolsOfAJobOrADay_data();
    void junkToolsOfAJobOrADay();
    void toolsOfATypeWithItsSubFolders();
    void allToolsListTheToolsAndRedoToTheirWindow();
    void explorerOpensTheQueryOfItsView();
    void reportSetUpDefaultOemAndImport();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<mdiMain> m_main;
};

void TestCribQueryWindows::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    AddCribQueryShop(*m_folder);
    for (const char *report : {"Tools_CheckedOut.rpt", "Tools_Scrapped.rpt", "Tools_Type.rpt", "Tools_Loc.rpt",
                               "All_Tools.rpt", "Junk_Tools.rpt"})
        QVERIFY(installShippedReport(m_folder->path(), QLatin1String(report)));
    m_messages = std::make_unique<MessageRecorder>();
    m_main = std::make_unique<mdiMain>();
    m_main->show();
}

void TestCribQueryWindows::cleanup() {
    for (QWidget *window : WindowRegistry::instance().windows())
        delete window;
    m_main.reset();
    m_messages.reset();
    m_folder.reset();
}

void TestCribQueryWindows::checkOutsOfAJob() {
    frmQueryCheckedOut builder(m_main.get());
    builder.show();
    QCOMPARE(entries(&builder, QStringLiteral("dbcJobNo1")), QStringList{QStringLiteral("100")});
    checkBox(&builder, QStringLiteral("chkUseJobNo"))->setChecked(true);
    QVERIFY(pick(&builder, QStringLiteral("dbcJobNo1"), QStringLiteral("100")));
    child<QPushButton>(&builder, QStringLiteral("cmdGenerate"))->click();
    QCOMPARE(m_messages->texts(), QStringList());
    QVERIFY(!builder.isVisible());
    auto *results = resultsNamed<frmReportToolsOutQresults>(QStringLiteral("frmReportToolsOutQresults"));
    QVERIFY(results);
    QCOMPARE(results->windowTitle(), QStringLiteral("Checked-Out Query Results"));
    QCOMPARE(caption(results), QStringLiteral(" 2 Records Found Matching Query."));
    QCOMPARE(sorted(listedKeys(results)), (QList<qint64>{1, 2}));
    QCOMPARE(child<QComboBox>(results, QStringLiteral("dbcReport"))->currentText(), QStringLiteral("Tools - Checked Out"));
    QVERIFY(child<QPushButton>(results, QStringLiteral("cmdPrintScr"))->isEnabled());

    child<QPushButton>(results, QStringLiteral("cmdPrintScr"))->click();
    QCOMPARE(results->crp1.WindowTitle, QStringLiteral("Query Results"));
    QCOMPARE(results->crp1.SelectionFormula, builder.rSearch);
    QVERIFY2(printed(results).contains(QStringLiteral("2 check-out(s)")), qPrintable(printed(results)));

    const int row2 = int(listedKeys(results).indexOf(2));
    results->view()->selectionModel()->select(results->model()->index(row2, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    child<QPushButton>(results, QStringLiteral("cmdPrintSel"))->click();
    QCOMPARE(results->crp1.SelectionFormula, QStringLiteral("{CheckOutIn.ID} = 2"));
    QCOMPARE(results->crp1.WindowTitle, QStringLiteral("Selected Records"));
    QVERIFY2(printed(results).contains(QStringLiteral("1 check-out(s)")), qPrintable(printed(results)));
}

void TestCribQueryWindows::checkOutsByCriteria_data() {
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("value2");
    QTest::addColumn<QList<qint64>>("keys");
    using K = QList<qint64>;
    QTest::newRow("overhead Deburr") << "chkUseOverhead" << "dbcOverhead1" << "Deburr" << "" << "" << "" << K{3};
    QTest::newRow("check out 03/05") << "chkUseCheckOut" << "dbcCheckOut1" << ShortDate(QDate(2024, 3, 5)) << "" << ""
                                     << "" << K{1, 2};
    QTest::newRow("Smith to Van Dyke") << "chkUseEmp" << "dbcEmp1" << "SMITH ANN" << "chkEmp" << "dbcEmp2"
                                       << "VAN DYKE BOB" << K{1, 2, 3};
}

void TestCribQueryWindows::checkOutsByCriteria() {
    QFETCH(QString, use);
    QFETCH(QString, first);
    QFETCH(QString, value);
    QFETCH(QString, range);
    QFETCH(QString, second);
    QFETCH(QString, value2);
    QFETCH(QList<qint64>, keys);
    frmQueryCheckedOut builder(m_main.get());
    builder.show();
    checkBox(&builder, use)->setChecked(true);
    QVERIFY(pick(&builder, first, value));
    if (!range.isEmpty()) {
        QVERIFY(checkBox(&builder, range)->isEnabled());
        checkBox(&builder, range)->setChecked(true);
        QVERIFY(pick(&builder, second, value2));
    }
    child<QPushButton>(&builder, QStringLiteral("cmdGenerate"))->click();
    QCOMPARE(m_messages->texts(), QStringList());
    auto *results = resultsNamed<frmReportToolsOutQresults>(QStringLiteral("frmReportToolsOutQresults"));
    QVERIFY(results);
    QCOMPARE(sorted(listedKeys(results)), keys);
}

void TestCribQueryWindows::jobAndOverheadLockEachOther() {
    frmQueryCheckedOut builder(m_main.get());
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseJobNo"))->setChecked(true);
    QVERIFY(!checkBox(&builder, QStringLiteral("chkUseOverhead"))->isEnabled());
    checkBox(&builder, QStringLiteral("chkUseJobNo"))->setChecked(false);
    QVERIFY(checkBox(&builder, QStringLiteral("chkUseOverhead"))->isEnabled());
    checkBox(&builder, QStringLiteral("chkUseOverhead"))->setChecked(true);
    QVERIFY(!checkBox(&builder, QStringLiteral("chkUseJobNo"))->isEnabled());
    // The check-in and check-out days are listed in date order.
    QCOMPARE(entries(&builder, QStringLiteral("dbcCheckOut1")),
             (QStringList{ShortDate(QDate(2024, 3, 5)), ShortDate(QDate(2024, 3, 6))}));
}

void TestCribQueryWindows::clearBlankCriteriaSparesTheRowSwitchedOn() {
    frmQueryScrap builder(m_main.get());
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseDescription"))->setChecked(true);
    QVERIFY(pick(&builder, QStringLiteral("dbcDescription1"), QStringLiteral("Face Mill")));
    checkBox(&builder, QStringLiteral("chkDescription"))->setChecked(true); // its second list blank
    checkBox(&builder, QStringLiteral("chkUsePart"))->setChecked(true);     // blank
    checkBox(&builder, QStringLiteral("chkUseMfg"))->setChecked(true);      // switches the blank ones off
    QVERIFY(checkBox(&builder, QStringLiteral("chkUseDescription"))->isChecked());
    QVERIFY(!checkBox(&builder, QStringLiteral("chkDescription"))->isChecked());
    QVERIFY(!checkBox(&builder, QStringLiteral("chkUsePart"))->isChecked());
    QVERIFY(checkBox(&builder, QStringLiteral("chkUseMfg"))->isChecked());
    child<QPushButton>(&builder, QStringLiteral("cmdGenerate"))->click();
    QVERIFY(!checkBox(&builder, QStringLiteral("chkUseMfg"))->isChecked());
    auto *results = resultsNamed<frmReportToolsScrapQresults>(QStringLiteral("frmReportToolsScrapQresults"));
    QVERIFY(results);
    QCOMPARE(listedKeys(results), QList<qint64>{2});
}

void TestCribQueryWindows::generateMessages_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("no criteria") << "" << "Please Enter Criteria For Query!" << "No Criteria!";
    QTest::newRow("no records") << "none" << "No Records satisfy your Criteria!" << "No Records Found";
    QTest::newRow("failing query") << "drop" << "An error ocurred while attempting to run the Query" << "System Message";
}

void TestCribQueryWindows::generateMessages() {
    QFETCH(QString, setup);
    QFETCH(QString, text);
    QFETCH(QString, title);
    frmQueryCheckedOut builder(m_main.get());
    builder.show();
    if (!setup.isEmpty()) {
        checkBox(&builder, QStringLiteral("chkUseDescription"))->setChecked(true);
        QVERIFY(pick(&builder, QStringLiteral("dbcDescription1"), QStringLiteral("Face Mill")));
        // Gone since the list was read, or the table itself.
        if (setup == u"none")
            m_folder->exec(QStringLiteral("DELETE FROM CheckOutIn WHERE ID = 3"));
        else
            QVERIFY(QSqlQuery(m_folder->db()).exec(QStringLiteral("DROP TABLE Employee")));
    }
    child<QPushButton>(&builder, QStringLiteral("cmdGenerate"))->click();
    QCOMPARE(m_messages->texts(), QStringList{text});
    QCOMPARE(m_messages->last().title, title);
    QCOMPARE(m_messages->last().icon, setup.isEmpty()           ? QMessageBox::Information
                                      : setup == u"none"        ? QMessageBox::Warning
                                                                : QMessageBox::Critical);
    QVERIFY(builder.isVisible());
    QVERIFY(!resultsNamed<QueryResults>(QStringLiteral("frmReportToolsOutQresults")));
}

void TestCribQueryWindows::noDefaultReport() {
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = 'Tools Scrapped'"));
    frmQueryScrap builder(m_main.get());
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseJobNo"))->setChecked(true);
    QVERIFY(pick(&builder, QStringLiteral("dbcJobNo1"), QStringLiteral("100")));
    child<QPushButton>(&builder, QStringLiteral("cmdGenerate"))->click();
    auto *results = resultsNamed<frmReportToolsScrapQresults>(QStringLiteral("frmReportToolsScrapQresults"));
    QVERIFY(results);
    QCOMPARE(m_messages->texts(),
             QStringList{QStringLiteral("You do not have a Default Report specified for this Module or the Default Report "
                                        "is missing!")});
    QCOMPARE(caption(results), QStringLiteral(" 1 Records Found Matching Query."));
    QVERIFY(!child<QPushButton>(results, QStringLiteral("cmdPrintScr"))->isEnabled());
    QVERIFY(!child<QPushButton>(results, QStringLiteral("cmdPrintSel"))->isEnabled());
    child<QComboBox>(results, QStringLiteral("dbcReport"))->setCurrentIndex(0);
    QVERIFY(child<QPushButton>(results, QStringLiteral("cmdPrintScr"))->isEnabled());
    QCOMPARE(child<QLabel>(results, QStringLiteral("lbldesc"))->text(),
             QStringLiteral("Scrapped tools with employee, job or overhead operation, day and reason"));
}

void TestCribQueryWindows::headerClicksOrderTheList() {
    frmQueryCheckedOut builder(m_main.get());
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseCheckOut"))->setChecked(true);
    QVERIFY(pick(&builder, QStringLiteral("dbcCheckOut1"), ShortDate(QDate(2024, 3, 5))));
    checkBox(&builder, QStringLiteral("chkCheckOut"))->setChecked(true);
    QVERIFY(pick(&builder, QStringLiteral("dbcCheckOut2"), ShortDate(QDate(2024, 3, 6))));
    child<QPushButton>(&builder, QStringLiteral("cmdGenerate"))->click();
    auto *results = resultsNamed<frmReportToolsOutQresults>(QStringLiteral("frmReportToolsOutQresults"));
    QVERIFY(results);
    // "Check In Date": the tools still out first; twice gives the same order.
    results->view()->horizontalHeader()->sectionClicked(6);
    QCOMPARE(listedKeys(results), (QList<qint64>{2, 3, 1}));
    results->view()->horizontalHeader()->sectionClicked(6);
    QCOMPARE(listedKeys(results), (QList<qint64>{2, 3, 1}));
    QCOMPARE(caption(results), QStringLiteral(" 3 Records Found Matching Query."));
    // After a new order nothing is selected.
    child<QPushButton>(results, QStringLiteral("cmdPrintSel"))->click();
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("No Records Selected!")});
    // The crib's lists tell it as information under its own title, not as the office's error.
    QCOMPARE(m_messages->last().title, QStringLiteral("System Message"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Information);
}

void TestCribQueryWindows::junkToolsOfAJobOrADay_data() {
    QTest::addColumn<bool>("byJob");
    QTest::newRow("job 100") << true;
    QTest::newRow("day 03/05/2024") << false;
}

void TestCribQueryWindows::junkToolsOfAJobOrADay() {
    QFETCH(bool, byJob);
    ShowJunkToolsReport(m_main.get());
    auto *builder = m_main->findChild<frmReportJunkTools *>();
    QVERIFY(builder);
    QCOMPARE(builder->windowTitle(), QStringLiteral("Report Junk Tools"));
    if (byJob) {
        QCOMPARE(entries(builder, QStringLiteral("dbcJob1")), QStringList{QStringLiteral("100")});
        checkBox(builder, QStringLiteral("chkUseJob"))->setChecked(true);
        QVERIFY(pick(builder, QStringLiteral("dbcJob1"), QStringLiteral("100")));
    } else {
        checkBox(builder, QStringLiteral("chkUseDate"))->setChecked(true);
        child<DateEdit>(builder, QStringLiteral("etxtDate1"))->setDate(QDate(2024, 3, 5));
    }
    child<QPushButton>(builder, QStringLiteral("cmdGenerate"))->click();
    QCOMPARE(m_messages->texts(), QStringList());
    auto *results = resultsNamed<frmReportToolsJunkQresults>(QStringLiteral("frmReportToolsJunkQresults"));
    QVERIFY(results);
    QCOMPARE(results->windowTitle(), QStringLiteral("Junk Query Results"));
    QCOMPARE(listedKeys(results), QList<qint64>{1});
    const QAbstractItemModel *model = results->view()->model();
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("1/4 Drill"));
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("17"));
    QCOMPARE(model->index(0, 2).data().toString(), StoredDateText(QStringLiteral("2024-03-05 14:20:00")));
    QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("100"));
    // It opens ordered by its tools, descending; each header click turns the order round.
    QTRY_VERIFY(results->descending());
    results->view()->horizontalHeader()->sectionClicked(0);
    QVERIFY(!results->descending());
    results->view()->horizontalHeader()->sectionClicked(3);
    QVERIFY(results->descending());
    QCOMPARE(listedKeys(results), QList<qint64>{1});
    results->view()->selectRow(0);
    child<QPushButton>(results, QStringLiteral("cmdPrintSel"))->click();
    QCOMPARE(results->crp1.SelectionFormula, QStringLiteral("{Scrap.ID} = 1"));
    QVERIFY2(printed(results).contains(QStringLiteral("1 junk tool(s)")), qPrintable(printed(results)));
}

void TestCribQueryWindows::toolsOfATypeWithItsSubFolders() {
    frmQueryTypeLoc builder(QStringLiteral("type"), m_main.get());
    QCOMPARE(builder.windowTitle(), QStringLiteral("Query - Tools Type / Location"));
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseType"))->setChecked(true);
    QVERIFY(pick(&builder, QStringLiteral("dbcType1"), QStringLiteral("Cutting")));
    child<QPushButton>(&builder, QStringLiteral("cmdGenerate"))->click();
    QCOMPARE(m_messages->texts(), QStringList());
    auto *results = resultsNamed<frmReportAllToolsQresults>(QStringLiteral("frmReportAllToolsQresults"));
    QVERIFY(results);
    QCOMPARE(results->windowTitle(), QStringLiteral("All-Tools Query Results"));
    QCOMPARE(sorted(listedKeys(results)), (QList<qint64>{4, 5, 7}));
    QCOMPARE(child<QComboBox>(results, QStringLiteral("dbcReport"))->currentText(), QStringLiteral("Tools - Type"));
    child<QPushButton>(results, QStringLiteral("cmdPrintScr"))->click();
    const QString text = printed(results);
    QVERIFY2(text.contains(QStringLiteral("3 tool(s)")) && text.contains(QStringLiteral("Face Mill")) &&
                 !text.contains(QStringLiteral("1/8 Drill")),
             qPrintable(text));
}

void TestCribQueryWindows::allToolsListTheToolsAndRedoToTheirWindow() {
    ShowAllToolsReport(m_main.get());
    auto *builder = m_main->findChild<frmReportAllTools *>();
    QVERIFY(builder);
    checkBox(builder, QStringLiteral("chkUseMan"))->setChecked(true);
    QVERIFY(pick(builder, QStringLiteral("dbcMan1"), QStringLiteral("Acme")));
    child<QPushButton>(builder, QStringLiteral("cmdGenerate"))->click();
    auto *results = resultsNamed<frmReportAllToolsQresults>(QStringLiteral("frmReportAllToolsQresults"));
    QVERIFY(results);
    QCOMPARE(sorted(listedKeys(results)), (QList<qint64>{4, 5}));
    QCOMPARE(results->description().reportModule, QStringLiteral("All Tools"));
    QCOMPARE(child<QComboBox>(results, QStringLiteral("dbcReport"))->currentText(), QStringLiteral("Tools - All Tools"));
    QCOMPARE(results->view()->model()->index(0, 2).data().toString(), QStringLiteral("Drills"));
    child<QPushButton>(results, QStringLiteral("cmdRedo"))->click();
    const auto shown = [this]() -> frmReportAllTools * {
        for (frmReportAllTools *window : m_main->findChildren<frmReportAllTools *>()) {
            if (window->isVisible())
                return window;
        }
        return nullptr;
    };
    QTRY_VERIFY(shown());
    QVERIFY(!resultsNamed<QueryResults>(QStringLiteral("frmReportAllToolsQresults")));
    frmReportAllTools *again = shown();
    QVERIFY(again->isModal());
    QVERIFY(!checkBox(again, QStringLiteral("chkUseMan"))->isChecked());
}

void TestCribQueryWindows::explorerOpensTheQueryOfItsView() {
    for (const auto &[mode, name] : {std::pair{"checkedOut", "frmQueryCheckedOut"}, std::pair{"scrap", "frmQueryScrap"},
                                     std::pair{"location", "frmQueryTypeLoc"}}) {
        ShowCribQuery(m_main.get(), QLatin1String(mode));
        QueryBuilder *builder = nullptr;
        for (QueryBuilder *b : m_main->findChildren<QueryBuilder *>()) {
            if (b->isVisible())
                builder = b;
        }
        QVERIFY(builder);
        QCOMPARE(builder->objectName(), QLatin1String(name));
        QVERIFY(builder->isModal());
        builder->close();
        QTRY_VERIFY(m_main->findChildren<QueryBuilder *>().isEmpty());
    }
    ShowCribQuery(m_main.get(), QStringLiteral("other"));
    QVERIFY(m_main->findChildren<QueryBuilder *>().isEmpty());
}

void TestCribQueryWindows::reportSetUpDefaultOemAndImport() {
    frmConfigReports *setUp = ShowConfigReports();
    QVERIFY(setUp);
    QCOMPARE(setUp->module(), QStringLiteral("Tools Out"));
    QCOMPARE(entries(setUp, QStringLiteral("dbcRtype")), CribReportModules());
    auto *grid = child<QTableWidget>(setUp, QStringLiteral("dbgReport"));
    QCOMPARE(grid->rowCount(), 0);

    // An imported report under the module of the check-out list, offered the crib's modules.
    frmImportSelected import(QStringLiteral("my_out.rpt"), QStringLiteral("Tools CheckedOut"), setUp,
                             CribReportModules(), true);
    import.show();
    QCOMPARE(child<QComboBox>(&import, QStringLiteral("cboRtype"))->currentText(), QStringLiteral("Tools CheckedOut"));
    child<QPushButton>(&import, QStringLiteral("cmdImport"))->click();
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("You must enter a Name!")});
    QCOMPARE(m_messages->last().title, QStringLiteral("System Message"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Information);
    child<QLineEdit>(&import, QStringLiteral("txtName"))->setText(QStringLiteral("My Out"));
    child<QPlainTextEdit>(&import, QStringLiteral("txtDesc"))->setPlainText(QStringLiteral("Mine"));
    child<QPushButton>(&import, QStringLiteral("cmdImport"))->click();
    QCOMPARE(import.result(), int(QDialog::Accepted));

    QVERIFY(pick(setUp, QStringLiteral("dbcRtype"), QStringLiteral("Tools CheckedOut")));
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("My Out"));
    for (const int column : {0, 3, 4})
        QVERIFY(!(grid->item(1, column)->flags() & Qt::ItemIsEditable));
    QCOMPARE(grid->item(1, 4)->text(), QStringLiteral("No"));

    m_messages->clear();
    m_messages->answer(QMessageBox::Ok);
    grid->selectRow(1);
    child<QPushButton>(setUp, QStringLiteral("cmdDefault"))->click();
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Set My Out As Default for Tools CheckedOut?")});
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Name FROM Reports WHERE Module = 'Tools CheckedOut' AND "
                                             "\"default\" <> 0")).toString(),
             QStringLiteral("My Out"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Reports WHERE Module = 'Tools CheckedOut' AND "
                                             "\"default\" <> 0")).toInt(),
             1);
    QCOMPARE(grid->item(1, 4)->text(), QStringLiteral("Yes"));

    // The shipped report stays.
    m_messages->clear();
    m_messages->answer(QMessageBox::Ok);
    grid->selectRow(0);
    child<QPushButton>(setUp, QStringLiteral("cmdRemove"))->click();
    QCOMPARE(m_messages->texts(), (QStringList{QStringLiteral("Delete This Record?"),
                                               QStringLiteral("You Cannot Delete OEM Reports!.")}));
    QCOMPARE(m_messages->last().title, QStringLiteral("Delete Error"));
    QCOMPARE(grid->rowCount(), 2);

    // A name edited in the grid is kept.
    grid->item(1, 1)->setText(QStringLiteral("My Own Out"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Reports WHERE Name = 'My Own Out'")).toInt(), 1);
}

QTEST_MAIN(TestCribQueryWindows)
#include "tst_cribquerywindows.moc"
