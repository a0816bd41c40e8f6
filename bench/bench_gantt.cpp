// How fast the schedule windows' gantt chart is as a planner waits on it, drawn offscreen: 200 rows
// of 10 bars each over 200 days, every bar with a colour, a tag and a text, as the windows load a
// large schedule.
//
// - BuildAndFirstPaint: the rows and bars added to an empty chart shown at 1280 x 800 (days at 60
//   pixels, the windows' "100%" and "Days"), then its first paint. Goal: under 100 ms.
// - RepaintAllInView: the whole chart repainted with all 2,000 bars in view (weeks at 20 pixels,
//   "33%" and "Weeks", the chart as tall as its rows). Goal: under 100 ms.
// - DragStep: one step of the mouse while a bar is dragged (hours at 60 pixels), up to the chart
//   painted again. Goal: under 16 ms, a frame.
//
// The three run by turns in rounds; after the table each one's median of its rounds is printed
// over its goal. No database is involved: the chart holds what the windows give it.
#include "BenchShop.h"
#include "GanttChart.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QScrollBar>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 200;
constexpr int kBarsPerRow = 10;
constexpr int kDays = 200;
constexpr int kFirstDay = 2460738; // 2025-03-03
constexpr double kBuildGoalMs = 100;
constexpr double kRepaintGoalMs = 100;
constexpr double kDragGoalMs = 16;

// The chart's period and scale as the windows set them: days at 100 %, or weeks at 33 %, or hours.
void setScale(GanttChart &chart, int division, int width, int parts) {
    chart.setFirstDate(kFirstDay);
    chart.setLastDate(kFirstDay + kDays - 1);
    chart.setRulerDivision(division);
    chart.setDivisionWidth(width);
    chart.setDivisionParts(parts);
}

// The schedule: each row's bars one to three days long, spread over the period.
void fill(GanttChart &chart) {
    for (int row = 1; row <= kRows; ++row) {
        chart.AddRow(QStringLiteral("Operation %1;%2.50").arg(row).arg(row % 40));
        for (int bar = 1; bar <= kBarsPerRow; ++bar) {
            const int start = kFirstDay + (row * 3 + bar * 19) % (kDays - 4);
            const int added = chart.AddBar(row, 480, 960, start, start + bar % 3);
            chart.setBarColor(row, added, bar % 4 == 0 ? QColor(0, 255, 0) : QColor(255, 0, 0));
            chart.setBarTag(row, added, QString::number(row * 100 + bar));
            chart.setBarText(row, added, QStringLiteral("Entry %1").arg(bar));
        }
    }
}

std::unique_ptr<GanttChart> shownChart(int width, int height) {
    auto chart = std::make_unique<GanttChart>();
    chart->AddListColumn(QStringLiteral("Est. Hours"), 20);
    chart->resize(width, height);
    chart->show();
    QApplication::processEvents();
    return chart;
}

// Everything posted (the scene's changes, layouts) handled, and every part painted now.
void paintNow(GanttChart &chart) {
    QApplication::processEvents();
    chart.repaint();
}

void BuildAndFirstPaint(benchmark::State &state) {
    const std::unique_ptr<GanttChart> chart = shownChart(1280, 800);
    setScale(*chart, 1, 60, 4);
    int bars = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chart->Clear();
        paintNow(*chart);
        state.ResumeTiming();
        fill(*chart);
        paintNow(*chart);
        state.PauseTiming();
        bars = 0;
        for (int row = 1; row <= chart->RowCount(); ++row)
            bars += chart->BarCount(row);
        state.ResumeTiming();
    }
    if (bars != kRows * kBarsPerRow)
        state.SkipWithError("the chart did not hold every bar");
    state.counters["bars"] = bars;
}

void RepaintAllInView(benchmark::State &state) {
    const std::unique_ptr<GanttChart> chart = shownChart(1280, 800);
    setScale(*chart, 2, 20, 1);
    fill(*chart);
    // As tall as its rows and the ruler, so that nothing is scrolled away.
    const QGraphicsView *area = chart->timeArea();
    const int frame = chart->height() - area->viewport()->height();
    chart->resize(1280, kRows * chart->rowHeight() + frame);
    paintNow(*chart);
    if (area->verticalScrollBar()->maximum() > 0 ||
        chart->timeX(kFirstDay + kDays, 0) > area->viewport()->width()) {
        state.SkipWithError("not every bar is in view");
        return;
    }
    for (auto _ : state)
        chart->repaint();
    state.counters["bars"] = kRows * kBarsPerRow;
    state.counters["height"] = chart->height();
}

void DragStep(benchmark::State &state) {
    const std::unique_ptr<GanttChart> chart = shownChart(1280, 800);
    setScale(*chart, 0, 60, 4);
    fill(*chart);
    // The first bar in view, pressed in its middle and dragged past the start of a drag.
    int row = 1, bar = 0;
    for (int b = 1; b <= chart->BarCount(row); ++b)
        if (bar == 0 || chart->BarStartDay(row, b) < chart->BarStartDay(row, bar))
            bar = b;
    chart->GoToDate(chart->BarStartDay(row, bar), 0);
    paintNow(*chart);
    QWidget *viewport = chart->timeArea()->viewport();
    const QRectF rect = chart->barRect(row, bar);
    const QPoint from = chart->timeArea()->mapFromScene(rect.center());
    const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                 Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(10, 0), Qt::NoButton, Qt::LeftButton);
    paintNow(*chart);
    const double before = chart->barRect(row, bar).left();
    PaintCounter counter;
    viewport->installEventFilter(&counter);
    int step = 0;
    for (auto _ : state) {
        // A tick (15 minutes, 15 pixels) and back, so that every step moves the bar.
        ++step;
        send(QEvent::MouseMove, from + QPoint(step % 2 == 0 ? 10 : 25, 0), Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    viewport->removeEventFilter(&counter);
    // Each step is painted within it, or the figure would leave the paint out.
    state.counters["paints_per_step"] = step > 0 ? double(counter.paints) / step : 0;
    send(QEvent::MouseMove, from + QPoint(25, 0), Qt::NoButton, Qt::LeftButton);
    const bool followed = chart->barRect(row, bar).left() == before + 15;
    send(QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
    if (!followed)
        state.SkipWithError("the bar did not follow the mouse");
}

} // namespace

int main(int argc, char *argv[]) {
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    const int rounds = InitializeBenchmarksInRounds(argc, argv);
    if (rounds == 0)
        return 1;
    const std::string build = "BuildAndFirstPaint/bars:2000";
    const std::string repaint = "RepaintAllInView/bars:2000/weeks:20";
    const std::string drag = "DragStep/hours:60";
    std::vector<NamedBenchmark> benchmarks;
    benchmarks.emplace_back(build, BuildAndFirstPaint);
    benchmarks.emplace_back(repaint, RepaintAllInView);
    benchmarks.emplace_back(drag, DragStep);
    RegisterByTurns(benchmarks, rounds, benchmark::kMillisecond);
    RoundsGoalReporter reporter(
        {
            {build, "200 rows of 10 bars added and first painted at 1280 x 800", kBuildGoalMs},
            {repaint, "the chart repainted with all 2,000 bars in view, weeks at 20 pixels", kRepaintGoalMs},
            {drag, "one step of a drag, painted", kDragGoalMs},
        },
        {});
    BenchShopCache shops;
    return RunBenchmarks(&reporter, shops);
}
