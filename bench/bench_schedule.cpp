// How long the schedule window takes as a planner waits on it, on a SQLite file and on a PostgreSQL
// server, offscreen at 1280 x 900.
//
// On a shop of 2,200 jobs (1x) and the same shop ten times over in jobs (10x, 22,000 jobs), each
// with one unshipped job of 50 operations of 2 entries each (100 bars) for the first customer:
//
// - OpenWindow: the window opened as the program opens it (the menu's name through the window
//   catalogue: the right, the refusal's check, the window made in the main window's area with its
//   customer list) and painted once. Goal: the 10x shop within 1.5x of the 1x shop.
// - ShowLongJob: the 50-operation job chosen in the job list of the open window, from its reads to
//   the chart filled (50 operation rows, 100 bars) and the window painted; ShowLongJobSql: the same
//   three statements run raw through QSqlQuery, every value read. Goal: within 4x of the SQL.
//
// On a shop of 1,000 jobs around a planned customer order of 20 jobs of 10 operations with 10
// schedule entries each (2,000 bars):
//
// - LoadOrder: the order chosen in the purchase-order list, from the reads to the chart filled
//   (heading rows, operation rows, blackout bars, entries) and the window painted. Goal: under
//   200 ms.
// - SaveOrder: the order's chart saved as it stands, from Edit as the user saves it: the bounds
//   check, each job's state read again inside the write transaction, the 2,000 old rows deleted and
//   2,000 new ones written, committed. The view is read again outside the timing, so that every
//   save starts from fresh IDs. Goal: under 100 ms.
//
// Each shop's benchmarks run by turns in rounds (the shops and engines one after the other, as only
// one shop is open at a time); after the table come each goal's median of the rounds and the ratios.
// Before the 10x shop's first run, the plan of every statement of the opening and of the long job
// is printed (EXPLAIN QUERY PLAN or EXPLAIN), with a warning for a whole scan of a table that grows
// with the shop's history.
#include "BenchShop.h"
#include "CurrentUser.h"
#include "GanttChart.h"
#include "Globals.h"
#include "ScheduleRules.h"
#include "ScheduleWindows.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Statements.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmSchedule.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kLoadGoalMs = 200;
constexpr double kSaveGoalMs = 100;
constexpr int kJobs = 20;
constexpr int kLongJobOperations = 50;
constexpr int kLongJobEntries = 2;

// A small shop around the planned order: it is the order that is timed.
ShopSize orderShop() {
    ShopSize size;
    size.jobs = 1000;
    size.estimates = 500;
    size.scheduledJobs = kJobs;
    size.scheduledOperations = 10;
    size.scheduledEntries = 10;
    return size;
}

// The shop whose history grows: 2,200 jobs at 1x, and the long job.
ShopSize historyShop(int times) {
    ShopSize size;
    size.jobs = 2200;
    size.estimates = 880;
    size.scheduledJobs = 1;
    size.scheduledOperations = kLongJobOperations;
    size.scheduledEntries = kLongJobEntries;
    return size.times(times);
}

BenchShopCache g_shops;

// A statement's text with its placeholders replaced by the values, which are numbers here, so that
// both engines explain it as it stands.
QString withValues(QString sql, const QVariantList &values) {
    for (const QVariant &value : values)
        sql.replace(sql.indexOf(u'?'), 1, value.toString());
    return sql;
}

// Prints the plan of each statement and warns of a whole scan of a table that grows with the shop.
void printPlans(ShopFolder &shop, const std::vector<std::pair<QString, QVariantList>> &statements) {
    const bool server = shop.engine() == Engine::PostgreSQL;
    static const QRegularExpression wholeScan(
        QStringLiteral("(SCAN (Job|JobOper|JobOperSchedule)( |$)(?!USING)|"
                       "Seq Scan on (job|joboper|joboperschedule) )"),
        QRegularExpression::CaseInsensitiveOption);
    for (const auto &[sql, values] : statements) {
        std::fprintf(stderr, "plan of %s\n", qPrintable(withValues(sql, values)));
        QSqlQuery plan(shop.db());
        if (!plan.exec((server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) +
                       withValues(sql, values))) {
            std::fprintf(stderr, "  cannot explain it\n");
            continue;
        }
        const int column = server ? 0 : 3;
        while (plan.next()) {
            const QString line = plan.value(column).toString();
            std::fprintf(stderr, "  %s%s\n", qPrintable(line),
                         wholeScan.match(line).hasMatch() ? "   <- a whole scan of a table that grows" : "");
        }
    }
}

qint64 longJobNo(ShopFolder &shop) {
    QSqlQuery query(shop.db());
    return query.exec(QStringLiteral("SELECT JobNo FROM Job WHERE PONo = 'SCHED-1'")) && query.next()
               ? query.value(0).toLongLong()
               : 0;
}

// The server's statistics made, as its autovacuum would have them for a shop in use; and on the 10x
// shop the plans of the opening's and the long job's statements.
bool prepareHistoryShop(ShopFolder &shop, QString *error, bool plans) {
    if (shop.engine() == Engine::PostgreSQL && !RunStatement(shop.db(), QStringLiteral("ANALYZE"), {}, error))
        return false;
    if (!plans)
        return true;
    const qint64 jobNo = longJobNo(shop);
    const qint64 custId = g_shops.figures().scheduledCustomer;
    std::vector<std::pair<QString, QVariantList>> statements = {{ScheduleCustomersSql(), {}},
                                                                {ScheduleCustomerJobsSql(), {custId}},
                                                                {ScheduleCustomerOrdersSql(), {custId}}};
    for (const QString &sql : ScheduleJobStatements(QStringLiteral("JobNo = ?"), false))
        statements.emplace_back(sql, QVariantList{jobNo});
    printPlans(shop, statements);
    return true;
}

ShopFolder *openHistoryShop(benchmark::State &state, Engine engine, int times) {
    return g_shops.open(state, engine, historyShop(times), [times](ShopFolder &shop, QString *error) {
        return prepareHistoryShop(shop, error, times > 1);
    });
}

// The program around the window: the main window's area, the catalogue with the schedule's windows
// and the built-in user logged in, as the office program has them when the menu is chosen.
class Program {
public:
    Program() {
        static const bool registered = [] {
            RegisterScheduleWindows(WindowCatalogue::instance());
            return true;
        }();
        Q_UNUSED(registered);
        m_area.resize(1280, 900);
        m_area.show();
        WindowRegistry::instance().setMdiArea(&m_area);
        QSqlQuery user(MainDatabase());
        if (user.exec(QStringLiteral("SELECT BuiltInUserID FROM SystemSettings")) && user.next())
            SetCurrentUser(user.value(0).toString(), 0, 0);
        QApplication::processEvents();
    }
    ~Program() {
        closeAll();
        WindowRegistry::instance().setMdiArea(nullptr);
        ClearCurrentUser();
    }

    // The window opened through the catalogue, shown and painted (what the program paints once the
    // events are handled); null when it did not open, or its chart was not painted.
    frmSchedule *open() {
        auto *window = qobject_cast<frmSchedule *>(OpenWindow(QStringLiteral("frmSchedule")));
        if (!window)
            return nullptr;
        return paint(window) ? window : nullptr;
    }

    // The events handled as the program's loop handles them, the pending paints with them; whether
    // the chart's time area was painted.
    static bool paint(frmSchedule *window) {
        QWidget *timeArea = window->chart()->timeArea()->viewport();
        PaintCounter counter;
        timeArea->installEventFilter(&counter);
        QApplication::processEvents();
        timeArea->removeEventFilter(&counter);
        return counter.paints > 0;
    }

    static void closeAll() {
        WindowRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QMdiArea m_area;
};

void OpenScheduleWindow(benchmark::State &state, Engine engine, int times) {
    if (!openHistoryShop(state, engine, times))
        return;
    Program program;
    int customers = 0;
    for (auto _ : state) {
        frmSchedule *window = program.open();
        state.PauseTiming();
        if (!window) {
            state.SkipWithError("the window did not open");
            break;
        }
        customers = window->findChild<QComboBox *>(QStringLiteral("dbcCustomer"))->count();
        Program::closeAll();
        state.ResumeTiming();
    }
    state.counters["customers"] = customers;
    state.counters["jobs"] = double(g_shops.figures().jobs);
}

int entryBars(const GanttChart &chart) {
    int bars = 0;
    for (int row = 1; row <= chart.RowCount(); ++row)
        for (int bar = 1; bar <= chart.BarCount(row); ++bar)
            bars += chart.BarStyle(row, bar) == 0;
    return bars;
}

// What is timed of the long job: the job chosen in the list, and the window painted. Whether the
// chart was painted. Kept out of line, so that a profiler can be told to count it alone.
[[gnu::noinline]] bool chooseJob(frmSchedule *window, QComboBox *jobs, int row) {
    jobs->setCurrentIndex(row);
    return Program::paint(window);
}

void ShowLongJob(benchmark::State &state, Engine engine, int times) {
    ShopFolder *shop = openHistoryShop(state, engine, times);
    if (!shop)
        return;
    const QString jobNo = QString::number(longJobNo(*shop));
    Program program;
    frmSchedule *window = program.open();
    if (!window) {
        state.SkipWithError("the window did not open");
        return;
    }
    auto *customers = window->findChild<QComboBox *>(QStringLiteral("dbcCustomer"));
    customers->setCurrentIndex(customers->findData(g_shops.figures().scheduledCustomer));
    auto *jobs = window->findChild<QComboBox *>(QStringLiteral("dbcJobNo"));
    const int row = jobs->findText(jobNo);
    if (row < 0) {
        state.SkipWithError("the long job is not in the job list");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        jobs->setCurrentIndex(-1);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!chooseJob(window, jobs, row)) {
            state.SkipWithError("the chart was not painted");
            break;
        }
    }
    const GanttChart &chart = *window->chart();
    if (chart.RowCount() != kLongJobOperations || entryBars(chart) != kLongJobOperations * kLongJobEntries)
        state.SkipWithError("the chart did not hold every operation and entry");
    state.counters["rows"] = chart.RowCount();
    state.counters["bars"] = entryBars(chart);
}

// The long job's statements as the window runs them, raw: prepared, bound, run and every value of
// every row read.
void ShowLongJobSql(benchmark::State &state, Engine engine, int times) {
    ShopFolder *shop = openHistoryShop(state, engine, times);
    if (!shop)
        return;
    const qint64 jobNo = longJobNo(*shop);
    const QStringList statements = ScheduleJobStatements(QStringLiteral("JobNo = ?"), false);
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QString &sql : statements) {
            QSqlQuery query(shop->db());
            query.setForwardOnly(true);
            query.prepare(sql);
            query.addBindValue(jobNo);
            if (!query.exec()) {
                state.SkipWithError("a statement failed");
                return;
            }
            const int columns = query.record().count();
            while (query.next()) {
                for (int column = 0; column < columns; ++column)
                    benchmark::DoNotOptimize(query.value(column));
                ++rows;
            }
        }
    }
    if (rows != 1 + kLongJobOperations + kLongJobOperations * kLongJobEntries)
        state.SkipWithError("the statements did not read the long job");
    state.counters["rows"] = double(rows);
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
        if (!g_shops.open(state, engine, orderShop()))
            return nullptr;
        auto shown = std::make_unique<ShownWindow>();
        if (shown->orders->findText(QStringLiteral("SCHED-1")) >= 0)
            return shown;
        state.SkipWithError("the planned order is not in the purchase-order list");
        return nullptr;
    }
};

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
        bool loaded = shown->chooseOrder();
        // Saved from Edit, as the user saves: a notice of the window's own save is not a change to
        // read again while it saves.
        shown->window.cmdEdit_Click();
        loaded = loaded && shown->window.isEditMode();
        state.ResumeTiming();
        const bool saved = loaded && shown->window.saveSchedule();
        state.PauseTiming();
        shown->window.cmdCancel_Click();
        state.ResumeTiming();
        if (!saved) {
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
    const int rounds = InitializeBenchmarksInRounds(argc, argv);
    if (rounds == 0)
        return 1;
    std::vector<RoundsGoalReporter::Goal> goals;
    std::vector<RatioReporter::Ratio> ratios;
    for (const auto &[engine, engineName] : kBenchEngines) {
        const Engine e = engine;
        const std::string onEngine = std::string("/") + engineName;
        RegisterByTurns(
            {{"LoadOrder/bars:2000" + onEngine, [e](benchmark::State &state) { LoadOrder(state, e); }},
             {"SaveOrder/bars:2000" + onEngine, [e](benchmark::State &state) { SaveOrder(state, e); }}},
            rounds, benchmark::kMillisecond);
        goals.push_back(
            {"LoadOrder/bars:2000" + onEngine,
             std::string("an order of 20 jobs x 10 operations x 10 entries loaded and painted, ") +
                 engineName,
             kLoadGoalMs});
        goals.push_back(
            {"SaveOrder/bars:2000" + onEngine,
             std::string("the same order's 2,000 entries saved in one transaction, ") + engineName,
             kSaveGoalMs});
        for (const int times : {1, 10}) {
            const std::string shop = "/shop:" + std::to_string(times) + "x" + onEngine;
            RegisterByTurns({{"OpenWindow" + shop,
                              [e, times](benchmark::State &state) { OpenScheduleWindow(state, e, times); }},
                             {"ShowLongJob" + shop,
                              [e, times](benchmark::State &state) { ShowLongJob(state, e, times); }},
                             {"ShowLongJobSql" + shop,
                              [e, times](benchmark::State &state) { ShowLongJobSql(state, e, times); }}},
                            rounds, benchmark::kMillisecond);
            ratios.push_back({"ShowLongJob" + shop, "ShowLongJobSql" + shop,
                              "the 50-operation job shown over its statements, " + std::to_string(times) +
                                  "x shop, " + engineName,
                              4, false});
        }
        ratios.push_back({"OpenWindow/shop:10x" + onEngine, "OpenWindow/shop:1x" + onEngine,
                          std::string("the window's opening, 10x shop over 1x, ") + engineName, 1.5, false});
    }
    for (const char *name : {"LoadOrder/bars:2000", "SaveOrder/bars:2000"})
        ratios.push_back({std::string(name) + "/postgresql", std::string(name) + "/sqlite",
                          std::string(name).substr(0, 9) + ", the server over the file", 0, false});
    RoundsGoalReporter reporter(goals, ratios);
    return RunBenchmarks(&reporter, g_shops);
}
