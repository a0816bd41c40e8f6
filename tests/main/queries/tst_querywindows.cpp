#include "ColumnFit.h"
#include "CurrentUser.h"
#include "CustomersWindows.h"
#include "DateEdit.h"
#include "MessageRecorder.h"
#include "PurchasingWindows.h"
#include "QuotationsWindows.h"
#include "SparesWindows.h"
#include "frmPO.h"
#include "frmRFQ.h"
#include "frmSpareParts.h"
#include "QueryShop.h"
#include "QueryWindows.h"
#include "RecordWindow.h"
#include "ReportPreviewWindow.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

template <class Results> Results *openResults(const QString &name) {
    return WindowRegistry::instance().find<Results>(name);
}

// No column is narrower than its caption and values need (nothing reads cut off), and together
// they fill the grid's width.
void checkColumnsWhole(const QueryResults *results) {
    int total = 0;
    const ColumnFit *fit = ColumnFit::of(results->view());
    QVERIFY(fit);
    for (int c = 0; c < results->model()->columnCount(); ++c) {
        if (results->view()->isColumnHidden(c))
            continue;
        total += results->view()->columnWidth(c);
        QVERIFY2(results->view()->columnWidth(c) >= fit->neededWidth(c), qPrintable(QString::number(c)));
    }
    QVERIFY2(total >= results->view()->viewport()->width(),
             qPrintable(QStringLiteral("%1 < %2").arg(total).arg(results->view()->viewport()->width())));
}

QList<qint64> listedKeys(const QueryResults *results) {
    QList<qint64> keys;
    for (int row = 0; row < results->model()->rowCount(); ++row)
        keys << results->model()->rowKey(row);
    std::sort(keys.begin(), keys.end());
    return keys;
}

QString caption(const QueryResults *results) {
    return child<QGroupBox>(results, results->description().frameName)->title();
}

// What the last preview of the list printed.
QString printed(QueryResults *results) {
    ReportPreviewWindow *preview = results->crp1.previewWindow();
    return preview ? preview->report().plainText() : QStringLiteral("no preview: %1 %2")
                                                          .arg(results->crp1.LastErrorNumber)
                                                          .arg(results->crp1.LastErrorString);
}

} // namespace

class TestQueryWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void jobsDueInARangeOfCustomers();
    void aListKeepsItsQueryAfterLaterGenerates();
    void aReportTakesTheListsOwnValues();
    void timeRecordsOfADay();
    void clearBlankCriteriaVisits_data();
    void clearBlankCriteriaVisits();
    void operationAndTypeExcludeEachOther();
    void barClickAndSecondDate();
    void rangeEnabling_data();
    void rangeEnabling();
    void generateMessages_data();
    void generateMessages();
    void refusedQueryShowsTheDatabaseError();
    void jobResultsWithoutRows();
    void reportSelectedWithoutRows();
    void doubleClickOpensTheCustomerInBrowseOnly();
    void doubleClickOnAVanishedVendor();
    void modulesOfferTheirBuilders();
    void employeesByPositionStatusAndName();
    void estimatesOfACustomerInDays();
    void orderLinesOfAVendor();
    void requestLinesOneOfThree();
    void orderLineOpensItsOrderInBrowseOnly();
    void requestLineOpensItsRequest();
    void estimatesWithoutDefaultReportOrMatch();
    void sparePartsOfACustomerAtALocation();
    void quantityCheckOnLeaving_data();
    void quantityCheckOnLeaving();
    void quantityRowsLeaveOtherRowsAlone();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestQueryWindows::initTestCase() {
    RegisterCustomersWindows(WindowCatalogue::instance());
    RegisterQueryWindows(WindowCatalogue::instance());
    RegisterSparesWindows(WindowCatalogue::instance());
    RegisterPurchasingWindows(WindowCatalogue::instance());
    RegisterQuotationsWindows(WindowCatalogue::instance());
}

void TestQueryWindows::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    QueryShop shop(*m_folder);
    for (const char *report : {"Customer_List.rpt", "Vendor_List.rpt", "Job_List.rpt", "Time_Records.rpt"})
        QVERIFY(installShippedReport(m_folder->path(), QLatin1String(report)));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_messages = std::make_unique<MessageRecorder>();
}

void TestQueryWindows::cleanup() {
    for (QWidget *window : WindowRegistry::instance().windows())
        delete window;
    m_messages.reset();
    ClearCurrentUser();
    m_folder.reset();
}

void TestQueryWindows::jobsDueInARangeOfCustomers() {
    frmJobQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseCust"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcComp1"))->setEditText(QStringLiteral("Beta Works"));
    QCOMPARE(child<QLineEdit>(&builder, QStringLiteral("txtCompany1"))->text(), QStringLiteral("3"));
    checkBox(&builder, QStringLiteral("chkCompany"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcComp2"))->setEditText(QStringLiteral("Acme Tool"));
    checkBox(&builder, QStringLiteral("chkUseDate2"))->setChecked(true);
    child<DateEdit>(&builder, QStringLiteral("etxt2Date1"))->setDate(QDate(2024, 3, 1));
    checkBox(&builder, QStringLiteral("chkDate2"))->setChecked(true);
    child<DateEdit>(&builder, QStringLiteral("etxt2Date2"))->setDate(QDate(2024, 3, 15));
    click(&builder, QStringLiteral("cmdGenerate"));
    QVERIFY(!builder.isVisible());

    auto *results = openResults<frmJobQresults>(QStringLiteral("frmJobQresults"));
    QVERIFY(results);
    QCOMPARE(results->windowTitle(), QStringLiteral("Job Query Results"));
    QCOMPARE(caption(results), QStringLiteral("5 Record(s) Found Matching Query."));
    QCOMPARE(listedKeys(results), (QList<qint64>{2, 3, 5, 7, 11}));
    QVERIFY(m_messages->shown().isEmpty());
    // The module's default (the traveler) is preset; the list report is picked.
    QCOMPARE(combo(results, QStringLiteral("dbcReport"))->currentText(), QStringLiteral("Job Traveler"));
    combo(results, QStringLiteral("dbcReport"))->setCurrentIndex(
        combo(results, QStringLiteral("dbcReport"))->findText(QStringLiteral("Jobs - List")));
    QCOMPARE(child<QLabel>(results, QStringLiteral("lbldesc"))->text(),
             QStringLiteral("Jobs with customer, dates, hours and costs"));
    click(results, QStringLiteral("cmdPrintScr"));
    QCOMPARE(results->crp1.WindowTitle, QStringLiteral("Query Results"));
    const QString shown = printed(results);
    for (const char *job : {"Job 2", "Job 3", "Job 5", "Job 7", "Job 11"})
        QVERIFY2(shown.contains(QLatin1String(job)), qPrintable(shown));
    for (const char *job : {"Job 1\n", "Job 4", "Job 6", "Job 8", "Job 9", "Job 10", "Job 12"})
        QVERIFY2(!shown.contains(QLatin1String(job)), qPrintable(shown));

    // Jobs 3 and 7 selected, by their keys whatever the cells show.
    QItemSelectionModel *selection = results->view()->selectionModel();
    for (int row = 0; row < results->model()->rowCount(); ++row) {
        const qint64 key = results->model()->rowKey(row);
        if (key == 7 || key == 3)
            selection->select(results->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QCOMPARE(results->selectedFormula(), QStringLiteral("{Job.JobNo} = 3 OR {Job.JobNo} = 7"));
    click(results, QStringLiteral("cmdPrintSel"));
    QCOMPARE(results->crp1.SelectionFormula, QStringLiteral("{Job.JobNo} = 3 OR {Job.JobNo} = 7"));
    QCOMPARE(results->crp1.WindowTitle, QStringLiteral("Selected Records"));
    const QString selected = printed(results);
    QVERIFY2(selected.contains(QLatin1String("Job 3")) && selected.contains(QLatin1String("Job 7")) &&
                 !selected.contains(QLatin1String("Job 5")),
             qPrintable(selected));
}

void TestQueryWindows::aReportTakesTheListsOwnValues() {
    // A list that adds a value of its own to what the reports of one module print.
    class CityResults : public QueryResults {
    public:
        using QueryResults::QueryResults;

    protected:
        QString reportFormula(const QueryReport &report, const QString &formula) const override {
            return report.module == u"Customer" ? formula + QStringLiteral(" AND {Customer.City} = 'Dayton'")
                                                : formula;
        }
    };
    Criteria criteria(CustomerQuery().allowedFields);
    QVERIFY(criteria.add(QStringLiteral("Customer.Company"), CriteriaOperator::Like,
                         CriteriaValue::text(QStringLiteral("A*"))));
    const std::optional<QueryStatement> statement = QueryListStatement(CustomerQuery(), criteria);
    QVERIFY(statement);
    CityResults results(CustomerQuery());
    results.show();
    QVERIFY(results.startUp(*statement, criteria.toFormula().value_or(QString())));
    click(&results, QStringLiteral("cmdPrintScr"));
    QCOMPARE(results.crp1.SelectionFormula,
             QStringLiteral("{Customer.Company} like 'A*' AND {Customer.City} = 'Dayton'"));
    const QString shown = printed(&results);
    QVERIFY2(shown.contains(QLatin1String("Acme Tool")) && !shown.contains(QLatin1String("Acorn Mfg")), qPrintable(shown));
}

void TestQueryWindows::aListKeepsItsQueryAfterLaterGenerates() {
    {
        frmCustQuery builder;
        builder.show();
        checkBox(&builder, QStringLiteral("chkUseCity"))->setChecked(true);
        combo(&builder, QStringLiteral("dbcCity1"))->setEditText(QStringLiteral("Dayton"));
        click(&builder, QStringLiteral("cmdGenerate"));
        QCOMPARE(builder.rSearch, QStringLiteral("{Customer.City} = 'Dayton'"));
    }
    auto *dayton = openResults<frmCustQresults>(QStringLiteral("frmCustQresults"));
    QVERIFY(dayton);
    QCOMPARE(caption(dayton), QStringLiteral("1 Record(s) Found Matching Query."));
    {
        frmCustQuery builder;
        builder.show();
        checkBox(&builder, QStringLiteral("chkUseState"))->setChecked(true);
        combo(&builder, QStringLiteral("dbcState1"))->setEditText(QStringLiteral("Test Alaska"));
        click(&builder, QStringLiteral("cmdGenerate"));
        QCOMPARE(m_messages->last().title, QStringLiteral("No Records Found"));
        QVERIFY(builder.isVisible());
        checkBox(&builder, QStringLiteral("chkUseState"))->setChecked(false);
        click(&builder, QStringLiteral("cmdGenerate"));
        QCOMPARE(m_messages->last().title, QStringLiteral("No Criteria!"));
        QCOMPARE(m_messages->last().text, QStringLiteral("Please Enter Criteria For Query!"));
    }
    // The list still prints what it lists: Dayton's customer alone.
    QCOMPARE(openResults<frmCustQresults>(QStringLiteral("frmCustQresults")), dayton);
    QCOMPARE(combo(dayton, QStringLiteral("dbcReport"))->currentText(), QStringLiteral("Customer - List"));
    click(dayton, QStringLiteral("cmdPrintScr"));
    QCOMPARE(dayton->crp1.SelectionFormula, QStringLiteral("{Customer.City} = 'Dayton'"));
    const QString shown = printed(dayton);
    QVERIFY2(shown.contains(QLatin1String("Acme Tool")) && !shown.contains(QLatin1String("Acorn Mfg")), qPrintable(shown));

    // A new Generate that finds rows replaces the list.
    frmCustQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseCust"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcComp1"))->setEditText(QStringLiteral("O'Brien Machine"));
    click(&builder, QStringLiteral("cmdGenerate"));
    auto *obrien = openResults<frmCustQresults>(QStringLiteral("frmCustQresults"));
    QVERIFY(obrien);
    QCOMPARE(listedKeys(obrien), QList<qint64>{5});
    QCOMPARE(obrien->shownFormula(), QStringLiteral("{Customer.Company} = 'O''Brien Machine'"));
}

void TestQueryWindows::timeRecordsOfADay() {
    frmTimeQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseDate"))->setChecked(true);
    child<DateEdit>(&builder, QStringLiteral("txtDate1"))->setDate(QDate(2024, 3, 5));
    checkBox(&builder, QStringLiteral("chkUseOpS"))->setChecked(true);
    combo(&builder, QStringLiteral("cboOpS"))->setCurrentIndex(2);
    QCOMPARE(combo(&builder, QStringLiteral("cboOpS"))->currentText(), QStringLiteral("Finished"));
    click(&builder, QStringLiteral("cmdGenerate"));
    auto *results = openResults<frmTimeQresults>(QStringLiteral("frmTimeQresults"));
    QVERIFY(results);
    QCOMPARE(results->windowTitle(), QStringLiteral("Time Management Query Results"));
    QCOMPARE(caption(results), QStringLiteral(" 1 Records Found Matching Query."));
    QCOMPARE(listedKeys(results), QList<qint64>{1});
    QCOMPARE(results->model()->data(results->model()->index(0, 3)).toString(), QStringLiteral("Finished"));
    QCOMPARE(results->model()->data(results->model()->index(0, 0)).toString(), QStringLiteral("Baker, Ann"));
    QVERIFY(results->view()->isColumnHidden(9));
    // The columns share the grid's width, the part number taking what the others leave.
    QCoreApplication::processEvents();
    checkColumnsWhole(results);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(results->view()->columnWidth(0) > results->view()->columnWidth(4));
    click(results, QStringLiteral("cmdPrintScr"));
    const QString shown = printed(results);
    QVERIFY2(shown.contains(QLatin1String("Baker, Ann")) && shown.contains(QLatin1String("Mill")) &&
                 !shown.contains(QLatin1String("Lathe")),
             qPrintable(shown));
}

void TestQueryWindows::clearBlankCriteriaVisits_data() {
    QTest::addColumn<QString>("first");     // checked and left blank
    QTest::addColumn<QString>("second");    // checked afterwards
    QTest::addColumn<bool>("firstStaysOn");
    QTest::newRow("customer then city") << "chkUseCust" << "chkUseCity" << false;
    QTest::newRow("range box spares itself") << "chkCompany" << "" << true;
    QTest::newRow("country then state") << "chkUseCountry" << "chkUseState" << false;
}

void TestQueryWindows::clearBlankCriteriaVisits() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, firstStaysOn);
    frmCustQuery builder;
    builder.show();
    if (first == u"chkCompany") {
        checkBox(&builder, QStringLiteral("chkUseCust"))->setChecked(true);
        combo(&builder, QStringLiteral("dbcComp1"))->setEditText(QStringLiteral("Acme Tool"));
    }
    checkBox(&builder, first)->setChecked(true);
    QVERIFY(checkBox(&builder, first)->isChecked());
    if (!second.isEmpty())
        checkBox(&builder, second)->setChecked(true);
    QCOMPARE(checkBox(&builder, first)->isChecked(), firstStaysOn);
    // Off colours on a box turned off, and its boxes emptied.
    QCOMPARE(checkBox(&builder, first)->styleSheet().contains(QLatin1String("rgb(0, 250, 0)")), firstStaysOn);
    QCOMPARE(child<QLineEdit>(&builder, QStringLiteral("txtCompany1"))->text().isEmpty(), first != u"chkCompany");
    // Generate turns a blank range into one value and writes the row alone.
    if (first == u"chkCompany") {
        click(&builder, QStringLiteral("cmdGenerate"));
        QVERIFY(!checkBox(&builder, QStringLiteral("chkCompany"))->isChecked());
        QCOMPARE(builder.rSearch, QStringLiteral("{Customer.Company} = 'Acme Tool'"));
    }
}

void TestQueryWindows::operationAndTypeExcludeEachOther() {
    frmTimeQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseOpT"))->setChecked(true);
    combo(&builder, QStringLiteral("cboOpT"))->setCurrentIndex(1);
    checkBox(&builder, QStringLiteral("chkUseOp"))->setChecked(true);
    QVERIFY(!checkBox(&builder, QStringLiteral("chkUseOpT"))->isChecked());
    QCOMPARE(combo(&builder, QStringLiteral("cboOpT"))->currentIndex(), -1);
    combo(&builder, QStringLiteral("dbcOp1"))->setEditText(QStringLiteral("Mill"));
    checkBox(&builder, QStringLiteral("chkUseOpT"))->setChecked(true);
    QVERIFY(!checkBox(&builder, QStringLiteral("chkUseOp"))->isChecked());
    QCOMPARE(combo(&builder, QStringLiteral("dbcOp1"))->currentText(), QString());
}

void TestQueryWindows::rangeEnabling_data() {
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("empty") << "customer" << "chkUseCity" << "dbcCity1" << "" << false;
    QTest::newRow("city typed") << "customer" << "chkUseCity" << "dbcCity1" << "Day" << true;
    QTest::newRow("blanks") << "customer" << "chkUseCity" << "dbcCity1" << "   " << false;
    QTest::newRow("operation of the list") << "time" << "chkUseOp" << "dbcOp1" << "mill" << true;
    QTest::newRow("operation not listed") << "time" << "chkUseOp" << "dbcOp1" << "Grinding" << false;
    QTest::newRow("job number") << "job" << "chkUseJob" << "dbcJob1" << "12" << true;
    QTest::newRow("date row at once") << "job" << "chkUseDate2" << "" << "" << true;
}

void TestQueryWindows::rangeEnabling() {
    QFETCH(QString, builder);
    QFETCH(QString, use);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    std::unique_ptr<QueryBuilder> window;
    if (builder == u"customer")
        window = std::make_unique<frmCustQuery>();
    else if (builder == u"time")
        window = std::make_unique<frmTimeQuery>();
    else
        window = std::make_unique<frmJobQuery>();
    window->show();
    const int row = int(std::find_if(window->description().rows.cbegin(), window->description().rows.cend(),
                                     [&](const QueryRow &r) { return r.useBox == use; }) -
                        window->description().rows.cbegin());
    QVERIFY(!window->rangeBox(row)->isEnabled());
    checkBox(window.get(), use)->setChecked(true);
    if (!value.isEmpty())
        combo(window.get(), value)->setEditText(text);
    QCOMPARE(window->rangeBox(row)->isEnabled(), enabled);
    // Off again: the range goes with its row.
    checkBox(window.get(), use)->setChecked(false);
    QVERIFY(!window->rangeBox(row)->isEnabled());
}

// A use box is a coloured bar: a click on it far from its caption turns it. Its range's second box
// is open with the range box, so a click into it and the date typed there make the range.
void TestQueryWindows::barClickAndSecondDate() {
    frmJobQuery builder;
    builder.show();
    builder.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&builder));
    QCheckBox *use = checkBox(&builder, QStringLiteral("chkUseDate2"));
    const QPoint farRight(use->width() - 3, use->height() / 2);
    QVERIFY(farRight.x() > use->fontMetrics().horizontalAdvance(use->text()) + 40);
    QTest::mouseClick(use, Qt::LeftButton, {}, farRight);
    QVERIFY(use->isChecked());
    auto *first = child<DateEdit>(&builder, QStringLiteral("etxt2Date1"));
    auto *second = child<DateEdit>(&builder, QStringLiteral("etxt2Date2"));
    QCOMPARE(QApplication::focusWidget(), first);
    QTest::keyClicks(first, QStringLiteral("2026-12-01"));
    QVERIFY(second->isEnabled());
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(second->width() - 5, second->height() / 2));
    QCOMPARE(QApplication::focusWidget(), second);
    QTest::keyClicks(second, QStringLiteral("2026-12-31"));
    QTest::keyClick(second, Qt::Key_Tab);
    QCOMPARE(first->date(), QDate(2026, 12, 1));
    QCOMPARE(second->date(), QDate(2026, 12, 31));
    QVERIFY(checkBox(&builder, QStringLiteral("chkDate2"))->isChecked());
    // A second click on the bar, again away from its caption, turns the row off with its range.
    QTest::mouseClick(use, Qt::LeftButton, {}, farRight);
    QVERIFY(!use->isChecked());
    QVERIFY(!second->isEnabled());
    QVERIFY(second->text().isEmpty());
}

void TestQueryWindows::generateMessages_data() {
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("no criteria") << "vendor" << "chkUseCity" << "dbcCity1" << "  " << "No Criteria!"
                                 << "Please Enter Criteria For Query!";
    QTest::newRow("none found") << "vendor" << "chkUseCity" << "dbcCity1" << "Paris" << "No Records Found"
                                << "No Records satisfy your Criteria!";
    QTest::newRow("job 12a") << "job" << "chkUseJob" << "dbcJob1" << "12a" << "Job Query"
                             << "The Job # \"12a\" is not a whole number.";
    QTest::newRow("employee not listed") << "time" << "chkUseEmp" << "dbcEmp1" << "Nobody" << "Time Management Query"
                                         << "The Employee \"Nobody\" is not in the list.";
}

void TestQueryWindows::generateMessages() {
    QFETCH(QString, builder);
    QFETCH(QString, use);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, message);
    std::unique_ptr<QueryBuilder> window;
    if (builder == u"vendor")
        window = std::make_unique<frmVendQuery>();
    else if (builder == u"time")
        window = std::make_unique<frmTimeQuery>();
    else
        window = std::make_unique<frmJobQuery>();
    const QueryStatement before = window->sqlcmd;
    window->show();
    checkBox(window.get(), use)->setChecked(true);
    combo(window.get(), value)->setEditText(text);
    click(window.get(), QStringLiteral("cmdGenerate"));
    QCOMPARE(m_messages->last().title, title);
    QCOMPARE(m_messages->last().text, message);
    QVERIFY(window->isVisible());
    QVERIFY(!WindowRegistry::instance().isOpen(window->description().resultsName));
    if (title != u"No Records Found")
        QCOMPARE(window->findsql().sql, before.sql);
}

void TestQueryWindows::refusedQueryShowsTheDatabaseError() {
    frmVendQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseCity"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcCity1"))->setEditText(QStringLiteral("Dayton"));
    // The table is gone under the open builder.
    QSqlQuery rename(m_folder->db());
    QVERIFY2(rename.exec(QStringLiteral("ALTER TABLE Vendor RENAME TO VendorGone")), qPrintable(rename.lastError().text()));
    click(&builder, QStringLiteral("cmdGenerate"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QVERIFY(m_messages->last().title != u"No Records Found");
    QVERIFY(!m_messages->last().text.isEmpty());
    QVERIFY(builder.isVisible());
}

void TestQueryWindows::jobResultsWithoutRows() {
    frmJobQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseJob"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcJob1"))->setEditText(QStringLiteral("99"));
    click(&builder, QStringLiteral("cmdGenerate"));
    // The job results test their rows themselves: the message has no icon, and both windows go.
    QCOMPARE(m_messages->last().text, QStringLiteral("No Records satisfy your Criteria!"));
    QCOMPARE(m_messages->last().icon, QMessageBox::NoIcon);
    QVERIFY(!builder.isVisible());
    QCoreApplication::processEvents();
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmJobQresults")));
    QCOMPARE(builder.rSearch, QStringLiteral("{Job.JobNo} = 99"));
}

void TestQueryWindows::reportSelectedWithoutRows() {
    frmVendQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseState"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcState1"))->setEditText(QStringLiteral("test ohio"));
    click(&builder, QStringLiteral("cmdGenerate"));
    auto *results = openResults<frmVendQresults>(QStringLiteral("frmVendQresults"));
    QVERIFY(results);
    QCOMPARE(caption(results), QStringLiteral(" 2 Records Found Matching Query."));
    click(results, QStringLiteral("cmdPrintSel"));
    QCOMPARE(m_messages->last().text, QStringLiteral("No Records Selected!"));
    QCOMPARE(m_messages->last().title, QStringLiteral("Error"));
    QVERIFY(!results->crp1.previewWindow());
}

void TestQueryWindows::doubleClickOpensTheCustomerInBrowseOnly() {
    frmCustQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseState"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcState1"))->setEditText(QStringLiteral("Test Ohio"));
    click(&builder, QStringLiteral("cmdGenerate"));
    auto *results = openResults<frmCustQresults>(QStringLiteral("frmCustQresults"));
    QVERIFY(results);
    const int acorn = results->model()->rowOfKey(QVariant(qlonglong(2)));
    QVERIFY(acorn >= 0);

    auto *customer = qobject_cast<RecordWindow *>(OpenWindow(QStringLiteral("frmCustomer")));
    QVERIFY(customer);
    customer->setMode(FormMode::Edit);
    QCOMPARE(results->openRecord(acorn), RecordOpened::Locked);
    QCOMPARE(m_messages->last().title, QStringLiteral("Customer Screen Locked!"));
    QCOMPARE(m_messages->last().text,
             QStringLiteral("The Customer Module is currently in 'Edit' or 'Add' mode.  You cannot goto a record "
                            "unless the Customer module is in 'Browse' mode"));
    QVERIFY(WindowRegistry::instance().isOpen(QStringLiteral("frmCustQresults")));
    customer->setMode(FormMode::Browse);
    QCOMPARE(results->openRecord(acorn), RecordOpened::Moved);
    QCOMPARE(customer->currentKey(), 2);
}

void TestQueryWindows::doubleClickOnAVanishedVendor() {
    frmVendQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseCust"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcComp1"))->setEditText(QStringLiteral("Delta Metals"));
    click(&builder, QStringLiteral("cmdGenerate"));
    auto *results = openResults<frmVendQresults>(QStringLiteral("frmVendQresults"));
    QVERIFY(results);
    m_folder->exec(QStringLiteral("DELETE FROM Vendor WHERE VendID = 2"));
    QCOMPARE(results->openRecord(0), RecordOpened::NotMoved);
    QCOMPARE(m_messages->last().text, QStringLiteral("This record is no longer in the database."));
    QVERIFY(WindowRegistry::instance().isOpen(QStringLiteral("frmVendQresults")));
}

void TestQueryWindows::modulesOfferTheirBuilders() {
    auto *customer = qobject_cast<RecordWindow *>(OpenWindow(QStringLiteral("frmCustomer")));
    QVERIFY(customer);
    QVERIFY(child<QPushButton>(customer, QStringLiteral("cmdList"))->isEnabled());
    customer->setMode(FormMode::Edit);
    QVERIFY(!child<QPushButton>(customer, QStringLiteral("cmdList"))->isEnabled());
    customer->setMode(FormMode::Browse);
    auto *vendor = OpenWindow(QStringLiteral("frmVendor"));
    QVERIFY(vendor);
    QVERIFY(child<QPushButton>(vendor, QStringLiteral("cmdList"))->isEnabled());
    // The job pair needs the right to see money besides the job window's.
    const qint32 office = m_folder->addGroup(QStringLiteral("Office"), {QStringLiteral("mnuFileJob")});
    const qint32 clerk = m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), office);
    SetCurrentUser(QStringLiteral("clerk"), clerk, office);
    QVERIFY(!OpenWindow(QStringLiteral("frmJobQresults")));
    QCOMPARE(m_messages->last().text, NoRightToOpenMessage());
    // So do the estimate and spare-parts pairs.
    const qint32 counter = m_folder->addGroup(QStringLiteral("Counter"), {QStringLiteral("mnuFileEstimate"),
                                                                        QStringLiteral("mnuFileSpareParts")});
    const qint32 seller = m_folder->addUser(QStringLiteral("seller"), QStringLiteral("Seller"), QStringLiteral("pw"),
                                            counter);
    SetCurrentUser(QStringLiteral("seller"), seller, counter);
    for (const char *results : {"frmEstQresults", "frmSpareQresults"}) {
        m_messages->clear();
        QVERIFY2(!OpenWindow(QLatin1String(results)), results);
        QCOMPARE(m_messages->last().text, NoRightToOpenMessage());
    }
}

void TestQueryWindows::employeesByPositionStatusAndName() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Employee_List.rpt")));
    m_folder->exec(QStringLiteral("DELETE FROM TimeLog"));
    m_folder->exec(QStringLiteral("DELETE FROM Sign_In"));
    m_folder->exec(QStringLiteral("DELETE FROM Employee"));
    const QList<QVariantList> employees = {{1, "Baker", "Ann", "Supervisor", "Active"},
                                           {2, "Baker", "Ann", "Employee", "Active"},
                                           {3, "Cole", "Dan", "Supervisor", "Terminated"},
                                           {4, "O'Neil", "Eve", "Supervisor", "Active"}};
    for (const QVariantList &e : employees)
        m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, LastName, FirstName, Position, EmpStatus) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       e);
    {
        frmEmpQuery builder;
        builder.show();
        checkBox(&builder, QStringLiteral("chkUsePos"))->setChecked(true);
        combo(&builder, QStringLiteral("cboPos1"))->setEditText(QStringLiteral("Supervisor"));
        checkBox(&builder, QStringLiteral("chkUseStatus"))->setChecked(true);
        combo(&builder, QStringLiteral("dbcStatus"))->setEditText(QStringLiteral("Active"));
        click(&builder, QStringLiteral("cmdGenerate"));
        QCOMPARE(builder.rSearch, QStringLiteral("{Employee.Position} = 'Supervisor' and {Employee.EmpStatus} = 'Active'"));
    }
    auto *results = openResults<frmEmpQresults>(QStringLiteral("frmEmpQresults"));
    QVERIFY(results);
    QCOMPARE(results->windowTitle(), QStringLiteral("Employee Query Results"));
    QCOMPARE(caption(results), QStringLiteral("2 Record(s) Found Matching Query."));
    QCOMPARE(listedKeys(results), (QList<qint64>{1, 4}));
    click(results, QStringLiteral("cmdPrintScr"));
    QString shown = printed(results);
    QVERIFY2(shown.contains(QLatin1String("O'Neil")) && !shown.contains(QLatin1String("Cole")), qPrintable(shown));

    frmEmpQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseEmp"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcEmp1"))->setEditText(QStringLiteral("baker , ann"));
    QCOMPARE(child<QLineEdit>(&builder, QStringLiteral("txtName1"))->text(), QStringLiteral("1"));
    click(&builder, QStringLiteral("cmdGenerate"));
    results = openResults<frmEmpQresults>(QStringLiteral("frmEmpQresults"));
    QVERIFY(results);
    QCOMPARE(listedKeys(results), (QList<qint64>{1, 2}));
    click(results, QStringLiteral("cmdPrintScr"));
    shown = printed(results);
    QVERIFY2(shown.count(QLatin1String("Baker")) == 2 && !shown.contains(QLatin1String("O'Neil")), qPrintable(shown));
}

void TestQueryWindows::estimatesOfACustomerInDays() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Estimate_List.rpt")));
    frmEstQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseCust"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcComp1"))->setEditText(QStringLiteral("Acme Tool"));
    checkBox(&builder, QStringLiteral("chkUseDate"))->setChecked(true);
    child<DateEdit>(&builder, QStringLiteral("etxtDate1"))->setDate(QDate(2024, 3, 15));
    checkBox(&builder, QStringLiteral("chkDate"))->setChecked(true);
    child<DateEdit>(&builder, QStringLiteral("etxtDate2"))->setDate(QDate(2024, 3, 1));
    click(&builder, QStringLiteral("cmdGenerate"));
    QCOMPARE(builder.rSearch,
             QStringLiteral("{Estimate.CustID} = 1 and {Estimate.EstDate} in date(2024, 3, 1) to date(2024, 3, 15)"));
    auto *results = openResults<frmEstQresults>(QStringLiteral("frmEstQresults"));
    QVERIFY(results);
    QCOMPARE(caption(results), QStringLiteral("2 Record(s) Found Matching Query."));
    QCOMPARE(listedKeys(results), (QList<qint64>{101, 102}));
    QCOMPARE(results->model()->data(results->model()->index(0, 7)).toDouble(), 62.5);
    const int row = results->model()->rowOfKey(QVariant(qlonglong(102)));
    results->view()->selectionModel()->select(results->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(results->selectedFormula(), QStringLiteral("{Estimate.EstNo} = 102"));
    // The default prints one estimate; the list report is picked.
    combo(results, QStringLiteral("dbcReport"))->setCurrentIndex(
        combo(results, QStringLiteral("dbcReport"))->findText(QStringLiteral("Estimates - List")));
    click(results, QStringLiteral("cmdPrintSel"));
    QCOMPARE(results->crp1.SelectionFormula, QStringLiteral("{Estimate.EstNo} = 102"));
}

void TestQueryWindows::orderLinesOfAVendor() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("PO.rpt")));
    frmPOQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseVendor"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcVendor1"))->setEditText(QStringLiteral("ABC Supply"));
    QCOMPARE(child<QLineEdit>(&builder, QStringLiteral("txtVendor1"))->text(), QStringLiteral("1"));
    QCOMPARE(child<DateEdit>(&builder, QStringLiteral("etxtDateI1"))->maximumDate(), QDate::currentDate());
    click(&builder, QStringLiteral("cmdGenerate"));
    auto *results = openResults<frmPOQresults>(QStringLiteral("frmPOQresults"));
    QVERIFY(results);
    QCOMPARE(results->windowTitle(), QStringLiteral("PO Query Results"));
    QCOMPARE(caption(results), QStringLiteral(" 3 Records Found Matching Query."));
    QVERIFY(results->view()->isColumnHidden(11));
    click(results, QStringLiteral("cmdPrintScr"));
    QCOMPARE(results->crp1.WindowTitle, QStringLiteral("Shown Records"));
    QStringList terms = results->crp1.SelectionFormula.split(QStringLiteral(" OR "));
    terms.sort();
    QCOMPARE(terms, (QStringList{QStringLiteral("{PO.PONumber} = 1202"), QStringLiteral("{POItem.ItemKey} = '1200-1'"),
                                 QStringLiteral("{POItem.ItemKey} = '1200-2'")}));
    const QString shown = printed(results);
    QVERIFY2(shown.contains(QLatin1String("BAR-2")) && !shown.contains(QLatin1String("O'Hara")), qPrintable(shown));
    // The order without lines is listed and printed with the others.
    QVERIFY2(shown.contains(QLatin1String("1202")), qPrintable(shown));

    // The order without lines alone selected: it prints by its number.
    int empty = -1;
    for (int row = 0; row < results->model()->rowCount(); ++row) {
        if (results->model()->key(row).isNull())
            empty = row;
    }
    QVERIFY(empty >= 0);
    results->view()->selectionModel()->select(results->model()->index(empty, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const qsizetype before = m_messages->shown().size();
    click(results, QStringLiteral("cmdPrintSel"));
    QCOMPARE(m_messages->shown().size(), before);
    QCOMPARE(results->crp1.SelectionFormula, QStringLiteral("{PO.PONumber} = 1202"));
}

void TestQueryWindows::requestLinesOneOfThree() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("RFQ.rpt")));
    frmRfqQuery builder;
    builder.show();
    // The group, the request and the vendor exclude each other.
    checkBox(&builder, QStringLiteral("chkUseGroup"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcGroup1"))->setEditText(QStringLiteral("310"));
    checkBox(&builder, QStringLiteral("chkUseRfq"))->setChecked(true);
    QVERIFY(!checkBox(&builder, QStringLiteral("chkUseGroup"))->isChecked());
    QCOMPARE(combo(&builder, QStringLiteral("dbcGroup1"))->currentText(), QString());
    combo(&builder, QStringLiteral("dbcRFQ1"))->setEditText(QStringLiteral("310-1"));
    QCOMPARE(child<QLineEdit>(&builder, QStringLiteral("txtRFQ1"))->text(), QStringLiteral("ABC Supply"));
    checkBox(&builder, QStringLiteral("chkUseVendor"))->setChecked(true);
    QVERIFY(!checkBox(&builder, QStringLiteral("chkUseRfq"))->isChecked());
    combo(&builder, QStringLiteral("dbcVendor1"))->setEditText(QStringLiteral("ABC Supply"));
    click(&builder, QStringLiteral("cmdGenerate"));
    auto *results = openResults<frmRfqQresults>(QStringLiteral("frmRfqQresults"));
    QVERIFY(results);
    QCOMPARE(caption(results), QStringLiteral(" 2 Records Found Matching Query."));
    click(results, QStringLiteral("cmdPrintScr"));
    QStringList terms = results->crp1.SelectionFormula.split(QStringLiteral(" OR "));
    terms.sort();
    QCOMPARE(terms, (QStringList{QStringLiteral("{RFQItem.ItemKey} = '310-1-1'"),
                                 QStringLiteral("{RFQItem.ItemKey} = '310-1-2'")}));
    const QString shown = printed(results);
    QVERIFY2(shown.contains(QLatin1String("ROD-2")) && !shown.contains(QLatin1String("Delta")), qPrintable(shown));
}

void TestQueryWindows::orderLineOpensItsOrderInBrowseOnly() {
    frmPOQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseVendor"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcVendor1"))->setEditText(QStringLiteral("O'Hara Steel"));
    click(&builder, QStringLiteral("cmdGenerate"));
    QVERIFY(!builder.isVisible());
    auto *results = openResults<frmPOQresults>(QStringLiteral("frmPOQresults"));
    QVERIFY(results);
    QCOMPARE(results->model()->rowCount(), 1);
    QCOMPARE(results->model()->key(0).toString(), QStringLiteral("1201-1"));

    auto *order = OpenWindow<frmPO>(QStringLiteral("frmPO"));
    QVERIFY(order);
    const qint64 before = order->currentKey();
    order->setMode(FormMode::Edit);
    QCOMPARE(results->openRecord(0), RecordOpened::Locked);
    QCOMPARE(m_messages->last().text, RecordLockedText(QStringLiteral("PO")));
    QCOMPARE(order->currentKey(), before);
    QVERIFY(WindowRegistry::instance().isOpen(QStringLiteral("frmPOQresults")));
    order->setMode(FormMode::Browse);
    QCOMPARE(results->openRecord(0), RecordOpened::Moved);
    QCOMPARE(order->currentKey(), 1201);
    QCoreApplication::processEvents();
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmPOQresults")));
}

void TestQueryWindows::requestLineOpensItsRequest() {
    frmRfqQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseRfq"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcRFQ1"))->setEditText(QStringLiteral("310-2"));
    click(&builder, QStringLiteral("cmdGenerate"));
    auto *results = openResults<frmRfqQresults>(QStringLiteral("frmRfqQresults"));
    QVERIFY(results);
    QCOMPARE(results->model()->rowCount(), 1);
    auto *request = OpenWindow<frmRFQ>(QStringLiteral("frmRFQ"));
    QVERIFY(request);
    request->setMode(FormMode::Edit);
    QCOMPARE(results->openRecord(0), RecordOpened::Locked);
    QVERIFY(WindowRegistry::instance().isOpen(QStringLiteral("frmRfqQresults")));
    request->setMode(FormMode::Browse);
    QCOMPARE(results->openRecord(0), RecordOpened::Moved);
    QCOMPARE(request->currentKey(), 310);
    QCOMPARE(request->vOrderKey(), QStringLiteral("310-2"));
    QCoreApplication::processEvents();
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmRfqQresults")));
}

void TestQueryWindows::estimatesWithoutDefaultReportOrMatch() {
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = 'Estimates'"));
    frmEstQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseEst"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcEst1"))->setEditText(QStringLiteral("999"));
    const qsizetype before = m_messages->shown().size();
    click(&builder, QStringLiteral("cmdGenerate"));
    const QList<MessageRequest> shown = m_messages->shown().mid(before);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].title, QStringLiteral("No Default Report"));
    QCOMPARE(shown[1].text, QStringLiteral("No Records satisfy your Criteria!"));
    QCoreApplication::processEvents();
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmEstQresults")));
}

void TestQueryWindows::sparePartsOfACustomerAtALocation() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Spare_Parts.rpt")));
    auto *spares = OpenWindow<frmSpareParts>(QStringLiteral("frmSpareParts"));
    QVERIFY(spares);
    QVERIFY(child<QPushButton>(spares, QStringLiteral("cmdList"))->isVisibleTo(spares));
    {
        frmSpareQuery builder;
        builder.show();
        checkBox(&builder, QStringLiteral("chkUseCust"))->setChecked(true);
        combo(&builder, QStringLiteral("dbcComp1"))->setEditText(QStringLiteral("Acme Tool"));
        QCOMPARE(child<QLineEdit>(&builder, QStringLiteral("txtCompany1"))->text(), QStringLiteral("1"));
        checkBox(&builder, QStringLiteral("chkUseLocation"))->setChecked(true);
        combo(&builder, QStringLiteral("dbcLocation1"))->setEditText(QStringLiteral("Bin 4"));
        click(&builder, QStringLiteral("cmdGenerate"));
        QCOMPARE(builder.findCrp(),
                 QStringLiteral("{Customer.Company} = 'Acme Tool' and {SpareParts.SLocation} = 'Bin 4'"));
        QVERIFY(!builder.isVisible());
    }
    auto *results = openResults<frmSpareQresults>(QStringLiteral("frmSpareQresults"));
    QVERIFY(results);
    QCOMPARE(results->windowTitle(), QStringLiteral("Spare Parts Query Results"));
    QCOMPARE(caption(results), QStringLiteral(" 2 Records Found Matching Query."));
    QCOMPARE(listedKeys(results), (QList<qint64>{7, 31}));
    QVERIFY(results->view()->isColumnHidden(9));
    // The columns share the grid's width, the part number taking what the others leave.
    QCoreApplication::processEvents();
    checkColumnsWhole(results);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(results->view()->columnWidth(0) > results->view()->columnWidth(4));
    click(results, QStringLiteral("cmdPrintScr"));
    QCOMPARE(results->crp1.WindowTitle, QStringLiteral("Shown Records"));
    const QString shown = printed(results);
    QVERIFY2(shown.contains(QLatin1String("O'S-31")) && shown.contains(QLatin1String("SP-7")) &&
                 !shown.contains(QLatin1String("SP-8")),
             qPrintable(shown));
    results->view()->selectAll();
    QStringList terms = results->selectedFormula().split(QStringLiteral(" OR "));
    terms.sort();
    QCOMPARE(terms, (QStringList{QStringLiteral("{SpareParts.Index} = 31"), QStringLiteral("{SpareParts.Index} = 7")}));

    // A double-click shows the batch in the spare-parts window, which is on another customer now.
    spares->showBatch(3, QStringLiteral("Shelf A"), 40);
    QCOMPARE(spares->currentCustomer(), 3);
    const int row = results->model()->rowOfKey(QVariant(qlonglong(31)));
    QCOMPARE(results->openRecord(row), RecordOpened::Moved);
    QCOMPARE(spares->currentCustomer(), 1);
    QVERIFY(spares->showsLocation());
    QCOMPARE(spares->currentLocation(), QStringLiteral("Bin 4"));
    QCOMPARE(spares->selectedIndexes(), (QList<qint64>{31}));
    QCoreApplication::processEvents();
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmSpareQresults")));
}

void TestQueryWindows::quantityCheckOnLeaving_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("letters") << "abc" << true;
    QTest::newRow("blanks only") << "  " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("fraction") << "2.5" << false;
    QTest::newRow("blanks around") << " 12 " << false;
}

void TestQueryWindows::quantityCheckOnLeaving() {
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    frmSpareQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseSqty"))->setChecked(true);
    auto *quantity = child<QLineEdit>(&builder, QStringLiteral("txtSqty1"));
    quantity->setText(typed);
    const qsizetype before = m_messages->shown().size();
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(quantity, &leaving);
    QCOMPARE(m_messages->shown().size() - before, refused ? 1 : 0);
    if (refused) {
        QCOMPARE(m_messages->last().text, QStringLiteral("Quantity must be a Number!"));
        QCOMPARE(m_messages->last().title, QStringLiteral("Quantity Error!"));
        QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
        QCOMPARE(quantity->text(), typed);
    }
    // A window taking the focus is no leaving.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(quantity, &away);
    QCOMPARE(m_messages->shown().size() - before, refused ? 1 : 0);
}

void TestQueryWindows::quantityRowsLeaveOtherRowsAlone() {
    frmSpareQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseJob"))->setChecked(true);
    checkBox(&builder, QStringLiteral("chkUseJqty"))->setChecked(true);
    QVERIFY(checkBox(&builder, QStringLiteral("chkUseJob"))->isChecked());
    child<QLineEdit>(&builder, QStringLiteral("txtJqty1"))->setText(QStringLiteral("10"));
    QVERIFY(checkBox(&builder, QStringLiteral("chkJqty"))->isEnabled());
    // Any other row's box clears the blank ones.
    checkBox(&builder, QStringLiteral("chkUsePart"))->setChecked(true);
    QVERIFY(!checkBox(&builder, QStringLiteral("chkUseJob"))->isChecked());
    QVERIFY(checkBox(&builder, QStringLiteral("chkUseJqty"))->isChecked());
    // A quantity that is no number is refused at Generate, naming its row; nothing opens.
    child<QLineEdit>(&builder, QStringLiteral("txtJqty1"))->setText(QStringLiteral("ten"));
    click(&builder, QStringLiteral("cmdGenerate"));
    QCOMPARE(m_messages->last().text, QStringLiteral("The Job Qty \"ten\" is not a number."));
    QVERIFY(builder.isVisible());
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmSpareQresults")));
}

QTEST_MAIN(TestQueryWindows)
#include "tst_querywindows.moc"
