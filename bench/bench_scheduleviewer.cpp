// How long the schedule viewer takes over a busy date window, as a planner waits on it: 500
// planned jobs of 10 operations with one schedule entry each (5,000 entries) over the shop's
// departments, on a SQLite file and on a PostgreSQL server. The viewer is shown offscreen at
// 1280 x 900 on the window of the planned jobs' dates.
//
// - DepartmentOnly: "Department Only" chosen, a fresh load of every department's bars (each page
//   reads its departments and their entries) and the first paint. Goal: under 300 ms.
// - JobsAndOperations: "Jobs and Operations" chosen, a fresh first page (11 jobs with their
//   operations and entries) and its paint. Goal: under 100 ms.
//
// The two run by turns in rounds on one shop (the engines one after the other); after the table
// each one's median of its rounds is printed over its goal, and the server's over the file's.
#include "BenchShop.h"
#include "DateEdit.h"
#include "GanttChart.h"
#include "Globals.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "StoredDate.h"
#include "frmScheduleView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kDepartmentGoalMs = 300;
constexpr double kFirstPageGoalMs = 100;
constexpr int kJobs = 500;

ShopSize viewerShop() {
    ShopSize size;
    size.jobs = 1000;
    size.estimates = 500;
    size.scheduledJobs = kJobs;
    size.scheduledOperations = 10;
    size.scheduledEntries = 1;
    return size;
}

BenchShopCache g_shops;

// The viewer on the planned jobs' dates.
struct ShownViewer {
    frmScheduleView *window = nullptr;

    ShownViewer() {
        window = new frmScheduleView;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1280, 900);
        window->show();
        QApplication::processEvents();
        QSqlQuery q(MainDatabase());
        q.exec(QStringLiteral("SELECT MIN(JobDateIn), MAX(JobDueDate) FROM Job WHERE PONo = 'SCHED-1'"));
        const bool found = q.next();
        const QDate first = found ? ReadStoredDate(q.value(0)) : QDate();
        const QDate last = found ? ReadStoredDate(q.value(1)) : QDate();
        auto *start = window->findChild<DateEdit *>(QStringLiteral("txtStartDate"));
        auto *end = window->findChild<DateEdit *>(QStringLiteral("txtEndDate"));
        start->setMaximumDate(QDate());
        end->setMinimumDate(QDate());
        start->setDate(first);
        end->setDate(last);
        window->cmdEndDateGo_Click();
        window->cmdStartDateGo_Click();
    }
    ~ShownViewer() { delete window; }

    int choose(const QString &option) {
        window->findChild<QRadioButton *>(option)->click();
        window->repaint();
        return window->chart()->RowCount();
    }
};

void Load(benchmark::State &state, Engine engine, const QString &option, int expectedBars) {
    if (!g_shops.open(state, engine, viewerShop()))
        return;
    ShownViewer shown;
    const QString other = option == u"optNormal" ? QStringLiteral("optDeptOnly") : QStringLiteral("optNormal");
    for (auto _ : state) {
        state.PauseTiming();
        shown.choose(other);
        state.ResumeTiming();
        if (shown.choose(option) == 0) {
            state.SkipWithError("the viewer showed no rows");
            break;
        }
    }
    const GanttChart *chart = shown.window->chart();
    int bars = 0;
    for (int row = 1; row <= chart->RowCount(); ++row)
        bars += chart->BarCount(row);
    if (expectedBars > 0 && bars < expectedBars)
        state.SkipWithError("the chart did not hold every entry");
    state.counters["rows"] = chart->RowCount();
    state.counters["bars"] = bars;
}

} // namespace

int main(int argc, char *argv[]) {
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    return RunEngineBenchmarks(
        argc, argv,
        {{"DepartmentOnly/entries:5000", "a fresh \"Department Only\" load of 5,000 entries with its first paint",
          kDepartmentGoalMs, "DepartmentOnly, the server over the file",
          [](benchmark::State &state, Engine e) { Load(state, e, QStringLiteral("optDeptOnly"), kJobs * 10); }},
         {"JobsAndOperations/jobs:500", "a fresh \"Jobs and Operations\" first page", kFirstPageGoalMs,
          "JobsAndOperations, the server over the file",
          [](benchmark::State &state, Engine e) { Load(state, e, QStringLiteral("optNormal"), 0); }}},
        g_shops);
}
