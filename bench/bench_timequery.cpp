// How long the time-record query takes as a user waits on it: about 10,000 of a million time
// records (eleven days of start dates across every employee), from Generate (the criteria built, the
// builder's test that the query finds a record) to the results window's grid filled and painted,
// offscreen, on a SQLite file and on a PostgreSQL server. The goal is 500 ms.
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

// 5,000 jobs of 10 operations with 200 time records each on average: about a million time records.
ShopSize largeShop() {
    ShopSize size;
    size.jobs = 5000;
    size.operationsPerJob = 10;
    size.timeRecordsPerJob = 200;
    return size;
}

BenchShopCache g_shops;
QDate g_from;
QDate g_to;
qint64 g_expected = 0;

ShopFolder *openShop(benchmark::State &state, Engine engine) {
    const ShopSize size = largeShop();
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

void TimeQueryGenerate(benchmark::State &state, Engine engine, bool indexed) {
    if (!openShop(state, engine))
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
    EngineBenchmark unindexed{"TimeQueryUnindexed", "the same without the start-date index", kGoalMs, {},
                              [](benchmark::State &state, Engine e) { TimeQueryGenerate(state, e, false); }};
    unindexed.sqliteOnly = true;
    return RunEngineBenchmarks(
        argc, argv,
        {{"TimeQueryGenerate", "Generate of eleven days of time records, listed", kGoalMs,
          "time query, the server over the file",
          [](benchmark::State &state, Engine e) { TimeQueryGenerate(state, e, true); }},
         unindexed},
        g_shops,
        {{"TimeQueryUnindexed/sqlite", "TimeQueryGenerate/sqlite",
          "time query, without the start-date index over with it", 0, false}});
}
