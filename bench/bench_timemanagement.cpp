// How long the Time Management window takes to load one employee's "Last Month" as a user sees it:
// the window shown (offscreen), the employee and the named range chosen in its controls, and
// "Click Here to Show Records" pressed, up to the grids filled and painted, on a SQLite file and on a
// PostgreSQL server. The goal is 20 ms. The load queries alone (LoadQueries) are timed beside it, so
// what the window adds to them shows. The shop is a hundred thousand time records over about four
// months, and ten times its history (ten times the jobs over ten times the days: about a million
// time records over three years); a month of the same work is the same list in both, so the
// window's load should not grow with the history (goal: the large shop within 1.5x of the small).
#include "BenchShop.h"
#include "Grid.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Statements.h"
#include "TimeRecordCriteria.h"
#include "frmTM.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kGoalMs = 20;

// 500 jobs of 10 operations with 210 time records each on average over 109 days, and that history
// times over (ten times: 5,000 jobs over three years, about a million time records).
ShopSize shopOf(int times) {
    ShopSize size;
    size.jobs = 500;
    size.operationsPerJob = 10;
    size.timeRecordsPerJob = 210;
    size.days = 3 * 365 / 10;
    ShopSize larger = size.times(times);
    larger.days = size.days * times;
    return larger;
}

BenchShopCache g_shops;
TimeRecordCriteria g_criteria;

// A day near the end of the shop's history, so that last month is a month of full work.
QDate shopToday(const ShopSize &size) {
    return size.firstDay.addDays(size.days - 20);
}

ShopFolder *openShop(benchmark::State &state, Engine engine, int times) {
    const ShopSize size = shopOf(times);
    return g_shops.open(state, engine, size, [&size](ShopFolder &shop, QString *error) {
        // The employee with the most time records last month: the longest list the window loads.
        g_criteria.days = NamedSpanDays(NamedSpan::LastMonth, shopToday(size));
        g_criteria.type = TimeRecordType::All;
        QSqlQuery busiest(shop.db());
        if (!RunStatement(
                busiest,
                QStringLiteral("SELECT EmpID, COUNT(*) FROM TimeLog WHERE StartDate >= ? AND StartDate < ? "
                               "GROUP BY EmpID ORDER BY COUNT(*) DESC, EmpID LIMIT 1"),
                {g_criteria.days.first.toString(Qt::ISODate),
                 g_criteria.days.last.addDays(1).toString(Qt::ISODate)},
                error))
            return false;
        if (!busiest.next()) {
            *error = QStringLiteral("no time records last month");
            return false;
        }
        g_criteria.empID = busiest.value(0).toLongLong();
        fprintf(stderr, "employee %lld, %s to %s\n", g_criteria.empID,
                qPrintable(g_criteria.days.first.toString(Qt::ISODate)),
                qPrintable(g_criteria.days.last.toString(Qt::ISODate)));
        return true;
    });
}

// Runs a load query and reads every column of every row; the number of rows.
qint64 loadAll(const QSqlDatabase &db, const TimeRecordQuery &text, QString *error) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!RunStatement(query, text.sql, text.values, error))
        return -1;
    const int columns = query.record().count();
    qint64 rows = 0;
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(query.value(c));
        ++rows;
    }
    return rows;
}

template <typename T> T *control(const QWidget *window, const char *name) {
    return window->findChild<T *>(QLatin1String(name));
}

// The window's whole load: the press of the show button with the employee and "Last Month" chosen,
// and the paints that follow it.
void LoadLastMonth(benchmark::State &state, Engine engine, int times) {
    ShopFolder *shop = openShop(state, engine, times);
    if (!shop)
        return;
    const QDate today = shopToday(shopOf(times));
    frmTM window(nullptr, [today] { return today; });
    if (!window.startUp()) {
        state.SkipWithError("the window did not open");
        return;
    }
    window.show();
    QApplication::processEvents();
    auto *employee = control<QComboBox>(&window, "dbcEmpNum");
    auto *named = control<QRadioButton>(&window, "optDisplay_1");
    auto *span = control<QComboBox>(&window, "cboCanned");
    auto *show = control<QPushButton>(&window, "chkShow");
    if (!employee || !named || !span || !show) {
        state.SkipWithError("the window has not got its controls");
        return;
    }
    employee->setCurrentIndex(employee->findData(g_criteria.empID));
    named->click();
    span->setCurrentIndex(span->findText(QStringLiteral("Last Month")));
    QApplication::processEvents();
    qint64 records = 0;
    qint64 periods = 0;
    for (auto _ : state) {
        show->click();
        QApplication::processEvents();
        state.PauseTiming();
        records = window.findChild<Grid *>(QStringLiteral("sprMain"))->rowCount();
        periods = window.findChild<Grid *>(QStringLiteral("sprMain2"))->rowCount();
        // Unpressed, the window shows nothing again, ready for the next load.
        if (show->isChecked())
            show->click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (records == 0)
        state.SkipWithError("the window loaded no time records");
    state.counters["time_records"] = double(records);
    state.counters["sign_ins"] = double(periods);
    state.counters["shop_time_records"] = double(g_shops.figures().timeRecords);
}

void LoadQueries(benchmark::State &state, Engine engine, int times) {
    ShopFolder *shop = openShop(state, engine, times);
    if (!shop)
        return;
    const QSqlDatabase db = shop->db();
    qint64 records = 0;
    qint64 periods = 0;
    for (auto _ : state) {
        QString error;
        records = loadAll(db, TimeLogLoadQuery(g_criteria), &error);
        periods = records < 0 ? -1 : loadAll(db, SignInLoadQuery(g_criteria), &error);
        if (records < 0 || periods < 0) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    state.counters["time_records"] = double(records);
    state.counters["sign_ins"] = double(periods);
    state.counters["shop_time_records"] = double(g_shops.figures().timeRecords);
}

} // namespace

int main(int argc, char *argv[]) {
    // The window needs no screen.
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    EngineBenchmark load{"LoadLastMonth", "the window's load of one employee's last month", kGoalMs,
                         "the window's load, the server over the file", {}};
    load.runAt = LoadLastMonth;
    EngineBenchmark queries{"LoadQueries", "its two queries alone", 0, "the queries, the server over the file", {}};
    queries.runAt = LoadQueries;
    std::vector<RatioReporter::Ratio> overQueries;
    for (const int times : {1, 10})
        for (const auto &[engine, engineName] : kBenchEngines)
            overQueries.push_back({SizedBenchmarkName("LoadLastMonth", times, engineName),
                                   SizedBenchmarkName("LoadQueries", times, engineName),
                                   "window load over its queries, " + std::to_string(times) + "x shop, " + engineName,
                                   0, engine == Engine::SQLite});
    return RunEngineBenchmarks(argc, argv, {load, queries}, g_shops, overQueries, {{1, 10}, 1.5});
}
