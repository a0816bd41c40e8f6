// How long the purchase-order query takes as a user waits on it: about 10,000 order lines (a range of
// order numbers) of a hundred thousand, and of a million in a shop ten times as large
// (ShopSize::times(10)), on a SQLite file and on a PostgreSQL server, offscreen. The goal of each is
// 500 ms; the same lines in the large shop within 1.5x of the small.
//
// - POQueryGenerate: from Generate (the criteria built, the builder's test that the query finds a
//   line) to the results window's grid filled and painted.
// - POQueryShownFirstPage: "Report Shown" over those lines: the formula of the listed lines' keys
//   (one term a line, which the report's translation makes one IN list), the order report run on
//   it and its first page drawn. The dialog that shows the preview is not timed.
//
// Before timing, each shop checks that the formula selects exactly the listed lines and that its
// translation holds one IN list of all their keys. The benchmarks run by turns in rounds on one
// shop; after the table each one's median is printed over the goal.
#include "BenchShop.h"
#include "QueryResultsBench.h"
#include "Globals.h"
#include "QueryWindows.h"
#include "ReportEngine.h"
#include "SelectionFormula.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Statements.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QSqlQuery>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kGoalMs = 500;
constexpr qint64 kWantedLines = 10'000;

ShopSize shopOf(int times) {
    ShopSize size;
    size.jobs = 1000;
    size.purchaseOrderLines = 100'000;
    return size.times(times);
}

BenchShopCache g_shops;
qint64 g_firstOrder = 0;
qint64 g_lastOrder = 0;
qint64 g_expected = 0;

QList<QueryEntry> orderRange() {
    QList<QueryEntry> entries(PurchaseOrderQuery().rows.size());
    entries[0].use = true;
    entries[0].first = QString::number(g_firstOrder);
    entries[0].range = true;
    entries[0].second = QString::number(g_lastOrder);
    return entries;
}

// The formula "Report Shown" prints the listed lines with.
QString shownFormula(const frmPOQresults &results) {
    QList<int> rows;
    for (int row = 0; row < results.model()->rowCount(); ++row)
        rows << row;
    return results.rowsFormula(rows);
}

// The orders from the middle of the shop's numbers on, as many as hold about 10,000 lines.
bool pickOrders(ShopFolder &shop, QString *error) {
    if (shop.engine() == Engine::PostgreSQL && !RunStatement(shop.db(), QStringLiteral("ANALYZE"), {}, error))
        return false;
    QSqlQuery orders(shop.db());
    if (!RunStatement(orders, shop.db(),
                      QStringLiteral("SELECT PONumber, COUNT(*) FROM POItem GROUP BY PONumber ORDER BY PONumber"), {},
                      error))
        return false;
    QList<std::pair<qint64, qint64>> counts;
    qint64 all = 0;
    while (orders.next()) {
        counts.append({orders.value(0).toLongLong(), orders.value(1).toLongLong()});
        all += counts.last().second;
    }
    if (counts.isEmpty()) {
        SetError(error, QStringLiteral("the shop has no order lines"));
        return false;
    }
    g_expected = 0;
    g_firstOrder = counts[counts.size() / 2].first;
    for (qsizetype i = counts.size() / 2; i < counts.size() && g_expected < kWantedLines; ++i) {
        g_lastOrder = counts[i].first;
        g_expected += counts[i].second;
    }
    fprintf(stderr, "orders %lld to %lld: %lld of %lld lines\n", g_firstOrder, g_lastOrder, g_expected, all);
    return true;
}

// Whether the list holds the lines of the orders and its formula prints exactly them, by one IN list.
bool checkFormula(const frmPOQresults &results, QString *error) {
    if (results.model()->rowCount() != g_expected) {
        SetError(error, QStringLiteral("the list does not hold the lines of the orders"));
        return false;
    }
    const auto translated = TranslateFormula(shownFormula(results), {QStringLiteral("POItem.ItemKey")});
    const auto *condition = std::get_if<SqlCondition>(&translated);
    if (!condition || condition->values.size() != g_expected ||
        condition->clause.count(QStringLiteral(" IN "), Qt::CaseInsensitive) != 1) {
        SetError(error, QStringLiteral("the formula of the lines is not one IN list of their keys"));
        return false;
    }
    QSqlQuery count(MainDatabase());
    if (!RunStatement(count, MainDatabase(),
                      QStringLiteral("SELECT COUNT(*), MIN(PONumber), MAX(PONumber) FROM POItem WHERE ") +
                          condition->clause,
                      condition->values, error) ||
        !count.next())
        return false;
    if (count.value(0).toLongLong() != g_expected || count.value(1).toLongLong() != g_firstOrder ||
        count.value(2).toLongLong() != g_lastOrder) {
        SetError(error, QStringLiteral("the formula selects other lines than those listed"));
        return false;
    }
    return true;
}

ShopFolder *openShop(benchmark::State &state, Engine engine, int times) {
    ShopFolder *shop = g_shops.open(state, engine, shopOf(times), &pickOrders);
    if (shop && !shop->installReport(QStringLiteral("PO.rpt"))) {
        state.SkipWithError("cannot copy the order report into the program folder");
        return nullptr;
    }
    return shop;
}

bool generate(frmPOQresults &results, QString *error) {
    const QueryBuild build = BuildQuery(PurchaseOrderQuery(), orderRange());
    if (build.outcome != QueryBuild::Outcome::Built) {
        SetError(error, build.error.isEmpty() ? QStringLiteral("no criteria") : build.error);
        return false;
    }
    const std::optional<bool> found = QueryFindsRows(MainDatabase(), build.statement, error);
    if (!found || !*found || !results.startUp(build.statement, build.formula)) {
        if (error->isEmpty())
            SetError(error, QStringLiteral("the results did not show"));
        return false;
    }
    QApplication::processEvents();
    return true;
}

void POQueryGenerate(benchmark::State &state, Engine engine, int times) {
    const auto open = [times](benchmark::State &s, Engine e) { return openShop(s, e, times); };
    TimeResultsGenerate<frmPOQresults>(state, engine, open, generate, checkFormula);
}

void POQueryShownFirstPage(benchmark::State &state, Engine engine, int times) {
    const auto open = [times](benchmark::State &s, Engine e) { return openShop(s, e, times); };
    TimeResultsFirstPage<frmPOQresults>(state, engine, open, generate, checkFormula,
        shownFormula, QStringLiteral("PO.rpt"), "rows", double(g_expected));
}

} // namespace

int main(int argc, char *argv[]) {
    UseOffscreenPlatform();
    UseReportLocale();
    QApplication app(argc, argv);
    EngineBenchmark generate{"POQueryGenerate", "Generate of about 10,000 order lines, listed", kGoalMs,
                             "order-line query, the server over the file", {}};
    generate.runAt = POQueryGenerate;
    EngineBenchmark firstPage{"POQueryShownFirstPage", "Report Shown of those lines, first page", kGoalMs,
                              "first page of the shown lines, the server over the file", {}};
    firstPage.runAt = POQueryShownFirstPage;
    return RunEngineBenchmarks(argc, argv, {generate, firstPage}, g_shops, {}, {{1, 10}, 1.5});
}
