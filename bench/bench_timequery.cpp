// How long the time-record query takes as a user waits on it: about 10,000 time records (eleven days
// of start dates across every employee), from Generate (the criteria built, the builder's test that
// the query finds a record) to the results window's grid filled and painted, offscreen, on a SQLite
// file and on a PostgreSQL server. The goal is 500 ms. The shop is a hundred thousand time records
// over 109 days, and ten times its history (ten times the jobs over ten times the days: about a
// million over three years); eleven days of the same work are the same list in both, so the query
// should not grow with the history (goal: the large shop within 1.5x of the small).
//
// - TimeQueryGenerate: as above, with the start-date index of the time records.
// - TimeQueryUnindexed (SQLite only): the same list read without that index (the time records read
//   NOT INDEXED), to show what the index is worth: the ratio over the indexed run.
//
// The benchmarks run by turns in rounds on one shop; after the table each one's median is printed
// over the goal.
#include "BenchShop.h"
#include "Globals.h"
#include "QueryWindows.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Statements.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>

#include <cstdio>
#include <optional>

namespace {

constexpr double kGoalMs = 500;

// 500 jobs of 10 operations with 200 time records each on average over 109 days, and that history
// times over (ten times: 5,000 jobs over three years, about a million time records).
ShopSize shopOf(int times) {
    ShopSize size;
    size.jobs = 500;
    size.operationsPerJob = 10;
    size.timeRecordsPerJob = 200;
    size.days = 3 * 365 / 10;
    ShopSize larger = size.times(times);
    larger.days = size.days * times;
    return larger;
}

BenchShopCache g_shops;
QDate g_from;
QDate g_to;
qint64 g_expected = 0;

ShopFolder *openShop(benchmark::State &state, Engine engine, int times) {
    const ShopSize size = shopOf(times);
    return g_shops.open(state, engine, size, [&size](ShopFolder &shop, QString *error) {
        if (shop.engine() == Engine::PostgreSQL && !RunStatement(shop.db(), QStringLiteral("ANALYZE"), {}, error))
            return false;
        // Eleven days in the middle of the shop's history: about a hundredth of its time records.
        g_from = size.firstDay.addDays(size.days / 2);
        g_to = g_from.addDays(10);
        QSqlQuery count(shop.db());
        if (!RunStatement(count, shop.db(),
                          QStringLiteral("SELECT COUNT(*), (SELECT COUNT(*) FROM TimeLog) FROM TimeLog "
                                         "WHERE StartDate >= ? AND StartDate < ?"),
                          {g_from.toString(Qt::ISODate), g_to.addDays(1).toString(Qt::ISODate)}, error) ||
            !count.next())
            return false;
        g_expected = count.value(0).toLongLong();
        fprintf(stderr, "time records %s to %s: %lld of %lld\n", qPrintable(g_from.toString(Qt::ISODate)),
                qPrintable(g_to.toString(Qt::ISODate)), g_expected, count.value(1).toLongLong());
        return true;
    });
}

QList<QueryEntry> dateRange() {
    QList<QueryEntry> entries(TimeQuery().rows.size());
    entries[2].use = true;
    entries[2].firstDate = g_from;
    entries[2].range = true;
    entries[2].secondDate = g_to;
    return entries;
}

void TimeQueryGenerate(benchmark::State &state, Engine engine, int times, bool indexed) {
    if (!openShop(state, engine, times))
        return;
    frmTimeQresults results;
    results.resize(1200, 700);
    results.show();
    QApplication::processEvents();
    qint64 rows = 0;
    for (auto _ : state) {
        const QueryBuild build = BuildQuery(TimeQuery(), dateRange());
        QueryStatement statement = build.statement;
        if (!indexed)
            statement.sql.replace(QStringLiteral("FROM TimeLog JOIN"), QStringLiteral("FROM TimeLog NOT INDEXED JOIN"));
        QString error;
        const std::optional<bool> found = QueryFindsRows(MainDatabase(), statement, &error);
        if (!found || !*found || !results.startUp(statement, build.formula)) {
            state.SkipWithError(error.isEmpty() ? "the results did not show" : qPrintable(error));
            break;
        }
        QApplication::processEvents();
        rows = results.model()->rowCount();
    }
    if (rows != g_expected)
        state.SkipWithError("the list does not hold the records of the days");
    state.counters["rows"] = double(rows);
}

} // namespace

int main(int argc, char *argv[]) {
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    EngineBenchmark indexed{"TimeQueryGenerate", "Generate of eleven days of time records, listed", kGoalMs,
                            "time query, the server over the file", {}};
    indexed.runAt = [](benchmark::State &state, Engine e, int times) { TimeQueryGenerate(state, e, times, true); };
    EngineBenchmark unindexed{"TimeQueryUnindexed", "the same without the start-date index", kGoalMs, {}, {}};
    unindexed.runAt = [](benchmark::State &state, Engine e, int times) { TimeQueryGenerate(state, e, times, false); };
    unindexed.sqliteOnly = true;
    std::vector<RatioReporter::Ratio> withoutIndex;
    for (const int times : {1, 10})
        withoutIndex.push_back({SizedBenchmarkName("TimeQueryUnindexed", times, "sqlite"),
                                SizedBenchmarkName("TimeQueryGenerate", times, "sqlite"),
                                "time query, without the start-date index over with it, " + std::to_string(times) +
                                    "x shop",
                                0, false});
    return RunEngineBenchmarks(argc, argv, {indexed, unindexed}, g_shops, withoutIndex, {{1, 10}, 1.5});
}
