// How a list built on the list-and-query base takes 100,000 rows: the jobs of a shop of 100,000
// jobs listed by a window (ListQueryWindow) that reads them a slice at a time between events, on a
// SQLite file and on a PostgreSQL server. What counts for the user is that the window keeps
// answering, so besides the time until the last row is in, it reports the longest single step the
// event loop was held by (starting the list, one slice, a sort) and how many steps there were.
#include "BenchShop.h"
#include "FindSearch.h"
#include "ListQueryWindow.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

BenchShopCache g_shops;

class JobList : public ListQueryWindow {
public:
    JobList() : ListQueryWindow(setup()) {}

protected:
    void previewReport(const QString &, const QString &, const QString &) override {}

private:
    static ListQuerySetup setup() {
        ListQuerySetup s;
        s.windowName = QStringLiteral("frmJobList");
        s.headers = {QStringLiteral("Job #"), QStringLiteral("Cust. #"), QStringLiteral("PartNo"),
                     QStringLiteral("Date"), QStringLiteral("Quantity"), QStringLiteral("Shipped")};
        return s;
    }
};

// Every job, by number: no condition, so every row of the table comes.
FindQuery allJobs() {
    FindQuery query;
    query.table = QStringLiteral("Job");
    query.keyField = QStringLiteral("JobNo");
    query.shown = {QStringLiteral("JobNo"),     QStringLiteral("CustID"),   QStringLiteral("PartNo"),
                   QStringLiteral("JobDateIn"), QStringLiteral("Quantity"), QStringLiteral("Shipped")};
    query.criteria = Criteria({QStringLiteral("Job.JobNo")});
    query.orderBy = {QStringLiteral("JobNo")};
    return query;
}

// The longest and the number of the steps the event loop takes until the list has every row; the
// first step is `start`.
struct Steps {
    qint64 longestNs = 0;
    int count = 0;
};

template <typename Start> Steps runSteps(JobList &list, Start start) {
    Steps steps;
    QElapsedTimer step;
    step.start();
    start();
    steps.longestNs = step.nsecsElapsed();
    steps.count = 1;
    while (list.isLoading()) {
        step.restart();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        steps.longestNs = std::max(steps.longestNs, step.nsecsElapsed());
        ++steps.count;
    }
    return steps;
}

ShopFolder *openShop(benchmark::State &state, Engine engine) {
    ShopSize size;
    size.jobs = 100000;
    size.operationsPerJob = 1; // the list reads jobs alone; routings only cost generating time
    return g_shops.open(state, engine, size);
}

void report(benchmark::State &state, qint64 longestNs, int steps, int rows) {
    state.counters["rows"] = rows;
    state.counters["steps"] = steps;
    state.counters["longest_step_ms"] = double(longestNs) / 1e6;
}

// Listing every job, until the last row is in.
void LoadAllJobs(benchmark::State &state, Engine engine) {
    if (!openShop(state, engine))
        return;
    qint64 longest = 0;
    int steps = 0;
    int rows = 0;
    for (auto _ : state) {
        JobList list;
        list.show();
        const Steps run = runSteps(list, [&] {
            if (!list.startUp(allJobs()))
                state.SkipWithError("the list did not start");
        });
        longest = std::max(longest, run.longestNs);
        steps = run.count;
        rows = list.model()->rowCount();
    }
    report(state, longest, steps, rows);
}

// A click on the part number's heading: every job again, in part-number order.
void SortByColumn(benchmark::State &state, Engine engine) {
    if (!openShop(state, engine))
        return;
    JobList list;
    list.show();
    if (!list.startUp(allJobs())) {
        state.SkipWithError("the list did not start");
        return;
    }
    while (list.isLoading())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    qint64 longest = 0;
    int steps = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        const Steps run = runSteps(list, [&] { list.view()->horizontalHeader()->setSortIndicator(2, order); });
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        longest = std::max(longest, run.longestNs);
        steps = run.count;
    }
    report(state, longest, steps, list.model()->rowCount());
}

} // namespace

BENCHMARK_CAPTURE(LoadAllJobs, rows:100k/sqlite, Engine::SQLite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SortByColumn, rows:100k/sqlite, Engine::SQLite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LoadAllJobs, rows:100k/postgresql, Engine::PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SortByColumn, rows:100k/postgresql, Engine::PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char *argv[]) {
    // The list is a window; no screen is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_shops.close();
    StopBenchServer();
    return 0;
}
