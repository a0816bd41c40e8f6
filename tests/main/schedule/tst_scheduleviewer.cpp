// The schedule viewer window driven by its controls: opening on the schedule window's dates and
// view, paging as the user scrolls, the go-to commands, the job of a pressed bar, the views'
// controls, a bad date, and its own job set.
#include "CurrentUser.h"
#include "DateEdit.h"
#include "GanttChart.h"
#include "Globals.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "ScheduleWindowsTest.h"
#include "ScheduleViewRules.h"
#include "ScheduleWindows.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmSchedule.h"
#include "frmScheduleView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

#include <memory>

class TestScheduleViewer : public QObject, ScheduleWindowsTest {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensOnTheScheduleWindowsJob();
    void opensOnTwoWeeksFromToday();
    void noRangeShownOpensOnTwoWeeks_data();
    void noRangeShownOpensOnTwoWeeks();
    void pressedBarShowsItsJob();
    void columnsFitTheirRows_data();
    void columnsFitTheirRows();
    void viewsEnableTheirControls_data();
    void viewsEnableTheirControls();
    void badDateKeepsTheChart();
    void closingDropsTheSet();
    void savedScheduleShows();

private:
    // Jobs 40001 to 40030, 2025-03-01 to 03-31, each with Drill and Tap scheduled; 17 and 18 shipped.
    void thirtyJobs() {
        m_folder->exec(QStringLiteral("UPDATE Job SET Shipped = 1"));
        const qint64 drill = m_shop->operation(QStringLiteral("Drill"), QStringLiteral("I"));
        const qint64 tap = m_shop->operation(QStringLiteral("Tap"), QStringLiteral("I"));
        for (int n = 1; n <= 30; ++n) {
            const qint64 job = 40000 + n;
            m_shop->job(job, QDate(2025, 3, 1), QDate(2025, 3, 31));
            m_shop->jobOper(job, 1, drill, 1);
            m_shop->jobOper(job, 2, tap, 1);
            m_shop->entry(job, 1, drill, QStringLiteral("2025-03-02"), QStringLiteral("08:00 AM"),
                          QStringLiteral("2025-03-02"), QStringLiteral("09:00 AM"));
            m_shop->entry(job, 2, tap, QStringLiteral("2025-03-02"), QStringLiteral("09:00 AM"),
                          QStringLiteral("2025-03-02"), QStringLiteral("10:00 AM"));
        }
    }
    static QList<qint64> headings(const GanttChart *chart) {
        QList<qint64> jobs;
        for (int row = 1; row <= chart->RowCount(); ++row)
            if (const std::optional<qint64> job = ScheduleHeadingJobNo(chart->CellText(row, 1)))
                jobs << *job;
        return jobs;
    }
    static QList<qint64> range(qint64 from, qint64 downTo) {
        QList<qint64> out;
        for (qint64 job = from; job >= downTo; --job)
            out << job;
        return out;
    }
    // The schedule window on Acme's job.
    frmSchedule *openSchedule(const QString &jobNo) {
        auto *schedule = OpenWindow<frmSchedule>(QStringLiteral("frmSchedule"));
        if (!schedule)
            qFatal("frmSchedule did not open");
        auto *customer = child<QComboBox>(schedule, QStringLiteral("dbcCustomer"));
        customer->setCurrentIndex(customer->findText(QStringLiteral("Acme")));
        auto *jobs = child<QComboBox>(schedule, QStringLiteral("dbcJobNo"));
        jobs->setCurrentIndex(jobs->findText(jobNo));
        return schedule;
    }
    frmScheduleView *openViewer() {
        auto *viewer = OpenWindow<frmScheduleView>(QStringLiteral("frmScheduleView"));
        if (!viewer)
            qFatal("frmScheduleView did not open");
        return viewer;
    }

};

void TestScheduleViewer::initTestCase() {
    registerWindows();
}

void TestScheduleViewer::init() {
    const QString failed = setUpShop();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void TestScheduleViewer::cleanup() {
    tearDownShop();
}

void TestScheduleViewer::opensOnTheScheduleWindowsJob() {
    thirtyJobs();
    frmSchedule *schedule = openSchedule(QStringLiteral("40001"));
    child<QComboBox>(schedule, QStringLiteral("cmbSizes"))->setCurrentIndex(2);
    child<QComboBox>(schedule, QStringLiteral("cmbRulerDiv"))->setCurrentIndex(0);

    frmScheduleView *viewer = openViewer();
    QCOMPARE(child<DateEdit>(viewer, QStringLiteral("txtStartDate"))->date(), QDate(2025, 3, 1));
    QCOMPARE(child<DateEdit>(viewer, QStringLiteral("txtEndDate"))->date(), QDate(2025, 3, 31));
    QCOMPARE(child<QComboBox>(viewer, QStringLiteral("cmbSizes"))->currentText(), QStringLiteral("50%"));
    QCOMPARE(child<QComboBox>(viewer, QStringLiteral("cmbRulerDiv"))->currentText(), QStringLiteral("Hours"));
    GanttChart *chart = viewer->chart();
    QCOMPARE(chart->RulerDivision(), 0);
    QCOMPARE(chart->DivisionWidth(), 30);
    QCOMPARE(chart->FirstDate(), ScheduleShop::day(3, 1));
    QCOMPARE(chart->LastDate(), ScheduleShop::day(3, 31));
    QCOMPARE(headings(chart), range(40030, 40020));
    QCOMPARE(chart->CellText(1, 1), QStringLiteral("Job No.: 40030"));
    QCOMPARE(chart->RowColor(1), QColor(255, 0, 0));
    QVERIFY(chart->RowLocked(2) && chart->BarLocked(2, 1));

    // An entry dialog's set for June on the same connection leaves the next page as it was.
    ScheduleJobSet dialog(MainDatabase(), QStringLiteral("EntryDialog"));
    QVERIFY(dialog.fill(int(QDate(2025, 6, 1).toJulianDay()), int(QDate(2025, 6, 30).toJulianDay())));

    // Scrolling to the end appends the next page.
    emit chart->ChartScroll(0, chart->RowCount(), 0);
    QCOMPARE(headings(chart), range(40030, 40010));
    // A horizontal scroll loads nothing.
    emit chart->ChartScroll(1, chart->RowCount(), 1);
    QCOMPARE(headings(chart), range(40030, 40010));

    auto *goTo = child<QComboBox>(viewer, QStringLiteral("dbcJob"));
    QCOMPARE(goTo->count(), 30);
    goTo->setEditText(QStringLiteral("40003"));
    child<QPushButton>(viewer, QStringLiteral("cmdGotoGo"))->click();
    QCOMPARE(headings(chart), range(40030, 40001));
    const int rows = chart->RowCount();
    child<QPushButton>(viewer, QStringLiteral("cmdGotoGo"))->click();
    QCOMPARE(chart->RowCount(), rows);
    // A job that no view lists ends the search, changing nothing.
    goTo->setEditText(QStringLiteral("17"));
    child<QPushButton>(viewer, QStringLiteral("cmdGotoGo"))->click();
    QCOMPARE(chart->RowCount(), rows);
    QVERIFY(m_messages->shown().isEmpty());
}

void TestScheduleViewer::opensOnTwoWeeksFromToday() {
    frmScheduleView *viewer = openViewer();
    const QDate today = QDate::currentDate();
    QCOMPARE(child<DateEdit>(viewer, QStringLiteral("txtStartDate"))->date(), today);
    QCOMPARE(child<DateEdit>(viewer, QStringLiteral("txtEndDate"))->date(), today.addDays(14));
    QCOMPARE(child<QComboBox>(viewer, QStringLiteral("cmbSizes"))->currentText(), QStringLiteral("100%"));
    QCOMPARE(child<QComboBox>(viewer, QStringLiteral("cmbRulerDiv"))->currentText(), QStringLiteral("Days"));
    QVERIFY(child<QRadioButton>(viewer, QStringLiteral("optNormal"))->isChecked());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Schedule Viewer"));
    // Before any "GO" only the go-to date keeps inside the window.
    auto *start = child<DateEdit>(viewer, QStringLiteral("txtStartDate"));
    auto *end = child<DateEdit>(viewer, QStringLiteral("txtEndDate"));
    auto *goTo = child<DateEdit>(viewer, QStringLiteral("txtDate"));
    QCOMPARE(start->maximumDate(), QDate());
    QCOMPARE(end->minimumDate(), QDate());
    QCOMPARE(goTo->minimumDate(), today);
    QCOMPARE(goTo->maximumDate(), today.addDays(14));
    child<QPushButton>(viewer, QStringLiteral("cmdStartDateGo"))->click();
    QCOMPARE(end->minimumDate(), today);
    QCOMPARE(start->maximumDate(), QDate());
}

// A long operation number and description are shown whole in their list columns.
void TestScheduleViewer::columnsFitTheirRows_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("listed"); // what the added job's row shows first
    QTest::newRow("Jobs and Operations") << "optNormal" << "123456";
    QTest::newRow("Operations Only") << "optOpOnly" << "123456";
    QTest::newRow("Jobs Only") << "optJobOnly" << "50001";
}

void TestScheduleViewer::columnsFitTheirRows() {
    QFETCH(QString, view);
    QFETCH(QString, listed);
    const QDate today = QDate::currentDate();
    m_folder->exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES (?, ?, 'I')"),
                   {123456, QStringLiteral("Outside Heat Treat and Passivate")});
    m_shop->job(50001, today, today.addDays(7));
    m_shop->jobOper(50001, 1, 123456, 2);
    m_shop->entry(50001, 1, 123456, today.toString(Qt::ISODate), QStringLiteral("08:00 AM"),
                  today.toString(Qt::ISODate), QStringLiteral("10:00 AM"));
    frmScheduleView *viewer = openViewer();
    child<QRadioButton>(viewer, view)->click();
    const GanttChart *chart = viewer->chart();
    const QFontMetrics metrics(chart->font());
    QStringList operations;
    for (int row = 1; row <= chart->RowCount(); ++row) {
        if (chart->RowHeading(row))
            continue;
        operations << chart->CellText(row, 1);
        for (int column = 1; column <= chart->ListColumnCount(); ++column)
            QVERIFY2(metrics.horizontalAdvance(chart->CellText(row, column)) < chart->ListColumnWidth(column),
                     qPrintable(chart->CellText(row, column)));
    }
    QVERIFY(operations.contains(listed));
}

// The schedule window open on no job, or closed since it showed one at "50%": the viewer starts on
// its own fortnight and view.
void TestScheduleViewer::noRangeShownOpensOnTwoWeeks_data() {
    QTest::addColumn<bool>("jobShownThenClosed");
    QTest::newRow("no job chosen") << false;
    QTest::newRow("closed") << true;
}

void TestScheduleViewer::noRangeShownOpensOnTwoWeeks() {
    QFETCH(bool, jobShownThenClosed);
    frmSchedule *schedule = jobShownThenClosed ? openSchedule(QStringLiteral("17"))
                                               : OpenWindow<frmSchedule>(QStringLiteral("frmSchedule"));
    QVERIFY(schedule);
    child<QComboBox>(schedule, QStringLiteral("cmbSizes"))->setCurrentIndex(2);
    if (jobShownThenClosed) {
        QCOMPARE(child<DateEdit>(schedule, QStringLiteral("txtJobDateIn"))->date(), QDate(2025, 3, 3));
        child<QPushButton>(schedule, QStringLiteral("cmdDone"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmSchedule")));
    }
    frmScheduleView *viewer = openViewer();
    QCOMPARE(child<DateEdit>(viewer, QStringLiteral("txtStartDate"))->date(), QDate::currentDate());
    QCOMPARE(child<DateEdit>(viewer, QStringLiteral("txtEndDate"))->date(), QDate::currentDate().addDays(14));
    QCOMPARE(child<QComboBox>(viewer, QStringLiteral("cmbSizes"))->currentText(), QStringLiteral("100%"));
}

void TestScheduleViewer::pressedBarShowsItsJob() {
    frmScheduleView *viewer = openViewer();
    auto *start = child<DateEdit>(viewer, QStringLiteral("txtStartDate"));
    auto *end = child<DateEdit>(viewer, QStringLiteral("txtEndDate"));
    end->setMinimumDate(QDate());
    start->setMaximumDate(QDate());
    end->setDate(QDate(2025, 3, 31));
    child<QPushButton>(viewer, QStringLiteral("cmdEndDateGo"))->click();
    start->setDate(QDate(2025, 3, 1));
    child<QPushButton>(viewer, QStringLiteral("cmdStartDateGo"))->click();
    GanttChart *chart = viewer->chart();
    QCOMPARE(headings(chart), (QList<qint64>{18, 17}));
    // Row 2 is job 18's Deburr.
    emit chart->BarMouseDown(2, 1);
    QCOMPARE(child<QLabel>(viewer, QStringLiteral("lblJobNo"))->text(), QStringLiteral("18"));
    emit chart->BarMouseDown(4, 0);
    QCOMPARE(child<QLabel>(viewer, QStringLiteral("lblJobNo"))->text(), QStringLiteral("18"));
    // Department Only, then back: each view sets its columns again.
    child<QRadioButton>(viewer, QStringLiteral("optDeptOnly"))->click();
    QCOMPARE(chart->ListColumnCount(), 1);
    child<QRadioButton>(viewer, QStringLiteral("optJobOnly"))->click();
    QCOMPARE(chart->CellText(1, 1), QStringLiteral("18"));
    QCOMPARE(chart->BarEndMinute(1, 1), 1440);
}

void TestScheduleViewer::viewsEnableTheirControls_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("group");
    // lblJobNo, dbcJob, dbcDept, chkJobs, chkOp, chkGroup
    QTest::addColumn<QList<bool>>("enabled");
    QTest::newRow("jobs and operations") << "optNormal" << false << QList<bool>{true, true, false, true, true, false};
    QTest::newRow("operations") << "optOpOnly" << false << QList<bool>{true, false, false, false, true, true};
    QTest::newRow("operations grouped") << "optOpOnly" << true << QList<bool>{true, false, true, false, true, true};
    QTest::newRow("jobs only") << "optJobOnly" << false << QList<bool>{false, true, false, true, false, false};
    QTest::newRow("departments") << "optDeptOnly" << false << QList<bool>{true, false, true, false, false, false};
}

void TestScheduleViewer::viewsEnableTheirControls() {
    QFETCH(QString, option);
    QFETCH(bool, group);
    QFETCH(QList<bool>, enabled);
    frmScheduleView *viewer = openViewer();
    child<QRadioButton>(viewer, option)->click();
    if (group)
        child<QCheckBox>(viewer, QStringLiteral("chkGroup"))->click();
    QList<bool> actual;
    for (const QString &name : {QStringLiteral("lblJobNo"), QStringLiteral("dbcJob"), QStringLiteral("dbcDept"),
                                QStringLiteral("chkJobs"), QStringLiteral("chkOp"), QStringLiteral("chkGroup")})
        actual << child<QWidget>(viewer, name)->isEnabled();
    QCOMPARE(actual, enabled);
}

void TestScheduleViewer::badDateKeepsTheChart() {
    frmScheduleView *viewer = openViewer();
    auto *start = child<DateEdit>(viewer, QStringLiteral("txtStartDate"));
    start->setMaximumDate(QDate());
    start->setDate(QDate(2025, 3, 1));
    child<QPushButton>(viewer, QStringLiteral("cmdStartDateGo"))->click();
    const int rows = viewer->chart()->RowCount();
    QVERIFY(rows > 0);
    start->clearDate();
    child<QPushButton>(viewer, QStringLiteral("cmdStartDateGo"))->click();
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Enter a valid start date.")});
    QCOMPARE(viewer->chart()->RowCount(), rows);
    QCOMPARE(viewer->chart()->FirstDate(), ScheduleShop::day(3, 1));
}

void TestScheduleViewer::closingDropsTheSet() {
    frmScheduleView *viewer = openViewer();
    QSqlQuery query(MainDatabase());
    QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM ScheduleSetViewer")));
    query.finish();
    child<QPushButton>(viewer, QStringLiteral("cmdDone"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmScheduleView")));
    QVERIFY(!query.exec(QStringLiteral("SELECT COUNT(*) FROM ScheduleSetViewer")));
}

// The schedule window saves job 17 with its Saw entry dragged to 01:00 PM: the open viewer, on
// the same dates, shows the entry where it went.
void TestScheduleViewer::savedScheduleShows() {
    frmSchedule *schedule = openSchedule(QStringLiteral("17"));
    frmScheduleView *viewer = openViewer();
    const auto starts = [viewer] {
        QStringList found;
        for (int row = 1; row <= viewer->chart()->RowCount(); ++row)
            for (int bar = 1; bar <= viewer->chart()->BarCount(row); ++bar)
                if (viewer->chart()->BarStartDay(row, bar) == ScheduleShop::day(3, 3))
                    found << QString::number(viewer->chart()->BarStartMinute(row, bar));
        return found;
    };
    QCOMPARE(starts(), QStringList{"480"});

    child<QPushButton>(schedule, QStringLiteral("cmdEdit"))->click();
    GanttChart *chart = schedule->chart();
    chart->setSelectedRow(1);
    chart->setSelectedBar(1);
    emit chart->BarDragStart(1, 1);
    chart->MoveBar(1, 1, 780, 930, ScheduleShop::day(3, 3), ScheduleShop::day(3, 3));
    emit chart->BarChanged(1, 1, QString(), 780, 930, ScheduleShop::day(3, 3), ScheduleShop::day(3, 3));
    child<QPushButton>(schedule, QStringLiteral("cmdSave"))->click();
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
    QCOMPARE(starts(), QStringList{"780"});
}

QTEST_MAIN(TestScheduleViewer)
#include "tst_scheduleviewer.moc"
