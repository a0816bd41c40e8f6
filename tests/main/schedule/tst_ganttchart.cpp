// The gantt chart of the schedule windows: its rows, bars and their extents as the windows write
// and read them, where bars lie on the time scale, and what the mouse and the keys do to them.
#include "GanttChart.h"

#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int kMonday = 2460738; // 2025-03-03

// Every event of the chart, in order, as text.
class EventLog {
public:
    explicit EventLog(GanttChart &chart) {
        const auto two = [this](const char *name) {
            return [this, name](int a, int b) {
                events << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(a).arg(b);
            };
        };
        QObject::connect(&chart, &GanttChart::BarMouseDown, two("BarMouseDown"));
        QObject::connect(&chart, &GanttChart::BarMouseUp, two("BarMouseUp"));
        QObject::connect(&chart, &GanttChart::BarClick, two("BarClick"));
        QObject::connect(&chart, &GanttChart::BarDblClick, two("BarDblClick"));
        QObject::connect(&chart, &GanttChart::RowClick, two("RowClick"));
        QObject::connect(&chart, &GanttChart::BarDragStart, two("BarDragStart"));
        QObject::connect(&chart, &GanttChart::BarChangeStart, two("BarChangeStart"));
        QObject::connect(&chart, &GanttChart::ChartKeyDown, two("ChartKeyDown"));
        QObject::connect(&chart, &GanttChart::ChartClick, [this] { events << QStringLiteral("ChartClick"); });
        QObject::connect(&chart, &GanttChart::ChartMouseClick, [this](int, int, int button) {
            events << QStringLiteral("ChartMouseClick %1").arg(button);
        });
        QObject::connect(&chart, &GanttChart::ChartScroll, [this](int horizontal, int row, int unchanged) {
            events << QStringLiteral("ChartScroll %1 %2 %3").arg(horizontal).arg(row).arg(unchanged);
        });
        QObject::connect(&chart, &GanttChart::BarChanged,
                         [this](int row, int bar, const QString &text, int sm, int em, int sd, int ed) {
                             events << QStringLiteral("BarChanged %1 %2 '%3' %4 %5 %6 %7")
                                           .arg(row)
                                           .arg(bar)
                                           .arg(text)
                                           .arg(sm)
                                           .arg(em)
                                           .arg(sd)
                                           .arg(ed);
                         });
    }
    QStringList events;
};

// The chart of the finished case: 2025-03-03 to 03-07 on the hours ruler, 60 pixels an hour in four
// ticks of 15 minutes, a row "Saw" with its estimate and one bar 08:00 to 10:30 on the Monday.
struct ShownChart {
    GanttChart chart;
    ShownChart() {
        chart.resize(1280, 900);
        chart.setFirstDate(kMonday);
        chart.setLastDate(kMonday + 4);
        chart.setRulerDivision(0);
        chart.setDivisionWidth(60);
        chart.setDivisionParts(4);
        chart.AddListColumn(QStringLiteral("Est. Hours"), 60);
        chart.AddRow(QStringLiteral("Saw;2.50"));
        chart.AddBar(1, 480, 630, kMonday, kMonday);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
    }
    QWidget *area() const { return chart.timeArea()->viewport(); }
    // A point of the time area, from the scene's coordinates.
    QPoint at(double sceneX, double sceneY) const {
        return chart.timeArea()->mapFromScene(QPointF(sceneX, sceneY));
    }
    QPoint insideBar(int row, int bar) const {
        const QRectF rect = chart.barRect(row, bar);
        return at(rect.center().x(), rect.center().y());
    }
    // Presses at `from`, moves by dx in steps as a hand would, and releases unless told not to.
    void drag(QPoint from, int dx, Qt::KeyboardModifiers modifiers = {}, bool release = true) {
        QTest::mousePress(area(), Qt::LeftButton, modifiers, from);
        const int steps = 4;
        for (int step = 1; step <= steps; ++step)
            move(from + QPoint(dx * step / steps, 0), modifiers);
        if (release)
            QTest::mouseRelease(area(), Qt::LeftButton, modifiers, from + QPoint(dx, 0));
    }
    void move(QPoint to, Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(QEvent::MouseMove, to, area()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                          modifiers);
        QApplication::sendEvent(area(), &event);
    }
    QString extent(int row, int bar) const {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(chart.BarStartDay(row, bar))
            .arg(chart.BarStartMinute(row, bar))
            .arg(chart.BarEndDay(row, bar))
            .arg(chart.BarEndMinute(row, bar));
    }
};

} // namespace

class TestGanttChart : public QObject {
    Q_OBJECT
private slots:
    void rowsAndCells();
    void barNumbering();
    void clearKeepsColumns();
    void folds_data();
    void folds();
    void overlapping_data();
    void overlapping();
    void newBarDefaults();
    void geometry_data();
    void geometry();
    void dateCaptions();

    void dragSnaps_data();
    void dragSnaps();
    void dragEventsAndLiveExtent();
    void endOnMidnight();
    void locksRefuseDrags_data();
    void locksRefuseDrags();
    void escapeCancels();
    void clicks();
    void keys();
    void scrolling();
    void finishedCase();
    void styledBarsLieBeneath();
    void renderAndPrint();
    void headingRunsOn();
    void beyondSixteenBits();
    void dragRepaintsTheBarAlone();
    void barsAreDrawnAsTheyStack();
    void ticksEndAtTheLastDay_data();
    void ticksEndAtTheLastDay();
    void dragScrollsAtTheEdge();
};

void TestGanttChart::rowsAndCells() {
    GanttChart chart;
    QCOMPARE(chart.AddRow(QStringLiteral("Saw;2.50")), 1);
    QCOMPARE(chart.AddRow(QStringLiteral("Job No.: 12")), 2);
    QCOMPARE(chart.RowCount(), 2);
    QCOMPARE(chart.CellText(1, 1), QStringLiteral("Saw"));
    QCOMPARE(chart.CellText(1, 2), QStringLiteral("2.50"));
    QCOMPARE(chart.CellText(2, 2), QString());
    chart.setCellText(1, 2, QStringLiteral("$125.00"));
    QCOMPARE(chart.RowText(1), QStringLiteral("Saw;$125.00"));
    chart.setRowHeading(2, true);
    chart.setRowLocked(2, true);
    chart.setRowColor(2, QColor(255, 0, 0));
    chart.setRowTag(2, QStringLiteral("12"));
    QVERIFY(chart.RowHeading(2) && chart.RowLocked(2) && !chart.RowHeading(1));
    QCOMPARE(chart.RowColor(2), QColor(255, 0, 0));
    QCOMPARE(chart.RowTag(2), QStringLiteral("12"));
    QCOMPARE(chart.RowTag(1), QString());
    // Rows and bars that are not there read empty and take nothing.
    QCOMPARE(chart.CellText(3, 1), QString());
    QCOMPARE(chart.AddBar(3, 0, 60, kMonday, kMonday), 0);
    QCOMPARE(chart.BarCount(3), 0);
    chart.setBarText(1, 1, QStringLiteral("x"));
    QCOMPARE(chart.BarText(1, 1), QString());
}

void TestGanttChart::barNumbering() {
    GanttChart chart;
    chart.AddRow(QStringLiteral("Mill"));
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(chart.AddBar(1, i * 60, i * 60 + 30, kMonday, kMonday), i);
        chart.setBarText(1, i, QStringLiteral("bar %1").arg(i));
    }
    chart.setSelectedRow(1);
    chart.setSelectedBar(4);
    chart.DeleteBar(1, 2);
    QCOMPARE(chart.BarCount(1), 3);
    QCOMPARE(chart.BarText(1, 2), QStringLiteral("bar 3"));
    QCOMPARE(chart.SelectedBar(), 3); // the selection stays on its bar
    chart.BarToFront(1, 1);
    QCOMPARE(chart.BarText(1, 1), QStringLiteral("bar 3"));
    QCOMPARE(chart.BarText(1, 3), QStringLiteral("bar 1"));
    QCOMPARE(chart.SelectedBar(), 2);
    chart.DeleteBar(1, 2);
    QCOMPARE(chart.SelectedBar(), 0);
    QCOMPARE(chart.SelectedRow(), 1);
}

void TestGanttChart::clearKeepsColumns() {
    GanttChart chart;
    QCOMPARE(chart.ListColumnCount(), 1);
    QCOMPARE(chart.AddListColumn(QStringLiteral("Est. Hours"), 20), 2);
    // Never narrower than its caption.
    QVERIFY(chart.ListColumnWidth(2) > chart.fontMetrics().horizontalAdvance(QStringLiteral("Est. Hours")));
    chart.setListColumnAlign(2, 1);
    chart.AddRow(QStringLiteral("Saw;2.50"));
    chart.AddBar(1, 0, 60, kMonday, kMonday);
    chart.setSelectedRow(1);
    chart.setSelectedBar(1);
    chart.Clear();
    QCOMPARE(chart.RowCount(), 0);
    QCOMPARE(chart.BarCount(1), 0);
    QCOMPARE(chart.SelectedRow(), 0);
    QCOMPARE(chart.SelectedBar(), 0);
    QCOMPARE(chart.ListColumnCount(), 2);
    QCOMPARE(chart.ListColumnAlign(2), 1);
    chart.RemoveListColumn(2);
    QCOMPARE(chart.ListColumnCount(), 1);
}

void TestGanttChart::folds_data() {
    QTest::addColumn<bool>("end");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("readDay");
    QTest::addColumn<int>("readMinute");
    QTest::newRow("start -780") << false << 13 << -780 << 12 << 660;
    QTest::newRow("start 1440") << false << 5 << 1440 << 6 << 0;
    QTest::newRow("start -1") << false << 5 << -1 << 4 << 1439;
    QTest::newRow("start 3000") << false << 5 << 3000 << 7 << 120;
    QTest::newRow("start 0") << false << 5 << 0 << 5 << 0;
    QTest::newRow("end 1740") << true << 6 << 1740 << 7 << 300;
    QTest::newRow("end 1440 stays") << true << 6 << 1440 << 6 << 1440;
    QTest::newRow("end 0 stays") << true << 6 << 0 << 6 << 0;
    QTest::newRow("end -780") << true << 6 << -780 << 5 << 660;
    QTest::newRow("end 1441") << true << 6 << 1441 << 7 << 1;
}

void TestGanttChart::folds() {
    QFETCH(bool, end);
    QFETCH(int, day);
    QFETCH(int, minute);
    QFETCH(int, readDay);
    QFETCH(int, readMinute);
    GanttChart chart;
    chart.AddRow(QStringLiteral("Saw"));
    // Through AddBar, MoveBar and the members alike.
    chart.AddBar(1, end ? 0 : minute, end ? minute : 1440, end ? 0 : day, end ? day : 99);
    chart.AddBar(1, 0, 0, 0, 0);
    chart.MoveBar(2, 1, 0, 0, 0, 0);
    chart.MoveBar(1, 2, end ? 0 : minute, end ? minute : 1440, end ? 0 : day, end ? day : 99);
    chart.AddBar(1, 0, 0, 0, 0);
    if (end) {
        chart.setBarEndDay(1, 3, day);
        chart.setBarEndMinute(1, 3, minute);
    } else {
        chart.setBarStartDay(1, 3, day);
        chart.setBarStartMinute(1, 3, minute);
    }
    for (int bar = 1; bar <= 3; ++bar) {
        QCOMPARE(end ? chart.BarEndDay(1, bar) : chart.BarStartDay(1, bar), readDay);
        QCOMPARE(end ? chart.BarEndMinute(1, bar) : chart.BarStartMinute(1, bar), readMinute);
    }
}

void TestGanttChart::overlapping_data() {
    QTest::addColumn<int>("row2");
    QTest::addColumn<QList<int>>("others"); // start and end minutes of row2's bars on the Monday
    QTest::addColumn<int>("expected");
    QTest::newRow("touching at both ends") << 2 << QList<int>{300, 480, 630, 700} << 0;
    QTest::newRow("containing") << 2 << QList<int>{0, 60, 400, 700} << 2;
    QTest::newRow("contained") << 2 << QList<int>{500, 510} << 1;
    QTest::newRow("the lowest of two") << 2 << QList<int>{600, 700, 470, 490} << 1;
    QTest::newRow("itself alone") << 1 << QList<int>{} << 0;
    QTest::newRow("its own row") << 1 << QList<int>{620, 640} << 2;
    QTest::newRow("an instant") << 2 << QList<int>{500, 500} << 0;
}

void TestGanttChart::overlapping() {
    QFETCH(int, row2);
    QFETCH(QList<int>, others);
    QFETCH(int, expected);
    GanttChart chart;
    chart.AddRow(QStringLiteral("Saw"));
    chart.AddRow(QStringLiteral("Mill"));
    chart.AddBar(1, 480, 630, kMonday, kMonday);
    for (qsizetype i = 0; i + 1 < others.size(); i += 2)
        chart.AddBar(row2, others[i], others[i + 1], kMonday, kMonday);
    QCOMPARE(chart.FindOverlappingBar(1, 1, row2), expected);
}

void TestGanttChart::newBarDefaults() {
    GanttChart chart;
    chart.AddRow(QStringLiteral("Saw"));
    chart.AddBar(1, 0, 60, kMonday, kMonday);
    chart.AddBar(1, 60, 120, kMonday, kMonday);
    QCOMPARE(chart.BarTag(1, 1), QString());
    QVERIFY(chart.BarTag(1, 1).isEmpty());
    QCOMPARE(chart.BarTag(1, 2), chart.BarTag(1, 1));
    QCOMPARE(chart.BarState(1, 1), 1);
    QCOMPARE(chart.BarStyle(1, 1), 0);
    QVERIFY(!chart.BarLocked(1, 1));
    QCOMPARE(chart.BarText(1, 1), QString());
}

void TestGanttChart::geometry_data() {
    QTest::addColumn<int>("division");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::newRow("hours") << 0 << 480.0 << 630.0;
    QTest::newRow("days") << 1 << 20.0 << 26.25;
    QTest::newRow("weeks") << 2 << 480.0 / 168 << 630.0 / 168;
}

void TestGanttChart::geometry() {
    QFETCH(int, division);
    QFETCH(double, left);
    QFETCH(double, right);
    GanttChart chart;
    chart.setFirstDate(kMonday);
    chart.setLastDate(kMonday + 4);
    chart.setRulerDivision(division);
    chart.setDivisionWidth(60);
    chart.AddRow(QStringLiteral("Saw"));
    chart.AddBar(1, 480, 630, kMonday, kMonday);
    const QRectF rect = chart.barRect(1, 1);
    QCOMPARE(rect.left(), left);
    QCOMPARE(rect.right(), right);
    QCOMPARE(chart.timeX(kMonday, 480), left);
    QCOMPARE(chart.timeX(kMonday + 1, 0), chart.timeX(kMonday, 1440));
    QVERIFY(rect.top() >= 0 && rect.bottom() <= chart.rowHeight());
    // A bar that reaches past the last day is cut at its end.
    chart.AddBar(1, 0, 600, kMonday + 4, kMonday + 6);
    QCOMPARE(chart.barRect(1, 2).right(), chart.timeX(kMonday + 5, 0));
}

void TestGanttChart::dateCaptions() {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDate monday = QDate::fromJulianDay(kMonday);
    QCOMPARE(GanttChart::DateCaption(monday, QStringLiteral("D, M n, Y"), english),
             QStringLiteral("Mon, Mar 3, 2025"));
    QCOMPARE(GanttChart::DateCaption(monday, QStringLiteral("M Y"), english), QStringLiteral("Mar 2025"));
}

void TestGanttChart::dragSnaps_data() {
    QTest::addColumn<QString>("grip"); // move, start or end
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("extent");
    const QString d = QString::number(kMonday);
    QTest::newRow("move 300 px") << "move" << 300 << false << d + " 780 " + d + " 930";
    QTest::newRow("move 305 px, the nearest tick") << "move" << 305 << false << d + " 780 " + d + " 930";
    QTest::newRow("move 308 px, the next tick") << "move" << 308 << false << d + " 795 " + d + " 945";
    QTest::newRow("move 305 px with Shift, a minute") << "move" << 305 << true << d + " 785 " + d + " 935";
    QTest::newRow("move into the next day")
        << "move" << 900 << false << d + " 1380 " + QString::number(kMonday + 1) + " 90";
    QTest::newRow("move before the first day stops at it")
        << "move" << -700 << false << d + " 0 " + d + " 150";
    QTest::newRow("end -200 px stops a tick after the start")
        << "end" << -200 << false << d + " 480 " + d + " 495";
    QTest::newRow("end +92 px") << "end" << 92 << false << d + " 480 " + d + " 720";
    QTest::newRow("start +200 px stops a tick before the end")
        << "start" << 200 << false << d + " 615 " + d + " 630";
    QTest::newRow("start -40 px") << "start" << -40 << false << d + " 435 " + d + " 630";
    QTest::newRow("end -200 px with Shift stops a minute after the start")
        << "end" << -200 << true << d + " 480 " + d + " 481";
}

void TestGanttChart::dragSnaps() {
    QFETCH(QString, grip);
    QFETCH(int, dx);
    QFETCH(bool, shift);
    QFETCH(QString, extent);
    ShownChart shown;
    const QRectF rect = shown.chart.barRect(1, 1);
    const double y = rect.center().y();
    const QPoint from = grip == u"move"  ? shown.at(rect.center().x(), y)
                        : grip == u"end" ? shown.at(rect.right() - 2, y)
                                         : shown.at(rect.left() + 2, y);
    shown.drag(from, dx, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(shown.extent(1, 1), extent);
}

void TestGanttChart::dragEventsAndLiveExtent() {
    ShownChart shown;
    EventLog log(shown.chart);
    QString extentAtDragStart;
    connect(&shown.chart, &GanttChart::BarDragStart, this, [&] { extentAtDragStart = shown.extent(1, 1); });
    const QPoint from = shown.insideBar(1, 1);
    shown.drag(from, 300, {}, false);
    // The bar follows the mouse; the chart takes the new extent only on release.
    QCOMPARE(shown.chart.barRect(1, 1).left(), 780.0);
    QCOMPARE(shown.chart.BarStartMinute(1, 1), 480);
    QTest::mouseRelease(shown.area(), Qt::LeftButton, {}, from + QPoint(300, 0));
    QCOMPARE(extentAtDragStart, QStringLiteral("%1 480 %1 630").arg(kMonday));
    const QString d = QString::number(kMonday);
    QCOMPARE(log.events, QStringList({"BarMouseDown 1 1", "BarDragStart 1 1", "BarChangeStart 1 1",
                                      "BarChanged 1 1 '' 780 930 " + d + " " + d, "BarMouseUp 1 1",
                                      "ChartClick", "ChartMouseClick 1"}));
    QCOMPARE(shown.chart.SelectedRow(), 1);
    QCOMPARE(shown.chart.SelectedBar(), 1);
    QCOMPARE(shown.chart.BarCount(1), 1);
}

void TestGanttChart::endOnMidnight() {
    ShownChart shown;
    shown.chart.MoveBar(1, 1, 1260, 1380, kMonday, kMonday);
    shown.drag(shown.insideBar(1, 1), 60);
    QCOMPARE(shown.extent(1, 1), QStringLiteral("%1 1320 %1 1440").arg(kMonday));
    // And a resize onto midnight.
    shown.chart.MoveBar(1, 1, 1260, 1380, kMonday, kMonday);
    const QRectF rect = shown.chart.barRect(1, 1);
    shown.drag(shown.at(rect.right() - 1, rect.center().y()), 60);
    QCOMPARE(shown.extent(1, 1), QStringLiteral("%1 1260 %1 1440").arg(kMonday));
}

void TestGanttChart::locksRefuseDrags_data() {
    QTest::addColumn<QString>("lock");
    QTest::newRow("chart") << "chart";
    QTest::newRow("row") << "row";
    QTest::newRow("bar") << "bar";
}

void TestGanttChart::locksRefuseDrags() {
    QFETCH(QString, lock);
    ShownChart shown;
    if (lock == u"chart")
        shown.chart.setChartLocked(true);
    else if (lock == u"row")
        shown.chart.setRowLocked(1, true);
    else
        shown.chart.setBarLocked(1, 1, true);
    EventLog log(shown.chart);
    shown.drag(shown.insideBar(1, 1), 300);
    QCOMPARE(shown.extent(1, 1), QStringLiteral("%1 480 %1 630").arg(kMonday));
    QCOMPARE(shown.chart.barRect(1, 1).left(), 480.0);
    QCOMPARE(log.events, QStringList({"BarMouseDown 1 1", "BarMouseUp 1 1", "BarClick 1 1", "ChartClick",
                                      "ChartMouseClick 1"}));
}

void TestGanttChart::escapeCancels() {
    ShownChart shown;
    EventLog log(shown.chart);
    const QPoint from = shown.insideBar(1, 1);
    shown.drag(from, 300, {}, false);
    QTest::keyClick(shown.chart.timeArea(), Qt::Key_Escape);
    QCOMPARE(shown.chart.barRect(1, 1).left(), 480.0);
    QTest::mouseRelease(shown.area(), Qt::LeftButton, {}, from + QPoint(300, 0));
    QCOMPARE(shown.extent(1, 1), QStringLiteral("%1 480 %1 630").arg(kMonday));
    QVERIFY(!log.events.join(u'|').contains(QStringLiteral("BarChanged")));
    QVERIFY(!log.events.join(u'|').contains(QStringLiteral("ChartKeyDown")));
    QCOMPARE(log.events.count(QStringLiteral("BarMouseUp 1 1")), 1);
}

void TestGanttChart::clicks() {
    ShownChart shown;
    shown.chart.AddRow(QStringLiteral("Mill;1.00"));
    EventLog log(shown.chart);
    // The right button on a bar selects it and moves nothing.
    const QPoint onBar = shown.insideBar(1, 1);
    QTest::mousePress(shown.area(), Qt::RightButton, {}, onBar);
    QTest::mouseRelease(shown.area(), Qt::RightButton, {}, onBar + QPoint(40, 0));
    QCOMPARE(log.events, QStringList({"BarMouseDown 1 1", "BarMouseUp 1 1", "BarClick 1 1", "ChartClick",
                                      "ChartMouseClick 2"}));
    QCOMPARE(shown.chart.SelectedBar(), 1);
    QCOMPARE(shown.extent(1, 1), QStringLiteral("%1 480 %1 630").arg(kMonday));
    // A row where no bar is: the row alone.
    log.events.clear();
    QTest::mouseClick(shown.area(), Qt::LeftButton, {}, shown.at(1000, shown.chart.rowHeight() * 1.5));
    QCOMPARE(log.events, QStringList({"BarMouseDown 2 0", "BarMouseUp 2 0", "RowClick 2 0", "ChartClick",
                                      "ChartMouseClick 1"}));
    QCOMPARE(shown.chart.SelectedRow(), 2);
    QCOMPARE(shown.chart.SelectedBar(), 0);
    QCOMPARE(shown.chart.CurrentRow(), 2);
    // Below the last row: nothing selected.
    log.events.clear();
    QTest::mouseClick(shown.area(), Qt::LeftButton, {}, shown.at(1000, shown.chart.rowHeight() * 5.5));
    QCOMPARE(log.events,
             QStringList({"BarMouseDown 0 0", "BarMouseUp 0 0", "ChartClick", "ChartMouseClick 1"}));
    QCOMPARE(shown.chart.SelectedRow(), 0);
    // The list: the row and the column clicked.
    log.events.clear();
    auto *list = shown.chart.findChild<QWidget *>(QStringLiteral("ganttList"));
    QVERIFY(list);
    QTest::mouseClick(list, Qt::LeftButton, {},
                      QPoint(shown.chart.ListColumnWidth(1) + 5, int(shown.chart.rowHeight() * 0.5)));
    QCOMPARE(log.events, QStringList({"BarMouseDown 1 0", "BarMouseUp 1 0", "RowClick 1 2", "ChartClick",
                                      "ChartMouseClick 1"}));
    // A double click on a bar.
    log.events.clear();
    QTest::mouseDClick(shown.area(), Qt::LeftButton, {}, onBar);
    QVERIFY(log.events.contains(QStringLiteral("BarDblClick 1 1")));
}

void TestGanttChart::keys() {
    ShownChart shown;
    EventLog log(shown.chart);
    QWidget *area = shown.chart.timeArea();
    QTest::keyClick(area, Qt::Key_Delete);
    QTest::keyClick(area, Qt::Key_Backspace);
    QTest::keyClick(area, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(area, Qt::Key_Escape); // no drag to cancel: an ordinary key
    QCOMPARE(log.events, QStringList({"ChartKeyDown 46 0", "ChartKeyDown 8 0", "ChartKeyDown 16 1",
                                      "ChartKeyDown 65 1", "ChartKeyDown 27 0"}));
}

void TestGanttChart::scrolling() {
    ShownChart shown;
    EventLog log(shown.chart);
    for (int row = 2; row <= 100; ++row)
        shown.chart.AddRow(QStringLiteral("Row %1").arg(row));
    QScrollBar *vertical = shown.chart.timeArea()->verticalScrollBar();
    QScrollBar *horizontal = shown.chart.timeArea()->horizontalScrollBar();
    const int rowHeight = shown.chart.rowHeight();
    const int visible = shown.area()->height() / rowHeight;
    // The chart's own scrolling tells nothing: the windows load more rows on ChartScroll.
    shown.chart.ShowRow(100);
    QVERIFY(vertical->value() + shown.area()->height() >= 100 * rowHeight);
    shown.chart.ShowRow(1);
    QCOMPARE(vertical->value(), 0);
    shown.chart.GoToDate(kMonday + 1, 0);
    QCOMPARE(horizontal->value(), 1440);
    shown.chart.ShowRow(100);
    shown.chart.Clear();
    QCOMPARE(log.events, QStringList());
    for (int row = 1; row <= 100; ++row)
        shown.chart.AddRow(QStringLiteral("Row %1").arg(row));
    // The user's: the wheel over the list, the keys, the scroll bars.
    vertical->setValue(0);
    QWheelEvent wheel(QPointF(10, 10), shown.area()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(shown.chart.findChild<QWidget *>(QStringLiteral("ganttList")), &wheel);
    QVERIFY(vertical->value() > 0);
    QCOMPARE(log.events.size(), 1);
    const int last = (vertical->value() + shown.area()->height() - 1) / rowHeight + 1;
    QCOMPARE(log.events.first(), QStringLiteral("ChartScroll 0 %1 0").arg(last));
    QVERIFY(last >= visible);
    log.events.clear();
    horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(log.events, QStringList({QStringLiteral("ChartScroll 1 %1 1").arg(last)}));
    // At the end nothing moves and nothing is told.
    log.events.clear();
    vertical->setValue(vertical->maximum());
    vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(log.events, QStringList());
    // The moment stays at the left edge when the chart is resized.
    shown.chart.GoToDate(kMonday + 1, 0);
    shown.chart.resize(900, 700);
    QApplication::processEvents();
    QCOMPARE(horizontal->value(), 1440);
}

// The case the chart was built for, step by step.
void TestGanttChart::finishedCase() {
    for (const int dx : {300, 305}) {
        ShownChart shown;
        QCOMPARE(shown.chart.CellText(1, 2), QStringLiteral("2.50"));
        QSignalSpy changed(&shown.chart, &GanttChart::BarChanged);
        shown.drag(shown.insideBar(1, 1), dx);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first(), QVariantList({1, 1, QString(), 780, 930, kMonday, kMonday}));
    }
    ShownChart shown;
    const QRectF rect = shown.chart.barRect(1, 1);
    shown.drag(shown.at(rect.right() - 1, rect.center().y()), -200);
    QCOMPARE(shown.chart.BarEndMinute(1, 1), 495);
    QCOMPARE(shown.chart.BarStartMinute(1, 1), 480);
    shown.chart.MoveBar(1, 1, -780, -630, kMonday + 1, kMonday + 1);
    QCOMPARE(shown.extent(1, 1), QStringLiteral("%1 660 %1 810").arg(kMonday));
    QCOMPARE(shown.chart.barRect(1, 1).left(), 660.0);
    QCOMPARE(shown.chart.barRect(1, 1).right(), 810.0);
}

void TestGanttChart::styledBarsLieBeneath() {
    ShownChart shown;
    const int grey = shown.chart.AddStyle(25, 0);
    QCOMPARE(grey, 1);
    QCOMPARE(shown.chart.AddStyle(25, 0), 2);
    shown.chart.setStyleColor(grey, QColor(128, 128, 128));
    QCOMPARE(shown.chart.StyleColor(grey), QColor(128, 128, 128));
    shown.chart.AddBar(1, 0, 1440, kMonday, kMonday);
    shown.chart.setBarStyle(1, 2, grey);
    shown.chart.setBarLocked(1, 2, true);
    // The styled bar spans the row.
    QCOMPARE(shown.chart.barRect(1, 2).height(), double(shown.chart.rowHeight()));
    // Added later, it still lies beneath the plain bar: a press on both takes the plain one.
    QTest::mouseClick(shown.area(), Qt::LeftButton, {}, shown.insideBar(1, 1));
    QCOMPARE(shown.chart.SelectedBar(), 1);
    QTest::mouseClick(shown.area(), Qt::LeftButton, {}, shown.at(100, shown.chart.rowHeight() / 2.0));
    QCOMPARE(shown.chart.SelectedBar(), 2);
}

void TestGanttChart::renderAndPrint() {
    GanttChart chart;
    chart.resize(800, 400);
    chart.setFirstDate(kMonday);
    chart.setLastDate(kMonday + 4);
    chart.setRulerDivision(0);
    chart.setDivisionWidth(60);
    for (int row = 1; row <= 60; ++row) {
        chart.AddRow(QStringLiteral("Row %1").arg(row));
        chart.AddBar(row, 480, 630, kMonday, kMonday);
        chart.setBarColor(row, 1, QColor(255, 0, 0));
    }
    // The whole chart at its own size: the bar's middle is red.
    const QRectF bar = chart.barRect(1, 1);
    const int listWidth = chart.ListColumnWidth(1);
    QImage image(int(listWidth + chart.timeX(kMonday + 5, 0)), 2000, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        chart.render(painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    }
    const double scale = image.width() / (listWidth + chart.timeX(kMonday + 5, 0));
    const int ruler = chart.findChild<QWidget *>(QStringLiteral("ganttRuler"))->height();
    const double y = (ruler + bar.center().y()) * scale;
    QCOMPARE(image.pixelColor(int((listWidth + bar.center().x()) * scale), int(y)), QColor(255, 0, 0));
    QVERIFY(image.pixelColor(int((listWidth + bar.left() - 30) * scale), int(y)) != QColor(255, 0, 0));
    // On paper: tiles across the 120 hours and down the 60 rows, each page its own list and ruler.
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("chart.pdf")));
    chart.print(printer);
    QFile pdf(folder.filePath(QStringLiteral("chart.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray text = pdf.readAll();
    QVERIFY(text.count("/Type /Page\n") + text.count("/Type /Page ") + text.count("/Type /Page/") > 4);
}

// A heading's text runs on over the empty right-aligned cell after it, starts where its own
// left-aligned cell does, and no line between the cells runs through it.
void TestGanttChart::headingRunsOn() {
    GanttChart chart;
    chart.resize(600, 300);
    chart.setFirstDate(kMonday);
    chart.setLastDate(kMonday + 1);
    const int estimate = chart.AddListColumn(QStringLiteral("Est. Hours"), 80);
    chart.setListColumnAlign(estimate, 1);
    chart.AddRow(QStringLiteral("Job No.: 17"));
    chart.setRowHeading(1, true);
    chart.AddRow(QStringLiteral("Saw;2.50"));
    const QImage image = chart.findChild<QWidget *>(QStringLiteral("ganttList"))->grab().toImage();
    const auto inked = [&image](int fromX, int toX) {
        for (int x = fromX; x < toX; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y).lightness() < 100)
                    return true;
        return false;
    };
    const int listWidth = chart.ListColumnWidth(1) + chart.ListColumnWidth(2);
    const int rowHeight = chart.rowHeight();
    QVERIFY(inked(0, 30));
    // Only the operation row's text is at the right, and only it has a line between its cells.
    const auto rowInked = [&image](int row, int height, int fromX, int toX) {
        for (int x = fromX; x < toX; ++x)
            for (int y = (row - 1) * height + 2; y < row * height - 2; ++y)
                if (image.pixelColor(x, y).lightness() < 100)
                    return true;
        return false;
    };
    QVERIFY(!rowInked(1, rowHeight, listWidth - 30, listWidth - 2));
    QVERIFY(rowInked(2, rowHeight, listWidth - 30, listWidth - 2));
    const auto lined = [&image](int row, int height, int x) {
        const QColor line = image.pixelColor(x, (row - 1) * height + height / 2);
        for (int y = (row - 1) * height + 2; y < row * height - 2; ++y)
            if (image.pixelColor(x, y) != line || image.pixelColor(x - 3, y) == line)
                return false;
        return true;
    };
    const int boundary = chart.ListColumnWidth(1) - 1;
    QVERIFY(!lined(1, rowHeight, boundary));
    QVERIFY(lined(2, rowHeight, boundary));
}

// Rows, bars and days are counted past 32,767.
void TestGanttChart::beyondSixteenBits() {
    GanttChart chart;
    for (int row = 1; row <= 33'000; ++row)
        chart.AddRow(QStringLiteral("Row %1").arg(row));
    QCOMPARE(chart.RowCount(), 33'000);
    QCOMPARE(chart.CellText(33'000, 1), QStringLiteral("Row 33000"));
    for (int bar = 1; bar <= 33'000; ++bar)
        chart.AddBar(33'000, 0, 60, kMonday, kMonday);
    QCOMPARE(chart.BarCount(33'000), 33'000);
    chart.setBarText(33'000, 32'768, QStringLiteral("past 16 bits"));
    QCOMPARE(chart.BarText(33'000, 32'768), QStringLiteral("past 16 bits"));
    QCOMPARE(chart.BarStartDay(33'000, 33'000), kMonday);
}

// A step of a drag paints where the bar was and where it is, not the whole time area.
void TestGanttChart::dragRepaintsTheBarAlone() {
    ShownChart shown;
    for (int row = 2; row <= 30; ++row) {
        shown.chart.AddRow(QStringLiteral("Row %1").arg(row));
        shown.chart.AddBar(row, 60, 1400, kMonday, kMonday);
    }
    const QPoint from = shown.insideBar(1, 1);
    QTest::mousePress(shown.area(), Qt::LeftButton, {}, from);
    shown.move(from + QPoint(10, 0), {});
    QApplication::processEvents();
    const QRectF before = shown.chart.barRect(1, 1);
    struct Recorder : QObject {
        QRegion painted;
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } recorder;
    shown.area()->installEventFilter(&recorder);
    shown.move(from + QPoint(70, 0), {});
    QApplication::processEvents();
    shown.area()->removeEventFilter(&recorder);
    const QRectF after = shown.chart.barRect(1, 1);
    QCOMPARE(after.left(), before.left() + 60);
    QVERIFY(!recorder.painted.isEmpty());
    const QRect bounds = recorder.painted.boundingRect();
    const QRect bars = shown.chart.timeArea()->mapFromScene(before | after).boundingRect();
    QVERIFY2(bounds.height() <= shown.chart.rowHeight() + 8 && bounds.width() <= bars.width() + 16,
             qPrintable(QStringLiteral("painted %1 x %2").arg(bounds.width()).arg(bounds.height())));
    QVERIFY(bounds.contains(bars.adjusted(1, 1, -1, -1)));
    QTest::mouseRelease(shown.area(), Qt::LeftButton, {}, from + QPoint(70, 0));
}

// What the time area shows: each bar in its colour, the later of two over the earlier until the
// earlier is brought to the front, a bar of a style beneath a plain one, nothing of a bar taken
// away or wholly outside the days shown; each change shows without a call to refresh.
void TestGanttChart::barsAreDrawnAsTheyStack() {
    ShownChart shown;
    GanttChart &chart = shown.chart;
    const QColor red(220, 0, 0), blue(0, 0, 210), grey(128, 128, 128);
    const auto colourAt = [&shown](int row, int bar) {
        QApplication::processEvents();
        const QImage image = shown.area()->grab().toImage();
        return image.pixelColor(shown.insideBar(row, bar));
    };
    chart.setBarColor(1, 1, red);
    QCOMPARE(colourAt(1, 1), red);
    // Added after the window was painted, over the first.
    QCOMPARE(chart.AddBar(1, 420, 600, kMonday, kMonday), 2);
    chart.setBarColor(1, 2, blue);
    QCOMPARE(colourAt(1, 1), blue);
    chart.BarToFront(1, 1);
    QCOMPARE(chart.BarColor(1, 2), red);
    QCOMPARE(colourAt(1, 2), red);
    QTest::mouseClick(shown.area(), Qt::LeftButton, {}, shown.insideBar(1, 2));
    QCOMPARE(chart.SelectedBar(), 2);

    // A bar of a style, added last, lies beneath both.
    const int style = chart.AddStyle(100, 0);
    chart.setStyleColor(style, grey);
    chart.AddBar(1, 0, 1440, kMonday, kMonday);
    chart.setBarStyle(1, 3, style);
    QCOMPARE(colourAt(1, 2), red);
    QCOMPARE(shown.area()->grab().toImage().pixelColor(shown.at(chart.timeX(kMonday, 120), chart.barRect(1, 3).center().y())),
             grey);

    // Taken away, the bar beneath shows again.
    chart.DeleteBar(1, 2);
    QCOMPARE(chart.BarCount(1), 2);
    QCOMPARE(colourAt(1, 1), blue);

    // A bar of another row, moved wholly before the first day shown, is neither drawn nor found.
    chart.AddRow(QStringLiteral("Mill;1.00"));
    chart.AddBar(2, 480, 600, kMonday, kMonday);
    chart.setBarColor(2, 1, blue);
    const QPoint where = shown.insideBar(2, 1);
    QCOMPARE(colourAt(2, 1), blue);
    chart.MoveBar(2, 1, 480, 600, kMonday - 3, kMonday - 3);
    QApplication::processEvents();
    QVERIFY(shown.area()->grab().toImage().pixelColor(where) != blue);
    QTest::mouseClick(shown.area(), Qt::LeftButton, {}, where);
    QCOMPARE(chart.SelectedRow(), 2);
    QCOMPARE(chart.SelectedBar(), 0);
}

// The ruler's ticks split each division into its parts and stop with the last day; weeks have none
// of their own.
void TestGanttChart::ticksEndAtTheLastDay_data() {
    QTest::addColumn<int>("division");
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("count");
    QTest::newRow("hours, quarters") << 0 << 4 << 5 * 24 * 3;
    QTest::newRow("days, quarters") << 1 << 4 << 5 * 3;
    QTest::newRow("days, twelfths at 200%") << 1 << 12 << 5 * 11;
    QTest::newRow("weeks") << 2 << 1 << 0;
}

void TestGanttChart::ticksEndAtTheLastDay() {
    QFETCH(int, division);
    QFETCH(int, parts);
    GanttChart chart;
    chart.setFirstDate(kMonday);
    chart.setLastDate(kMonday + 4);
    chart.setRulerDivision(division);
    chart.setDivisionWidth(division == 1 && parts == 12 ? 120 : 60);
    chart.setDivisionParts(parts);
    const double end = chart.timeX(kMonday + 5, 0);
    // Asked for well past the end, as a ruler wider than the chart is painted.
    const QList<double> ticks = chart.rulerTicks(-100, end + 1000);
    QTEST(int(ticks.size()), "count");
    if (ticks.isEmpty())
        return;
    const double spacing = double(chart.DivisionWidth()) / parts;
    QCOMPARE(ticks.first(), spacing);
    QCOMPARE(ticks.last(), end - spacing);
    for (qsizetype i = 1; i < ticks.size(); ++i)
        QVERIFY(ticks.at(i) > ticks.at(i - 1));
    // A stretch of the ruler gets the ticks within it.
    QCOMPARE(chart.rulerTicks(spacing + 1, 3 * spacing), QList<double>({2 * spacing, 3 * spacing}));
}

// A drag held at the right edge scrolls the time a step at each tick of the chart's timer, the bar
// staying under the mouse; the drop is where the bar was shown, beyond the first view.
void TestGanttChart::dragScrollsAtTheEdge() {
    ShownChart shown;
    EventLog log(shown.chart);
    auto *timer = shown.chart.findChild<QTimer *>(QStringLiteral("ganttAutoScroll"));
    QVERIFY(timer);
    QScrollBar *horizontal = shown.chart.timeArea()->horizontalScrollBar();
    const int firstViewEnd = shown.area()->width();
    const QPoint from = shown.insideBar(1, 1);
    const double pressedX = shown.chart.timeArea()->mapToScene(from).x();
    QTest::mousePress(shown.area(), Qt::LeftButton, {}, from);
    shown.move(from + QPoint(20, 0), {});
    QVERIFY(!timer->isActive()); // not near an edge
    const QPoint edge(shown.area()->width() - 5, from.y());
    shown.move(edge, {});
    QVERIFY(timer->isActive());
    const auto tick = [&] {
        QTimerEvent event(timer->timerId());
        QApplication::sendEvent(timer, &event);
    };
    // A steady pace: each tick the same step.
    const int before = horizontal->value();
    tick();
    const int step = horizontal->value() - before;
    QVERIFY(step > 0);
    for (int i = 0; i < 40; ++i) {
        const int value = horizontal->value();
        tick();
        QCOMPARE(horizontal->value() - value, step);
    }
    // The bar moved with the time under the still mouse, on the 15-minute ticks.
    const double mouseX = shown.chart.timeArea()->mapToScene(edge).x();
    const int moved = int(std::lround((mouseX - pressedX) / 15.0)) * 15;
    QCOMPARE(shown.chart.barRect(1, 1).left(), 480.0 + moved);
    QVERIFY(shown.chart.barRect(1, 1).left() > firstViewEnd);
    QCOMPARE(shown.chart.BarStartMinute(1, 1), 480); // not taken yet
    // Back from the edge the scrolling stops.
    shown.move(edge - QPoint(100, 0), {});
    QVERIFY(!timer->isActive());
    shown.move(edge, {});
    QVERIFY(timer->isActive());
    QTest::mouseRelease(shown.area(), Qt::LeftButton, {}, edge);
    QVERIFY(!timer->isActive());
    const qint64 start = kMonday * qint64(1440) + 480 + moved;
    const qint64 end = start + 150;
    QCOMPARE(shown.extent(1, 1), QStringLiteral("%1 %2 %3 %4")
                                     .arg(start / 1440)
                                     .arg(start % 1440)
                                     .arg(end / 1440)
                                     .arg(end % 1440));
    QVERIFY(log.events.contains(QStringLiteral("BarMouseUp 1 1")));
}

QTEST_MAIN(TestGanttChart)
#include "tst_ganttchart.moc"
