// How long the schedule viewer takes over a busy date window, as a planner waits on it: a planned
// order of 2,000 jobs of 10 operations with one schedule entry each (20,000 entries) over the
// shop's departments, in a shop of 22,000 jobs and 140,000 job operations (1x) and in one of ten
// times its history (220,000 jobs, 1.2 million job operations, the same planned order: 10x), on a
// SQLite file and on a PostgreSQL server. The viewer is opened offscreen at 1280 x 900 as the
// program opens it, painted, and set to the planned jobs' dates.
//
// For each of the four views (JobsAndOperations, OperationsOnly, JobsOnly, DepartmentOnly): the
// view chosen, its first page read and shown (the chart appends the next one as long as every row
// fits, as on a screen) and the window painted. Beside it, <view>Raw: the statements that the choice
// ran (the pager keeps them), run again through QSqlQuery directly and every field of every row
// read. Goals, each printed as a ratio after the table: under 300 ms; within 3x of its statements
// raw; the 10x shop within 1.5x of the 1x shop.
//
// The benchmarks of one shop run by turns in rounds (the engines and the shops one after the
// other); the ratios are medians of the rounds. With TAVEX_BENCH_PLANS set, each <view>Raw first
// prints the plan of each of its statements (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on the server;
// TAVEX_BENCH_PLANS=analyse has the server run them and tell its time in each step).
#include "BenchShop.h"
#include "DateEdit.h"
#include "GanttChart.h"
#include "Globals.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Statements.h"
#include "StoredDate.h"
#include "frmScheduleView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kFirstPageGoalMs = 300;
constexpr double kOverRawGoal = 3;
constexpr double kGrowthGoal = 1.5;

ShopSize viewerShop(int times) {
    ShopSize size;
    size.jobs = 20000;
    size.scheduledJobs = 2000;
    size.scheduledOperations = 10;
    size.scheduledEntries = 1;
    return size.times(times);
}

BenchShopCache g_shops;

bool analyse(ShopFolder &shop, QString *error) {
    return shop.engine() != Engine::PostgreSQL || RunStatement(shop.db(), QStringLiteral("ANALYZE"), {}, error);
}

// The viewer on the planned jobs' dates, opened and painted.
struct ShownViewer {
    std::unique_ptr<frmScheduleView> window;

    ShownViewer() : window(std::make_unique<frmScheduleView>()) {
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
        window->repaint();
    }

    // The view chosen as the user clicks it, and the window painted; the chart's rows.
    int choose(const QString &option) {
        window->findChild<QRadioButton *>(option)->click();
        window->repaint();
        return window->chart()->RowCount();
    }
};

struct ViewSpec {
    const char *name;
    const char *option;
};
const ViewSpec kViews[] = {{"JobsAndOperations", "optNormal"},
                           {"OperationsOnly", "optOpOnly"},
                           {"JobsOnly", "optJobOnly"},
                           {"DepartmentOnly", "optDeptOnly"}};

ShopFolder *openShop(benchmark::State &state, Engine engine, int times) {
    return g_shops.open(state, engine, viewerShop(times), &analyse);
}

void countChart(benchmark::State &state, const GanttChart *chart) {
    int bars = 0;
    for (int row = 1; row <= chart->RowCount(); ++row)
        bars += chart->BarCount(row);
    state.counters["rows"] = chart->RowCount();
    state.counters["bars"] = bars;
}

void ChooseView(benchmark::State &state, Engine engine, int times, const QString &option) {
    if (!openShop(state, engine, times))
        return;
    ShownViewer shown;
    // Another view first each time, so every choice is a fresh load.
    const QString other = option == u"optJobOnly" ? QStringLiteral("optNormal") : QStringLiteral("optJobOnly");
    for (auto _ : state) {
        state.PauseTiming();
        shown.choose(other);
        state.ResumeTiming();
        if (shown.choose(option) == 0) {
            state.SkipWithError("the viewer showed no rows");
            break;
        }
    }
    countChart(state, shown.window->chart());
    state.counters["statements"] = double(shown.window->pager().statements().size());
}

// Runs a statement as the pager ran it: prepared with its values when it has any.
bool runAgain(QSqlQuery &query, const QString &sql, const QVariantList &values) {
    query.setForwardOnly(true);
    if (values.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

void printPlans(const QString &option, Engine engine, int times, const QList<ScheduleViewStatement> &statements) {
    std::fprintf(stderr, "Plans of %s on the %dx shop, %s:\n", qPrintable(option), times,
                 engine == Engine::SQLite ? "sqlite" : "postgresql");
    const bool analyse = qEnvironmentVariable("TAVEX_BENCH_PLANS") == QLatin1String("analyse");
    for (const ScheduleViewStatement &statement : statements) {
        QSqlQuery query(MainDatabase());
        const QString explain = engine == Engine::SQLite ? QStringLiteral("EXPLAIN QUERY PLAN ")
                                : analyse                ? QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ")
                                                         : QStringLiteral("EXPLAIN ");
        std::fprintf(stderr, "  %s\n", qPrintable(statement.sql));
        // A server prepares no EXPLAIN, so there the values are written into its text.
        QString sql = statement.sql;
        QVariantList values = statement.values;
        if (engine != Engine::SQLite) {
            for (const QVariant &value : statement.values) {
                const qsizetype at = sql.indexOf(u'?');
                const bool number = value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong;
                sql.replace(at, 1,
                            number ? value.toString() : u'\'' + value.toString().replace(u'\'', QStringLiteral("''")) + u'\'');
            }
            values.clear();
        }
        if (!runAgain(query, explain + sql, values)) {
            std::fprintf(stderr, "    (no plan)\n");
            continue;
        }
        const int last = query.record().count() - 1;
        while (query.next())
            std::fprintf(stderr, "    %s\n", qPrintable(query.value(last).toString()));
    }
}

// The statements of the view's first page as the window ran them, each run again through
// QSqlQuery and read whole.
void ChooseViewRaw(benchmark::State &state, Engine engine, int times, const QString &option) {
    if (!openShop(state, engine, times))
        return;
    ShownViewer shown;
    if (shown.choose(option) == 0) {
        state.SkipWithError("the viewer showed no rows");
        return;
    }
    const QList<ScheduleViewStatement> statements = shown.window->pager().statements();
    const QSqlDatabase db = MainDatabase();
    // Once a program for each view, shop and engine, however often the benchmark is run.
    static QSet<QString> printed;
    const QString plans = QStringLiteral("%1 %2 %3").arg(option).arg(times).arg(int(engine));
    if (qEnvironmentVariableIsSet("TAVEX_BENCH_PLANS") && !printed.contains(plans)) {
        printed.insert(plans);
        printPlans(option, engine, times, statements);
    }
    qint64 fields = 0;
    for (auto _ : state) {
        fields = 0;
        for (const ScheduleViewStatement &statement : statements) {
            QSqlQuery query(db);
            if (!runAgain(query, statement.sql, statement.values)) {
                state.SkipWithError("a statement of the page failed");
                return;
            }
            const int columns = query.record().count();
            while (query.next())
                for (int column = 0; column < columns; ++column) {
                    benchmark::DoNotOptimize(query.value(column));
                    ++fields;
                }
        }
    }
    state.counters["statements"] = double(statements.size());
    state.counters["fields"] = double(fields);
}

std::string shopName(int times) {
    return std::to_string(times) + "x";
}

} // namespace

int main(int argc, char *argv[]) {
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    std::vector<EngineBenchmark> benchmarks;
    std::vector<RatioReporter::Ratio> ratios;
    for (const int times : {1, 10}) {
        for (const ViewSpec &view : kViews) {
            const std::string name = std::string(view.name) + "/shop:" + shopName(times);
            const QString option = QString::fromLatin1(view.option);
            EngineBenchmark window{name,
                                   std::string("\"") + view.name + "\" chosen, first page shown and painted, " +
                                       shopName(times) + " shop",
                                   kFirstPageGoalMs, std::string(view.name) + ", " + shopName(times) +
                                                         " shop, the server over the file",
                                   [times, option](benchmark::State &state, Engine e) {
                                       ChooseView(state, e, times, option);
                                   }};
            window.shop = shopName(times);
            EngineBenchmark raw{std::string(view.name) + "Raw/shop:" + shopName(times), "", 0, "",
                                [times, option](benchmark::State &state, Engine e) {
                                    ChooseViewRaw(state, e, times, option);
                                }};
            raw.shop = shopName(times);
            benchmarks.push_back(window);
            benchmarks.push_back(raw);
            for (const char *engine : {"sqlite", "postgresql"})
                ratios.push_back({name + "/" + engine, std::string(view.name) + "Raw/shop:" + shopName(times) + "/" + engine,
                                  std::string(view.name) + " over its statements raw, " + shopName(times) + " shop, " +
                                      engine,
                                  kOverRawGoal, false});
        }
    }
    for (const ViewSpec &view : kViews)
        for (const char *engine : {"sqlite", "postgresql"})
            ratios.push_back({std::string(view.name) + "/shop:10x/" + engine, std::string(view.name) + "/shop:1x/" + engine,
                              std::string(view.name) + ", 10x shop over 1x, " + engine, kGrowthGoal, false});
    return RunEngineBenchmarks(argc, argv, benchmarks, g_shops, ratios);
}
