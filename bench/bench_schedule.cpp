// How long the schedule window takes with a large planned order, as a planner waits on it: a
// customer order of 20 jobs of 10 operations with 10 schedule entries each (2,000 bars), on a
// SQLite file and on a PostgreSQL server. The window is shown offscreen at 1280 x 900.
//
// - LoadOrder: the order chosen in the purchase-order list, from the reads to the chart filled
//   (heading rows, operation rows, blackout bars, entries) and the window painted. Goal: under
//   200 ms.
// - SaveOrder: the order's chart saved as it stands: the bounds check, each job's state read again
//   inside the write transaction, the 2,000 old rows deleted and 2,000 new ones written, committed.
//   The view is read again outside the timing, so that every save starts from fresh IDs. Goal:
//   under 100 ms.
//
// The two run by turns in rounds on one shop (the engines one after the other); after the table
// each one's median of its rounds is printed over its goal, and the server's over the file's.
#include "BenchShop.h"
#include "CurrentUser.h"
#include "GanttChart.h"
#include "Globals.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "frmSchedule.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kLoadGoalMs = 200;
constexpr double kSaveGoalMs = 100;
constexpr int kJobs = 20;

// A small shop around the planned order: it is the order that is timed.
ShopSize scheduleShop() {
    ShopSize size;
    size.jobs = 1000;
    size.estimates = 500;
    size.scheduledJobs = kJobs;
    size.scheduledOperations = 10;
    size.scheduledEntries = 10;
    return size;
}

BenchShopCache g_shops;

ShopFolder *openShop(benchmark::State &state, Engine engine) {
    return g_shops.open(state, engine, scheduleShop());
}

// The window on the order's customer, the purchase-order view chosen but no order yet.
struct ShownWindow {
    frmSchedule window;
    QComboBox *customers = nullptr;
    QComboBox *orders = nullptr;

    ShownWindow() {
        window.resize(1280, 900);
        window.show();
        QApplication::processEvents();
        customers = window.findChild<QComboBox *>(QStringLiteral("dbcCustomer"));
        orders = window.findChild<QComboBox *>(QStringLiteral("dbcJobPO"));
        customers->setCurrentIndex(customers->findData(g_shops.figures().scheduledCustomer));
        window.findChild<QRadioButton *>(QStringLiteral("optJobPO"))->click();
        QApplication::processEvents();
    }

    // Chooses the order (after no order, so that it loads), and paints.
    bool chooseOrder() {
        orders->setCurrentIndex(-1);
        orders->setCurrentIndex(orders->findText(QStringLiteral("SCHED-1")));
        QApplication::processEvents();
        window.repaint();
        return window.chart()->RowCount() > 0;
    }

    static std::unique_ptr<ShownWindow> open(benchmark::State &state, Engine engine) {
        if (!openShop(state, engine))
            return nullptr;
        auto shown = std::make_unique<ShownWindow>();
        if (shown->orders->findText(QStringLiteral("SCHED-1")) >= 0)
            return shown;
        state.SkipWithError("the planned order is not in the purchase-order list");
        return nullptr;
    }
};

int entryBars(const GanttChart &chart) {
    int bars = 0;
    for (int row = 1; row <= chart.RowCount(); ++row)
        for (int bar = 1; bar <= chart.BarCount(row); ++bar)
            bars += chart.BarStyle(row, bar) == 0;
    return bars;
}

void LoadOrder(benchmark::State &state, Engine engine) {
    const std::unique_ptr<ShownWindow> shown = ShownWindow::open(state, engine);
    if (!shown)
        return;
    for (auto _ : state) {
        if (!shown->chooseOrder()) {
            state.SkipWithError("the order showed no rows");
            break;
        }
    }
    const int bars = entryBars(*shown->window.chart());
    if (bars != kJobs * 100)
        state.SkipWithError("the chart did not hold every entry");
    state.counters["rows"] = shown->window.chart()->RowCount();
    state.counters["bars"] = bars;
}

void SaveOrder(benchmark::State &state, Engine engine) {
    const std::unique_ptr<ShownWindow> shown = ShownWindow::open(state, engine);
    if (!shown)
        return;
    const QSqlDatabase db = MainDatabase();
    for (auto _ : state) {
        state.PauseTiming();
        const bool loaded = shown->chooseOrder();
        state.ResumeTiming();
        if (!loaded || !shown->window.saveSchedule()) {
            state.SkipWithError("the order was not saved");
            break;
        }
    }
    QSqlQuery count(db);
    count.exec(QStringLiteral("SELECT COUNT(*) FROM JobOperSchedule"));
    const double rows = count.next() ? count.value(0).toDouble() : 0;
    if (rows != kJobs * 100)
        state.SkipWithError("a save did not leave one row per bar");
    state.counters["entries"] = rows;
}

} // namespace

int main(int argc, char *argv[]) {
    // The window needs no screen.
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    return RunEngineBenchmarks(
        argc, argv,
        {{"LoadOrder/bars:2000", "an order of 20 jobs x 10 operations x 10 entries loaded and painted", kLoadGoalMs,
          "LoadOrder, the server over the file", LoadOrder},
         {"SaveOrder/bars:2000", "the same order's 2,000 entries saved in one transaction", kSaveGoalMs,
          "SaveOrder, the server over the file", SaveOrder}},
        g_shops);
}
