#pragma once

#include "Dialect.h"
#include "Money.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Transaction.h"

#include <benchmark/benchmark.h>

#include <QEvent>
#include <QObject>
#include <QSize>
#include <QSqlQuery>
#include <QWidget>

#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The engines every benchmark runs on, in the order they run, with the name that ends the names of
// their benchmarks.
inline constexpr std::pair<Engine, const char *> kBenchEngines[] = {{Engine::SQLite, "sqlite"},
                                                                    {Engine::PostgreSQL, "postgresql"}};

// What every benchmark program does to get its shop.

// The server a benchmark on the engine uses: null for SQLite; for PostgreSQL the one server of the
// run, started (or connected to, see TAVEX_BENCH_CONNECTION) when the first benchmark on it asks.
// False, after skipping the benchmark with the reason, when there is no server to be had.
bool BenchServerFor(benchmark::State &state, Engine engine, ShopServer **server);
// Stops the run's server (at the end of main, after every shop is closed).
void StopBenchServer();

// A new shop folder on the engine, filled by the generator outside the timing; it prints what it
// made and how long that took, so a slow start is explained. Null, after skipping the benchmark with
// the reason, when it cannot be made.
std::unique_ptr<ShopFolder> MakeBenchShop(benchmark::State &state, Engine engine, const ShopSize &size,
                                          ShopFigures *figures);

// The shop a benchmark program works on. Benchmarks over one engine and size follow one another, so
// the shop is made when the first of them asks and kept for the next; a program has one main
// connection, so one shop is open at a time.
class BenchShopCache {
public:
    // What a program adds to a new shop or reads from it before its benchmarks run; false, with why,
    // when it cannot.
    using Prepare = std::function<bool(ShopFolder &shop, QString *error)>;

    // The open shop when it is of that engine and size; otherwise the open one closed and a new one
    // made and prepared. Null, after skipping the benchmark with the reason, when it cannot be made.
    ShopFolder *open(benchmark::State &state, Engine engine, const ShopSize &size,
                     const Prepare &prepare = {});
    void close();
    // What the generator made for the open shop.
    const ShopFigures &figures() const { return m_figures; }

private:
    std::unique_ptr<ShopFolder> m_shop;
    std::optional<ShopSize> m_size;
    ShopFigures m_figures;
};

// What the order windows do with a long record, timed the same way for each kind of order.

// Saving a long order again after an edit, every iteration: the order read as its window shows it
// (show, outside the timing), its first line's price changed, and the order saved (save, whose
// outcome has a status, Done when saved, and a message) in one transaction, committed.
template <class Order, class Show, class Save>
void TimeSaveAfterEdit(benchmark::State &state, const QSqlDatabase &db, Show show, Save save) {
    qint64 price = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Order order;
        QString error;
        const bool shown = show(&order, &error);
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        order.lines[0].unitPrice = Money::fromUnits(50000 + (++price % 100));
        Transaction transaction(db);
        const auto out = save(order);
        if (out.status != decltype(out)::Done || !transaction.commit()) {
            state.SkipWithError(qPrintable(out.message.isEmpty() ? transaction.error() : out.message));
            break;
        }
    }
}

// Reads every row of a list's executed query as the list does, its first column; how many there were.
qint64 ReadListed(QSqlQuery &query);

// A statement a window sends, with the values it binds, for running it raw beside the window.
struct RawStatement {
    QString sql;
    QVariantList values;
};

// Times the statements run raw through QSqlQuery, every iteration all of them in turn, each
// prepared, bound and executed and every value of every row read: the floor of what a window that
// sends them takes. Counts the statements and the values read.
void TimeRawStatements(benchmark::State &state, const QSqlDatabase &db, const std::vector<RawStatement> &statements);

// Prints, after the usual table, the ratios a program's goals are stated in: two benchmarks' times
// per call, each the median of the repetitions (--benchmark_repetitions; the one run without them),
// in real and in processor time, with the goal beside it and whether the figure meets it. Two
// benchmarks each registered once a round (the same number of times under their names, run side by
// side) give the median of the rounds' ratios instead.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        std::string over;
        std::string under;
        std::string what;
        double goal = 0;            // the ratio should stay under this; 0 for none
        bool processorTime = false; // the goal holds for processor time (else real time)
    };
    explicit RatioReporter(std::vector<Ratio> ratios) : m_ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

protected:
    // The run's benchmark name as the ratios name it: without the "/real_time" that UseRealTime adds.
    static std::string benchmarkName(const Run &run);
    static double medianOf(std::vector<double> values);
    // For programs in rounds: each benchmark's runs (one a round) in real and in processor time, by
    // benchmarkName.
    const std::map<std::string, std::vector<double>> &realRuns() const { return m_realRuns; }
    const std::map<std::string, std::vector<double>> &cpuRuns() const { return m_cpuRuns; }
    // "<what>: median of <n> rounds <real> ms real time, <cpu> ms processor time" of a benchmark's runs
    // (in milliseconds), without an end of line.
    std::string roundsLine(const std::string &what, const std::string &name) const;

private:
    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_real;
    std::map<std::string, double> m_cpu;
    std::map<std::string, bool> m_fromMedian;
    // The runs of a benchmark registered more than once under its name, which count by their median.
    std::map<std::string, std::vector<double>> m_realRuns;
    std::map<std::string, std::vector<double>> m_cpuRuns;
};

// For programs in rounds with goals of time: after the table, each benchmark's median of its rounds
// over its goal (in milliseconds, real time), then the ratios.
class RoundsGoalReporter : public RatioReporter {
public:
    struct Goal {
        std::string name;
        std::string what;
        double ms = 0;
    };
    RoundsGoalReporter(std::vector<Goal> goals, std::vector<Ratio> ratios)
        : RatioReporter(std::move(ratios)), m_goals(std::move(goals)) {}

    void Finalize() override;

private:
    std::vector<Goal> m_goals;
};

// The arguments with this project's defaults for figures that compare: five repetitions of each
// benchmark, reported as their median too, unless the command line says otherwise.
std::vector<char *> BenchArguments(int argc, char *argv[]);

// For programs that run their benchmarks in rounds (each round every benchmark of a shop once, by
// turns): the rounds asked for (--benchmark_repetitions, 5 unless given), taken off the arguments.
int TakeRounds(std::vector<char *> *arguments);

// What a benchmark program does around its benchmarks.

// Counts the paints of the widgets it is installed on as an event filter, so that a benchmark can
// tell that what it timed was painted.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Windows and report pages are drawn without a screen: the offscreen platform, unless the
// environment names one. Called before the application object is made.
void UseOffscreenPlatform();

// Dates and money printed the same way on every machine, so that page counts compare between runs
// and between a report benchmark and the program it starts.
void UseReportLocale();

// A window as the program's catalogue makes it (its factory; a record window opens on its row),
// shown offscreen at that size and painted once; null, after skipping the benchmark, when the
// catalogue made none.
std::unique_ptr<QWidget> ShowCatalogueWindow(benchmark::State &state, const QString &name, const QSize &size);

// Times the shown window drawn whole once more into an image (QWidget::grab), nothing changed:
// what one paint of everything it shows costs, which any action that shows all of it anew pays
// at least, whatever it reads.
void TimeWindowPaint(benchmark::State &state, QWidget &window);

// Times a report to its first page drawn, as the preview waits for it: each iteration runs the
// report with the formula and draws page one; laying out the rest is not timed. The last run's
// number of pages; 0 when the report failed, which is reported on the state. Without countPages
// the rest is never laid out (a report of thousands of pages would spend minutes an iteration on
// it) and what comes back is the pages ready when page one was drawn.
int TimeReportFirstPage(benchmark::State &state, const QString &reportFile, const QString &formula,
                        bool countPages = true);

// Hands the command line, with this project's defaults (BenchArguments), to Google Benchmark; false
// when it holds an argument Google Benchmark does not know, which it has reported.
bool InitializeBenchmarks(int argc, char *argv[]);

// The same for programs that run their benchmarks in rounds: the rounds asked for come off the
// command line (TakeRounds) and each benchmark runs once a round. The rounds; 0 when an argument is
// unknown.
int InitializeBenchmarksInRounds(int argc, char *argv[]);

// A shop's benchmarks registered in rounds, by turns: each first in every other round, so a drift of
// the machine falls on all of them.
using NamedBenchmark = std::pair<std::string, std::function<void(benchmark::State &)>>;
void RegisterByTurns(std::vector<NamedBenchmark> ofShop, int rounds, benchmark::TimeUnit unit);
// The same, each round in an order of its own drawn from shuffle.
void RegisterShuffled(std::vector<NamedBenchmark> ofShop, int rounds, std::mt19937 &shuffle,
                      benchmark::TimeUnit unit);

// Runs the benchmarks the command line selects with that reporter, then closes the program's shop
// and stops the run's server; what main returns.
int RunBenchmarks(benchmark::BenchmarkReporter *reporter, BenchShopCache &shops);

// A benchmark that runs on both engines (as "<name>/sqlite" and "<name>/postgresql"), by turns with
// the others of its engine's shop, with a goal of time on each engine and the server over the file;
// or on SQLite alone, to set beside another run there.
struct EngineBenchmark {
    std::string name;
    std::string goal;     // what the goal line says, before the engine: "Generate of ..., listed"
    double goalMs = 0;    // the goal, in milliseconds of real time; 0 for none
    std::string overFile; // what the ratio line says: "... query, the server over the file"; empty for none
    std::function<void(benchmark::State &, Engine)> run;
    bool sqliteOnly = false; // then it has no server-over-file line
    // The shop it runs on, for a program whose benchmarks need shops of different makings (a 1x and
    // a 10x crib, say): the benchmarks of an engine and a shop take turns, the shops one after the
    // other, so each is made once.
    std::string shop = {};
    double overFileGoal = 0; // the server over the file should stay under this, in real time; 0 for none
    // For programs over shops of several sizes (ShopGrowth): the run on the program's shop that many
    // times over, in place of run.
    std::function<void(benchmark::State &, Engine, int times)> runAt = {};
};

// The sizes of shop a program's benchmarks run on, as the factors of ShopSize::times (its own shop
// first), and the goal of the largest over the first: its benchmarks are then named
// "<name>/shop:<n>x/<engine>", each size's by turns on its shop, the sizes one after the other (one
// shop is open at a time, and the large one takes a minute or more to make).
struct ShopGrowth {
    std::vector<int> times;
    double goal = 0; // the largest shop over the first, in real time; 0 for none
};

// The whole of a program of such benchmarks, once its application object is made: they run in
// rounds (InitializeBenchmarksInRounds) in milliseconds, each engine's shop's by turns, and after the
// table come each one's median over its goal (a goal of 0 ms: its median alone, the goal being a
// ratio), the server over the file, with sizes each benchmark's largest shop over its first
// ("..., 10x shop over 1x, <engine>"), and the program's own ratios (more). What main returns.
int RunEngineBenchmarks(int argc, char *argv[], const std::vector<EngineBenchmark> &benchmarks,
                        BenchShopCache &shops, const std::vector<RatioReporter::Ratio> &more = {},
                        const ShopGrowth &growth = {});

// The name of a benchmark on a shop of that size, as RunEngineBenchmarks names it with sizes:
// "<name>/shop:<times>x/<engine>".
std::string SizedBenchmarkName(const std::string &name, int times, const char *engine);
