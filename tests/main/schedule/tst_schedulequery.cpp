#include "CurrentUser.h"
#include "DateEdit.h"
#include "Globals.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "ReportPreviewWindow.h"
#include "ScheduleQueryWindows.h"
#include "ScheduleWindowsTest.h"
#include "ScheduleWindows.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmSchedule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// One row of the builder as filled in: its index, the first and second value (dates as ISO days),
// and whether its "TO" box is on.
struct Filled {
    int row = 0;
    QString first;
    QString second;
    bool range = false;
};

QList<QueryEntry> entriesOf(const QList<Filled> &filled) {
    QList<QueryEntry> entries(ScheduleQuery().rows.size());
    for (const Filled &f : filled) {
        QueryEntry &entry = entries[f.row];
        entry.use = true;
        entry.range = f.range;
        entry.first = f.first;
        entry.second = f.second;
        if (ScheduleQuery().rows[f.row].kind == QueryValueKind::Date) {
            entry.firstDate = QDate::fromString(f.first, Qt::ISODate);
            entry.secondDate = QDate::fromString(f.second, Qt::ISODate);
        }
    }
    return entries;
}

frmScheduleQResults *results() {
    return WindowRegistry::instance().find<frmScheduleQResults>(QStringLiteral("frmScheduleQResults"));
}

QList<qint64> listed(const QueryResults *list) {
    QList<qint64> keys;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        keys << list->model()->rowKey(row);
    return keys;
}

QString printed(const ReportControl &crp) {
    ReportPreviewWindow *preview = crp.previewWindow();
    return preview ? preview->report().plainText()
                   : QStringLiteral("no preview: %1 %2").arg(crp.LastErrorNumber).arg(crp.LastErrorString);
}

// Customer Acme and the dates in of March: jobs 17 and 18 of the shop, not job 19.
void fillAcmeInMarch(frmScheduleQuery &builder) {
    checkBox(&builder, QStringLiteral("chkUseCust"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcComp1"))->setEditText(QStringLiteral("Acme"));
    checkBox(&builder, QStringLiteral("chkUseDate"))->setChecked(true);
    child<DateEdit>(&builder, QStringLiteral("etxtDate1"))->setDate(QDate(2025, 3, 1));
    checkBox(&builder, QStringLiteral("chkDate"))->setChecked(true);
    child<DateEdit>(&builder, QStringLiteral("etxtDate2"))->setDate(QDate(2025, 3, 31));
}

} // namespace

Q_DECLARE_METATYPE(QList<Filled>)

class TestScheduleQuery : public QObject, ScheduleWindowsTest {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void queryAndFormula_data();
    void queryAndFormula();
    void criterionBoxes();
    void refusals_data();
    void refusals();
    void acmeInMarch();
    void resultsMessages();
    void failingQueryIsToldAndCloses();
    void withoutDefaultReport();
    void generateAgainReloadsTheList();
    void quickReport();
    void queryAndViewerButtons();
    void twoThousandJobsPrint();

private:
};

void TestScheduleQuery::initTestCase() {
    registerWindows();
}

void TestScheduleQuery::init() {
    const QString failed = setUpShop();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Job_Schedule.rpt")));
    // Job 19 comes in in April; job 18's Deburr gets an afternoon entry, whose time sorts first as text.
    m_shop->job(19, QDate(2025, 4, 2), QDate(2025, 4, 9), QStringLiteral("B-7"));
    m_shop->entry(18, 1, m_shop->deburr, QStringLiteral("2025-03-10"), QStringLiteral("01:30 PM"),
                  QStringLiteral("2025-03-10"), QStringLiteral("02:00 PM"), QStringLiteral("afternoon"));
}

void TestScheduleQuery::cleanup() {
    tearDownShop();
}

void TestScheduleQuery::queryAndFormula_data() {
    QTest::addColumn<QList<Filled>>("filled");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QList<qint64>>("jobs");

    const QString sub = QStringLiteral("CustID IN (SELECT CustID FROM Customer WHERE %1)");
    QTest::newRow("customer") << QList<Filled>{{0, QStringLiteral(" Acme "), {}, false}}
                              << sub.arg(QStringLiteral("Company = ?")) << QVariantList{"Acme"}
                              << "{Customer.Company} = 'Acme'" << QList<qint64>{17, 18, 19};
    QTest::newRow("customer range") << QList<Filled>{{0, QStringLiteral("Ab"), QStringLiteral("Ad"), true}}
                                    << sub.arg(QStringLiteral("Company >= ? AND Company <= ?"))
                                    << QVariantList{"Ab", "Ad"} << "{Customer.Company} in 'Ab' to 'Ad'"
                                    << QList<qint64>{17, 18, 19};
    QTest::newRow("job range") << QList<Filled>{{1, QStringLiteral("18"), QStringLiteral(" 30"), true}}
                               << "JobNo >= ? AND JobNo <= ?" << QVariantList{qlonglong(18), qlonglong(30)}
                               << "{Job.JobNo} in 18 to 30" << QList<qint64>{18, 19};
    QTest::newRow("range without its second value") << QList<Filled>{{1, QStringLiteral("18"), QString(), true}}
                                                    << "JobNo = ?" << QVariantList{qlonglong(18)}
                                                    << "{Job.JobNo} = 18" << QList<qint64>{18};
    QTest::newRow("part with a quote") << QList<Filled>{{2, QStringLiteral("O'Brien"), {}, false}}
                                       << "PartNo = ?" << QVariantList{"O'Brien"}
                                       << "{Job.PartNo} = 'O''Brien'" << QList<qint64>{};
    QTest::newRow("order") << QList<Filled>{{3, QStringLiteral("b-7"), {}, false}} << "PONo = ?"
                           << QVariantList{"b-7"} << "{Job.PONo} = 'b-7'" << QList<qint64>{19};
    QTest::newRow("both dates, one of them a single day")
        << QList<Filled>{{4, QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"), true},
                         {5, QStringLiteral("2025-03-12"), {}, false}}
        << "JobDateIn >= ? AND JobDateIn < ? AND JobDueDate >= ? AND JobDueDate < ?"
        << QVariantList{"2025-03-01", "2025-04-01", "2025-03-12", "2025-03-13"}
        << "{Job.JobDateIn} in date(2025, 3, 1) to date(2025, 3, 31) and {Job.JobDueDate} in date(2025, 3, 12) to "
           "date(2025, 3, 12)"
        << QList<qint64>{18};
    // The rows in the builder's order, whatever order they were filled in.
    QTest::newRow("customer before date")
        << QList<Filled>{{4, QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"), true},
                         {0, QStringLiteral("Acme"), {}, false}}
        << sub.arg(QStringLiteral("Company = ?")) + QStringLiteral(" AND JobDateIn >= ? AND JobDateIn < ?")
        << QVariantList{"Acme", "2025-03-01", "2025-04-01"}
        << "{Customer.Company} = 'Acme' and {Job.JobDateIn} in date(2025, 3, 1) to date(2025, 3, 31)"
        << QList<qint64>{17, 18};
}

void TestScheduleQuery::queryAndFormula() {
    QFETCH(QList<Filled>, filled);
    QFETCH(QString, where);
    QFETCH(QVariantList, values);
    QFETCH(QString, formula);
    QFETCH(QList<qint64>, jobs);
    const QueryBuild build = BuildQuery(ScheduleQuery(), entriesOf(filled));
    QCOMPARE(int(build.outcome), int(QueryBuild::Outcome::Built));
    QCOMPARE(build.statement.sql, QStringLiteral("SELECT * FROM Job WHERE ") + where);
    QCOMPARE(build.statement.values, values);
    QCOMPARE(build.formula, formula);
    // The statement runs as the list reads it, on either engine.
    const QueryStatement list = ResultsStatement(ScheduleQuery(), build.statement);
    QSqlQuery query = m_folder->exec(list.sql, list.values);
    QList<qint64> found;
    while (query.next())
        found << query.value(0).toLongLong();
    QCOMPARE(found, jobs);
}

void TestScheduleQuery::criterionBoxes() {
    frmScheduleQuery builder;
    builder.show();
    QCOMPARE(builder.windowTitle(), QStringLiteral("Job Schedule Query"));
    // "Job #" on and still empty goes off when "Part #" goes on.
    checkBox(&builder, QStringLiteral("chkUseJob"))->setChecked(true);
    checkBox(&builder, QStringLiteral("chkUsePart"))->setChecked(true);
    QVERIFY(!checkBox(&builder, QStringLiteral("chkUseJob"))->isChecked());
    QVERIFY(checkBox(&builder, QStringLiteral("chkUsePart"))->isChecked());
    QVERIFY(!combo(&builder, QStringLiteral("dbcJob1"))->isEnabled());
    // Each box shows its state in its colours.
    QVERIFY(checkBox(&builder, QStringLiteral("chkUseJob"))->styleSheet().contains(QLatin1String("rgb(128, 0, 0)")));
    QVERIFY(checkBox(&builder, QStringLiteral("chkUsePart"))->styleSheet().contains(QLatin1String("rgb(0, 250, 0)")));

    // Clearing the company closes its range; clearing the job number leaves the job's open.
    checkBox(&builder, QStringLiteral("chkUseCust"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcComp1"))->setEditText(QStringLiteral("Acme"));
    QCOMPARE(child<QLineEdit>(&builder, QStringLiteral("txtCompany1"))->text(), QString::number(m_shop->acme));
    QVERIFY(checkBox(&builder, QStringLiteral("chkCompany"))->isEnabled());
    combo(&builder, QStringLiteral("dbcComp1"))->setEditText(QString());
    QVERIFY(!checkBox(&builder, QStringLiteral("chkCompany"))->isEnabled());
    checkBox(&builder, QStringLiteral("chkUseJob"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcJob1"))->setEditText(QStringLiteral("17"));
    QVERIFY(checkBox(&builder, QStringLiteral("chkJob"))->isEnabled());
    combo(&builder, QStringLiteral("dbcJob1"))->setEditText(QString());
    QVERIFY(checkBox(&builder, QStringLiteral("chkJob"))->isEnabled());

    // A use box turned off empties and closes its whole row.
    combo(&builder, QStringLiteral("dbcJob1"))->setEditText(QStringLiteral("17"));
    checkBox(&builder, QStringLiteral("chkJob"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcJob2"))->setEditText(QStringLiteral("18"));
    checkBox(&builder, QStringLiteral("chkUseJob"))->setChecked(false);
    for (const char *name : {"dbcJob1", "dbcJob2"}) {
        QVERIFY(combo(&builder, QLatin1String(name))->currentText().isEmpty());
        QVERIFY(!combo(&builder, QLatin1String(name))->isEnabled());
    }
    QVERIFY(!checkBox(&builder, QStringLiteral("chkJob"))->isChecked());
    QVERIFY(!checkBox(&builder, QStringLiteral("chkJob"))->isEnabled());
}

void TestScheduleQuery::refusals_data() {
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("job with a letter") << "chkUseJob" << "dbcJob1" << "12a" << "Job Schedule Query"
                                       << "The Job # \"12a\" is not a whole number.";
    QTest::newRow("job beyond 64 bits") << "chkUseJob" << "dbcJob1" << "9223372036854775808" << "Job Schedule Query"
                                        << "The Job # \"9223372036854775808\" is not a whole number.";
    QTest::newRow("no date") << "chkUseDate" << "etxtDate1" << "13/45/2025" << "Job Schedule Query"
                             << "The Date In is not a valid date.";
    QTest::newRow("no criteria") << "chkUsePO" << "dbcPO1" << " " << "No Criteria!"
                                 << "Please Enter Criteria For Query!";
}

void TestScheduleQuery::refusals() {
    QFETCH(QString, use);
    QFETCH(QString, value);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, message);
    frmScheduleQuery builder;
    const QueryStatement before = builder.sqlcmd;
    builder.show();
    checkBox(&builder, use)->setChecked(true);
    if (auto *date = qobject_cast<DateEdit *>(child<QWidget>(&builder, value)))
        date->setText(typed);
    else
        combo(&builder, value)->setEditText(typed);
    click(&builder, QStringLiteral("cmdGenerate"));
    QCOMPARE(m_messages->last().title, title);
    QCOMPARE(m_messages->last().text, message);
    QVERIFY(builder.isVisible());
    QVERIFY(!results());
    QCOMPARE(builder.findsql().sql, before.sql);
}

void TestScheduleQuery::acmeInMarch() {
    {
        frmScheduleQuery builder;
        builder.show();
        fillAcmeInMarch(builder);
        click(&builder, QStringLiteral("cmdGenerate"));
        QVERIFY(!builder.isVisible());
        QCOMPARE(builder.sqlcmd.sql, QStringLiteral("SELECT * FROM Job WHERE CustID IN (SELECT CustID FROM Customer "
                                                    "WHERE Company = ?) AND JobDateIn >= ? AND JobDateIn < ?"));
        QCOMPARE(builder.sqlcmd.values, (QVariantList{"Acme", "2025-03-01", "2025-04-01"}));
        QCOMPARE(builder.findCrp(), builder.rSearch);
    }
    frmScheduleQResults *list = results();
    QVERIFY(list);
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(list->windowTitle(), QStringLiteral("Schedule Query Results"));
    QCOMPARE(child<QGroupBox>(list, QStringLiteral("fraMain"))->title(),
             QStringLiteral("2 Record(s) Found Matching Query."));
    QCOMPARE(listed(list), (QList<qint64>{17, 18}));
    QCOMPARE(combo(list, QStringLiteral("dbcReport"))->currentText(), QStringLiteral("Job Schedule"));

    click(list, QStringLiteral("cmdPrintScr"));
    QCOMPARE(list->crp1.SelectionFormula, QStringLiteral("{Job.JobNo} = 17 OR {Job.JobNo} = 18"));
    QCOMPARE(list->crp1.WindowTitle, QStringLiteral("Selected Records"));
    const QString shown = printed(list->crp1);
    QVERIFY2(shown.contains(QLatin1String("Job 17")) && shown.contains(QLatin1String("Job 18")) &&
                 !shown.contains(QLatin1String("Job 19")),
             qPrintable(shown));
    // Entries in time order: the morning's before the afternoon's, in one operation too.
    QVERIFY2(shown.indexOf(QLatin1String("08:00 AM")) < shown.indexOf(QLatin1String("12:30 PM")), qPrintable(shown));
    QVERIFY2(shown.indexOf(QLatin1String("09:00 AM")) < shown.indexOf(QLatin1String("01:30 PM")), qPrintable(shown));

    // Nothing selected, then the second row alone.
    click(list, QStringLiteral("cmdPrintSel"));
    QCOMPARE(m_messages->last().text, QStringLiteral("No Records Selected!"));
    QCOMPARE(m_messages->last().title, QStringLiteral("Error"));
    list->view()->selectionModel()->select(list->model()->index(1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    click(list, QStringLiteral("cmdPrintSel"));
    QCOMPARE(list->crp1.SelectionFormula, QStringLiteral("{Job.JobNo} = 18"));
    QCOMPARE(list->crp1.WindowTitle, QStringLiteral("Selected Records"));
    const QString selected = printed(list->crp1);
    QVERIFY2(selected.contains(QLatin1String("Job 18")) && !selected.contains(QLatin1String("Job 17")),
             qPrintable(selected));

    // Redo: the list goes first, then the builder opens afresh, modal, its members kept.
    bool asked = false;
    whenShown<frmScheduleQuery>(QStringLiteral("frmScheduleQuery"), [&asked](frmScheduleQuery *again) {
        asked = true;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!results());
        QVERIFY(!checkBox(again, QStringLiteral("chkUseCust"))->isChecked());
        QCOMPARE(again->sqlcmd.values.size(), 3);
        click(again, QStringLiteral("cmdCancel"));
    });
    click(list, QStringLiteral("cmdRedo"));
    QVERIFY(asked);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!results());
}

void TestScheduleQuery::resultsMessages() {
    frmScheduleQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseJob"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcJob1"))->setEditText(QStringLiteral("99"));
    click(&builder, QStringLiteral("cmdGenerate"));
    QCOMPARE(m_messages->last().text, QStringLiteral("No Records satisfy your Criteria!"));
    QCOMPARE(m_messages->last().title, QStringLiteral("No Records Found"));
    QCOMPARE(m_messages->last().icon, QMessageBox::NoIcon);
    QVERIFY(!builder.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!results());
    QCOMPARE(builder.sqlcmd.sql, QStringLiteral("SELECT * FROM Job WHERE JobNo = ?"));
}

void TestScheduleQuery::failingQueryIsToldAndCloses() {
    // The job table is gone by the time the list reads it.
    auto *list = OpenWindow<frmScheduleQResults>(QStringLiteral("frmScheduleQResults"));
    QVERIFY(list);
    QVERIFY(!list->startUp({QStringLiteral("SELECT * FROM JobGone WHERE JobNo = ?"), {qlonglong(17)}}, QString()));
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QVERIFY2(m_messages->last().text.contains(QLatin1String("JobGone"), Qt::CaseInsensitive),
             qPrintable(m_messages->last().text));
    QVERIFY(m_messages->last().text != u"No Records satisfy your Criteria!");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!results());
}

void TestScheduleQuery::withoutDefaultReport() {
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = 'Schedule'"));
    frmScheduleQuery builder;
    builder.show();
    fillAcmeInMarch(builder);
    click(&builder, QStringLiteral("cmdGenerate"));
    QCOMPARE(m_messages->last().title, QStringLiteral("No Default Report"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    frmScheduleQResults *list = results();
    QVERIFY(list);
    QVERIFY(child<QLabel>(list, QStringLiteral("lbldesc"))->text().isEmpty());
    QVERIFY(!child<QPushButton>(list, QStringLiteral("cmdPrintScr"))->isEnabled());
    QVERIFY(!child<QPushButton>(list, QStringLiteral("cmdPrintSel"))->isEnabled());
    combo(list, QStringLiteral("dbcReport"))->setCurrentIndex(0);
    QVERIFY(child<QLabel>(list, QStringLiteral("lbldesc"))->text().startsWith(QLatin1String("Jobs, their operations")));
    QVERIFY(child<QPushButton>(list, QStringLiteral("cmdPrintScr"))->isEnabled());
    QVERIFY(child<QPushButton>(list, QStringLiteral("cmdPrintSel"))->isEnabled());
}

void TestScheduleQuery::generateAgainReloadsTheList() {
    for (const QString &job : {QStringLiteral("17"), QStringLiteral("19")}) {
        frmScheduleQuery builder;
        builder.show();
        checkBox(&builder, QStringLiteral("chkUseJob"))->setChecked(true);
        combo(&builder, QStringLiteral("dbcJob1"))->setEditText(job);
        click(&builder, QStringLiteral("cmdGenerate"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(WindowRegistry::instance().windows().size(), 1);
    QVERIFY(results());
    QCOMPARE(listed(results()), QList<qint64>{19});
    // Every window of the query opens under the schedule's right.
    for (const char *name : {"frmScheduleQuery", "frmScheduleQResults", "frmScheduleView"})
        QCOMPARE(WindowCatalogue::instance().entry(QLatin1String(name))->right, QStringLiteral("mnuSchedule"));
}

void TestScheduleQuery::quickReport() {
    QCOMPARE(QuickReportFormula(true, QStringLiteral("17"), QString(), QStringLiteral("4")),
             std::optional<QString>(QStringLiteral("{Job.JobNo} = 17")));
    QCOMPARE(QuickReportFormula(false, QString(), QStringLiteral("A'B"), QStringLiteral("4")),
             std::optional<QString>(QStringLiteral("{Job.PONo} = 'A''B' AND {Job.CustID} = 4")));
    QCOMPARE(QuickReportFormula(false, QString(), QStringLiteral("A"), QStringLiteral("4 OR 1")), std::nullopt);

    auto *window = OpenWindow<frmSchedule>(QStringLiteral("frmSchedule"));
    QVERIFY(window);
    // No customer: nothing, not even a message.
    click(window, QStringLiteral("cmdQuery"));
    QVERIFY(m_messages->shown().isEmpty());
    QVERIFY(!window->crp1.previewWindow());

    auto *customer = combo(window, QStringLiteral("dbcCustomer"));
    customer->setCurrentIndex(customer->findText(QStringLiteral("Acme")));
    auto *jobs = combo(window, QStringLiteral("dbcJobNo"));
    jobs->setCurrentIndex(jobs->findText(QStringLiteral("17")));
    click(window, QStringLiteral("cmdQuery"));
    QCOMPARE(window->crp1.SelectionFormula, QStringLiteral("{Job.JobNo} = 17"));
    QCOMPARE(window->crp1.WindowTitle, QStringLiteral("Job Schedule Report"));
    QVERIFY2(printed(window->crp1).contains(QLatin1String("Job 17")), qPrintable(printed(window->crp1)));

    m_folder->exec(QStringLiteral("UPDATE Job SET PONo = ? WHERE JobNo IN (17, 18)"), {QStringLiteral("A'B")});
    child<QRadioButton>(window, QStringLiteral("optJobPO"))->click();
    customer->setCurrentIndex(-1);
    customer->setCurrentIndex(customer->findText(QStringLiteral("Acme")));
    auto *orders = combo(window, QStringLiteral("dbcJobPO"));
    orders->setCurrentIndex(orders->findText(QStringLiteral("A'B")));
    click(window, QStringLiteral("cmdQuery"));
    QCOMPARE(window->crp1.SelectionFormula,
             QStringLiteral("{Job.PONo} = 'A''B' AND {Job.CustID} = %1").arg(m_shop->acme));
    const QString order = printed(window->crp1);
    QVERIFY2(order.contains(QLatin1String("Job 17")) && order.contains(QLatin1String("Job 18")) &&
                 !order.contains(QLatin1String("Job 19")),
             qPrintable(order));

    // Two defaults: the file named first.
    m_folder->exec(QStringLiteral("INSERT INTO Reports (Name, Module, FileName, \"default\") VALUES "
                                  "('Late', 'Schedule', 'Z_Schedule.rpt', 1), ('Early', 'Schedule', 'A_Schedule.rpt', 1)"));
    QCOMPARE(DefaultScheduleReport(m_folder->db()), std::optional<QString>(QStringLiteral("A_Schedule.rpt")));
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = 'Schedule'"));
    click(window, QStringLiteral("cmdQuery"));
    QCOMPARE(m_messages->last().title, QStringLiteral("No Default Report"));
}

// "&Query/Report" opens the query builder (the schedule window waits on it) and "&Viewer" the
// schedule viewer.
void TestScheduleQuery::queryAndViewerButtons() {
    auto *window = OpenWindow<frmSchedule>(QStringLiteral("frmSchedule"));
    QVERIFY(window);
    bool built = false;
    whenShown<frmScheduleQuery>(QStringLiteral("frmScheduleQuery"), [&built](frmScheduleQuery *builder) {
        built = true;
        click(builder, QStringLiteral("cmdCancel"));
    });
    click(window, QStringLiteral("cmdQryRpt"));
    QVERIFY(built);
    QVERIFY(!results());
    QVERIFY(!WindowRegistry::instance().find<QWidget>(QStringLiteral("frmScheduleView")));
    click(window, QStringLiteral("cmdViewer"));
    QWidget *viewer = WindowRegistry::instance().find<QWidget>(QStringLiteral("frmScheduleView"));
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
}

void TestScheduleQuery::twoThousandJobsPrint() {
    m_folder->db().transaction();
    for (int job = 1000; job < 3000; ++job)
        m_shop->job(job, QDate(2025, 3, 20), QDate(2025, 3, 28));
    m_folder->db().commit();
    frmScheduleQuery builder;
    builder.show();
    checkBox(&builder, QStringLiteral("chkUseJob"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcJob1"))->setEditText(QStringLiteral("1000"));
    checkBox(&builder, QStringLiteral("chkJob"))->setChecked(true);
    combo(&builder, QStringLiteral("dbcJob2"))->setEditText(QStringLiteral("2999"));
    click(&builder, QStringLiteral("cmdGenerate"));
    frmScheduleQResults *list = results();
    QVERIFY(list);
    QCOMPARE(list->model()->rowCount(), 2000);
    // Job numbers read as plain digits.
    const auto *cells = qobject_cast<QStyledItemDelegate *>(list->view()->itemDelegateForIndex(list->model()->index(0, 0)));
    QVERIFY(cells);
    QCOMPARE(cells->displayText(list->model()->index(0, 0).data(), QLocale()), QStringLiteral("1000"));
    click(list, QStringLiteral("cmdPrintScr"));
    QCOMPARE(list->crp1.SelectionFormula.count(QLatin1String(" OR ")), 1999);
    ReportPreviewWindow *preview = list->crp1.previewWindow();
    QVERIFY2(preview, qPrintable(printed(list->crp1)));
    const QString shown = preview->report().plainText();
    QVERIFY(shown.contains(QLatin1String("Job 1000")));
    QVERIFY(shown.contains(QLatin1String("Job 2999")));
}

QTEST_MAIN(TestScheduleQuery)
#include "tst_schedulequery.moc"
