// How long the job schedule query takes as a user waits on it: the 2,000 jobs of one customer
// purchase order (each of 6 operations with an entry) among 7,000, on a SQLite file and on a
// PostgreSQL server, offscreen. The goal of each is 500 ms.
//
// - ScheduleQueryGenerate: from Generate (the criteria built) to the results window's grid filled
//   and painted; the list tests its own rows.
// - ScheduleQueryShownFirstPage: "Report Shown" over those jobs: the formula of the listed jobs'
//   numbers (one term a job, which the report's translation makes one IN list), the Job Schedule
//   report run on it and its first page drawn. The dialog that shows the preview is not timed.
//
// Before timing, each shop checks that the formula's translation is one IN list of the 2,000 job
// numbers. The benchmarks run by turns in rounds on one shop; after the table each one's median is
// printed over the goal.
#include "BenchShop.h"
#include "QueryResultsBench.h"
#include "Globals.h"
#include "ReportEngine.h"
#include "ScheduleQueryWindows.h"
#include "SelectionFormula.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Statements.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kGoalMs = 500;
constexpr int kListedJobs = 2000;

ShopSize shopSize() {
    ShopSize size;
    size.jobs = 5000;
    size.estimates = 1000;
    size.scheduledJobs = kListedJobs;
    size.scheduledOperations = 6;
    size.scheduledEntries = 1;
    return size;
}

BenchShopCache g_shops;

// "P.O. #" SCHED-1: the planned order's jobs.
QList<QueryEntry> plannedOrder() {
    QList<QueryEntry> entries(ScheduleQuery().rows.size());
    entries[3].use = true;
    entries[3].first = QStringLiteral("SCHED-1");
    return entries;
}

QString shownFormula(const frmScheduleQResults &results) {
    QList<int> rows;
    for (int row = 0; row < results.model()->rowCount(); ++row)
        rows << row;
    return results.rowsFormula(rows);
}

bool analyse(ShopFolder &shop, QString *error) {
    return shop.engine() != Engine::PostgreSQL || RunStatement(shop.db(), QStringLiteral("ANALYZE"), {}, error);
}

ShopFolder *openShop(benchmark::State &state, Engine engine) {
    ShopFolder *shop = g_shops.open(state, engine, shopSize(), &analyse);
    if (shop && !shop->installReport(QStringLiteral("Job_Schedule.rpt"))) {
        state.SkipWithError("cannot copy the schedule report into the program folder");
        return nullptr;
    }
    return shop;
}

bool generate(frmScheduleQResults &results, QString *error) {
    const QueryBuild build = BuildQuery(ScheduleQuery(), plannedOrder());
    if (build.outcome != QueryBuild::Outcome::Built) {
        SetError(error, build.error.isEmpty() ? QStringLiteral("no criteria") : build.error);
        return false;
    }
    if (!results.startUp(build.statement, build.formula)) {
        SetError(error, QStringLiteral("the results did not show"));
        return false;
    }
    QApplication::processEvents();
    return true;
}

// Whether the list holds the order's jobs and its formula prints them by one IN list.
bool checkFormula(const frmScheduleQResults &results, QString *error) {
    if (results.model()->rowCount() != kListedJobs) {
        SetError(error, QStringLiteral("the list does not hold the planned order's jobs"));
        return false;
    }
    const auto translated = TranslateFormula(shownFormula(results), {QStringLiteral("Job.JobNo")});
    const auto *condition = std::get_if<SqlCondition>(&translated);
    if (!condition || condition->values.size() != kListedJobs ||
        condition->clause.count(QStringLiteral(" IN "), Qt::CaseInsensitive) != 1) {
        SetError(error, QStringLiteral("the formula of the jobs is not one IN list of their numbers"));
        return false;
    }
    return true;
}

void ScheduleQueryGenerate(benchmark::State &state, Engine engine) {
    TimeResultsGenerate<frmScheduleQResults>(state, engine, openShop, generate, checkFormula);
}

void ScheduleQueryShownFirstPage(benchmark::State &state, Engine engine) {
    TimeResultsFirstPage<frmScheduleQResults>(state, engine, openShop, generate, checkFormula,
        shownFormula, QStringLiteral("Job_Schedule.rpt"), "jobs", double(kListedJobs));
}

} // namespace

int main(int argc, char *argv[]) {
    UseOffscreenPlatform();
    UseReportLocale();
    QApplication app(argc, argv);
    return RunEngineBenchmarks(argc, argv,
                               {{"ScheduleQueryGenerate", "Generate of the 2,000 jobs of an order, listed", kGoalMs,
                                 "schedule query, the server over the file", ScheduleQueryGenerate},
                                {"ScheduleQueryShownFirstPage", "Report Shown of those jobs, first page", kGoalMs,
                                 "first page of the shown jobs, the server over the file", ScheduleQueryShownFirstPage}},
                               g_shops);
}
