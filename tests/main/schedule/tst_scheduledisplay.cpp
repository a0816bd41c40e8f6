// The "Display" list (Hours, Days, Weeks) of every chart window: the schedule window, the viewer
// and both entry dialogs, each over the schedule window of job 17. A choice gives the chart its
// ruler and its ticks, and a bar dragged by the mouse moves by the time its pixels stand for.
#include "DateEdit.h"
#include "GanttChart.h"
#include "ScheduleWindowsTest.h"
#include "TestWindows.h"
#include "TimeEdit.h"
#include "frmSchedule.h"
#include "frmScheduleEntry.h"
#include "frmScheduleView.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>

class TestScheduleDisplay : public QObject, ScheduleWindowsTest {
    Q_OBJECT
private slots:
    void initTestCase() { registerWindows(); }
    void init() {
        const QString failed = setUpShop();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void cleanup() { tearDownShop(); }
    void displaySetsTheRuler_data();
    void displaySetsTheRuler();

private:
    // Drags the bar dx pixels by the mouse, from a point inside it clear of its ends, Shift held so
    // that it moves to the minute rather than to the nearest tick.
    static void dragBar(GanttChart *chart, int row, int bar, int dx) {
        QGraphicsView *view = chart->timeArea();
        const QRectF rect = chart->barRect(row, bar);
        view->horizontalScrollBar()->setValue(int(rect.left()) - 200);
        chart->ShowRow(row);
        const QPoint from =
            view->mapFromScene(QPointF(rect.left() + std::min(rect.width() / 2, 30.0), rect.center().y()));
        QWidget *area = view->viewport();
        QTest::mousePress(area, Qt::LeftButton, Qt::ShiftModifier, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint to = from + QPoint(dx * step / 4, 0);
            QMouseEvent move(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::ShiftModifier);
            QApplication::sendEvent(area, &move);
        }
        QTest::mouseRelease(area, Qt::LeftButton, Qt::ShiftModifier, from + QPoint(dx, 0));
    }
    static qint64 startOf(const GanttChart *chart, int row, int bar) {
        return qint64(chart->BarStartDay(row, bar)) * 1440 + chart->BarStartMinute(row, bar);
    }
};

void TestScheduleDisplay::displaySetsTheRuler_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("tickMinutes");
    QTest::addColumn<double>("tickSpacing"); // pixels; 0: no ticks
    QTest::addColumn<int>("dragMinutes");    // what 60 pixels stand for; 0: the window drags nothing
    const struct {
        const char *name;
        int tickMinutes;
        double tickSpacing;
        int dragMinutes;
    } periods[] = {{"Hours", 15, 15, 60}, {"Days", 360, 15, 1440}, {"Weeks", 1440, 0, 7 * 1440}};
    for (const char *window : {"frmSchedule", "frmScheduleView", "frmScheduleEdit", "frmScheduleAdd"})
        for (int period = 0; period < 3; ++period) {
            const bool drags = QLatin1String(window) != QLatin1String("frmScheduleView");
            QTest::addRow("%s, %s", window, periods[period].name)
                << QString::fromLatin1(window) << period << periods[period].tickMinutes
                << periods[period].tickSpacing << (drags ? periods[period].dragMinutes : 0);
        }
}

void TestScheduleDisplay::displaySetsTheRuler() {
    QFETCH(QString, window);
    QFETCH(int, period);
    QFETCH(int, dragMinutes);
    // A month of job 17, room for a week's drag; the new entry drawn for 30 hours.
    m_folder->exec(QStringLiteral("UPDATE Job SET JobDueDate = '2025-03-31' WHERE JobNo = 17"));
    m_folder->exec(QStringLiteral("UPDATE JobOper SET EstOper = 30 WHERE JobNo = 17 AND SeqNo = 1"));
    auto *schedule = OpenWindow<frmSchedule>(QStringLiteral("frmSchedule"));
    QVERIFY(schedule);
    choose(child<QComboBox>(schedule, QStringLiteral("dbcCustomer")), QStringLiteral("Acme"));
    choose(child<QComboBox>(schedule, QStringLiteral("dbcJobNo")), QStringLiteral("17"));
    QCOMPARE(schedule->chart()->LastDate(), ScheduleShop::day(3, 31));

    QWidget *shown = schedule;
    GanttChart *chart = schedule->chart();
    int row = 2, bar = 1;
    std::unique_ptr<frmScheduleEntry> dialog;
    if (window == QLatin1String("frmScheduleView")) {
        auto *viewer = OpenWindow<frmScheduleView>(window);
        QVERIFY(viewer);
        shown = viewer;
        chart = viewer->chart();
    } else if (window != QLatin1String("frmSchedule")) {
        const bool add = window == QLatin1String("frmScheduleAdd");
        dialog = std::make_unique<frmScheduleEntry>(add ? FormMode::Add : FormMode::Edit, schedule->entrySource(),
                                                    schedule);
        QVERIFY(add ? dialog->prepare(1) : dialog->prepare(2, 1));
        shown = dialog.get();
        chart = dialog->loadChart();
        row = dialog->loadRow();
        bar = dialog->loadBar();
    }
    shown->resize(1280, 900);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));

    // Another choice first, so that this one is a change.
    auto *display = child<QComboBox>(shown, QStringLiteral("cmbRulerDiv"));
    display->setCurrentIndex((period + 1) % 3);
    display->setCurrentIndex(period);
    QCOMPARE(child<QComboBox>(shown, QStringLiteral("cmbSizes"))->currentText(), QStringLiteral("100%"));
    QCOMPARE(chart->RulerDivision(), period);
    QCOMPARE(chart->DivisionWidth(), 60);
    QTEST(chart->tickMinutes(), "tickMinutes");
    const QList<double> ticks = chart->rulerTicks(0, 200);
    QFETCH(double, tickSpacing);
    if (tickSpacing == 0) {
        QVERIFY(ticks.isEmpty());
    } else {
        QVERIFY(ticks.size() >= 2);
        QCOMPARE(ticks.at(1) - ticks.at(0), tickSpacing);
    }
    if (dragMinutes == 0)
        return;

    if (window == QLatin1String("frmSchedule"))
        child<QPushButton>(schedule, QStringLiteral("cmdEdit"))->click();
    const qint64 before = startOf(chart, row, bar);
    dragBar(chart, row, bar, 60);
    QVERIFY(m_messages->shown().isEmpty());
    const qint64 after = before + dragMinutes;
    QCOMPARE(startOf(chart, row, bar), after);
    if (dialog) {
        // The fields follow the bar.
        QCOMPARE(child<DateEdit>(shown, QStringLiteral("txtStartDate"))->date(), QDate::fromJulianDay(after / 1440));
        QCOMPARE(child<TimeEdit>(shown, QStringLiteral("ctStartTime"))->time(),
                 QTime::fromMSecsSinceStartOfDay(int(after % 1440) * 60000));
    }
}

QTEST_MAIN(TestScheduleDisplay)
#include "tst_scheduledisplay.moc"
