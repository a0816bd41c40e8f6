#include "BenchShop.h"

#include "ReportEngine.h"
#include "ShopServer.h"
#include "WindowCatalogue.h"

#include <QApplication>

#include <QElapsedTimer>
#include <QImage>
#include <QLocale>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
std::unique_ptr<ShopServer> g_server;
} // namespace

bool BenchServerFor(benchmark::State &state, Engine engine, ShopServer **server) {
    *server = nullptr;
    if (engine == Engine::SQLite)
        return true;
    if (!g_server) {
        g_server = std::make_unique<ShopServer>();
        if (g_server->isValid())
            fprintf(stderr, "PostgreSQL shops go to %s\n", qPrintable(g_server->description()));
    }
    if (!g_server->isValid()) {
        state.SkipWithError(qPrintable(QStringLiteral("no PostgreSQL server: %1").arg(g_server->error())));
        return false;
    }
    *server = g_server.get();
    return true;
}

void StopBenchServer() {
    g_server.reset();
}

std::unique_ptr<ShopFolder> MakeBenchShop(benchmark::State &state, Engine engine, const ShopSize &size,
                                          ShopFigures *figures) {
    ShopServer *server = nullptr;
    if (!BenchServerFor(state, engine, &server))
        return nullptr;
    auto shop = std::make_unique<ShopFolder>(server);
    QString error = shop->error();
    QElapsedTimer clock;
    clock.start();
    if (!shop->isValid() || !GenerateShop(shop->db(), size, figures, &error)) {
        state.SkipWithError(qPrintable(QStringLiteral("cannot make the shop: %1").arg(error)));
        return nullptr;
    }
    fprintf(stderr,
            "%s shop of %lld jobs, %lld job operations, %lld time records, %lld estimates, %lld active "
            "employees: %lld rows in %.2f s\n",
            engine == Engine::SQLite ? "SQLite" : "PostgreSQL", figures->jobs, figures->jobOperations,
            figures->timeRecords, figures->estimates, figures->activeEmployees, figures->rows(),
            double(clock.elapsed()) / 1000.0);
    return shop;
}

ShopFolder *BenchShopCache::open(benchmark::State &state, Engine engine, const ShopSize &size,
                                 const Prepare &prepare) {
    if (m_shop && m_shop->engine() == engine && m_size == size)
        return m_shop.get();
    close();
    auto shop = MakeBenchShop(state, engine, size, &m_figures);
    if (!shop)
        return nullptr;
    QString error;
    if (prepare && !prepare(*shop, &error)) {
        state.SkipWithError(qPrintable(QStringLiteral("cannot prepare the shop: %1").arg(error)));
        return nullptr;
    }
    m_shop = std::move(shop);
    m_size = size;
    return m_shop.get();
}

void BenchShopCache::close() {
    m_shop.reset();
    m_size.reset();
}

void RatioReporter::ReportRuns(const std::vector<Run> &runs) {
    for (const Run &run : runs) {
        if (run.error_occurred || (run.run_type == Run::RT_Iteration && run.iterations == 0))
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            continue;
        const std::string name = benchmarkName(run);
        // A repetition never replaces the median; the median replaces any repetition.
        if (!median && m_fromMedian[name])
            continue;
        m_fromMedian[name] = median;
        if (median) {
            m_real[name] = run.GetAdjustedRealTime();
            m_cpu[name] = run.GetAdjustedCPUTime();
            continue;
        }
        // A benchmark registered several times (runs side by side in rounds) is the median of its runs.
        std::vector<double> &real = m_realRuns[name];
        std::vector<double> &cpu = m_cpuRuns[name];
        real.push_back(run.GetAdjustedRealTime());
        cpu.push_back(run.GetAdjustedCPUTime());
        m_real[name] = medianOf(real);
        m_cpu[name] = medianOf(cpu);
    }
    ConsoleReporter::ReportRuns(runs);
}

std::string RatioReporter::roundsLine(const std::string &what, const std::string &name) const {
    const std::vector<double> &real = m_realRuns.at(name);
    char line[512];
    std::snprintf(line, sizeof line, "%s: median of %zu rounds %.2f ms real time, %.2f ms processor time",
                  what.c_str(), real.size(), medianOf(real), medianOf(m_cpuRuns.at(name)));
    return line;
}

std::string RatioReporter::benchmarkName(const Run &run) {
    std::string name = run.run_name.str();
    const std::string suffix = "/real_time";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

double RatioReporter::medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream &out = GetOutputStream();
    for (const Ratio &ratio : m_ratios) {
        const auto a = m_real.find(ratio.over);
        const auto b = m_real.find(ratio.under);
        if (a == m_real.end() || b == m_real.end() || b->second <= 0 || m_cpu[ratio.under] <= 0)
            continue;
        // Benchmarks run side by side in rounds compare round by round: the median of the rounds'
        // ratios holds when the machine's load changes between rounds, which the ratio of the two
        // medians does not.
        const bool paired = !m_fromMedian[ratio.over] && !m_fromMedian[ratio.under] &&
                            m_realRuns[ratio.over].size() > 1 &&
                            m_realRuns[ratio.over].size() == m_realRuns[ratio.under].size();
        const auto ratioOf = [&](std::map<std::string, std::vector<double>> &runs,
                                 std::map<std::string, double> &medians) {
            if (!paired)
                return medians[ratio.over] / medians[ratio.under];
            std::vector<double> ratios;
            for (size_t i = 0; i < runs[ratio.over].size(); ++i)
                if (runs[ratio.under][i] > 0)
                    ratios.push_back(runs[ratio.over][i] / runs[ratio.under][i]);
            return ratios.empty() ? medians[ratio.over] / medians[ratio.under] : medianOf(ratios);
        };
        const double real = ratioOf(m_realRuns, m_real);
        const double cpu = ratioOf(m_cpuRuns, m_cpu);
        char line[512];
        std::snprintf(line, sizeof line, "%s: %.2f real time, %.2f processor time", ratio.what.c_str(), real, cpu);
        out << line;
        if (ratio.goal > 0) {
            const double measured = ratio.processorTime ? cpu : real;
            std::snprintf(line, sizeof line, " (goal: under %.2f in %s time: %s)", ratio.goal,
                          ratio.processorTime ? "processor" : "real", measured < ratio.goal ? "met" : "NOT met");
            out << line;
        }
        const auto ofMedians = [this](const std::string &name) {
            return m_fromMedian[name] || m_realRuns[name].size() > 1;
        };
        out << (paired                                            ? ", median of the rounds"
                : ofMedians(ratio.over) && ofMedians(ratio.under) ? ", medians"
                                                                  : ", single runs")
            << "\n";
    }
}

std::vector<char *> BenchArguments(int argc, char *argv[]) {
    static char repetitions[] = "--benchmark_repetitions=5";
    std::vector<char *> arguments(argv, argv + argc);
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    if (!given)
        arguments.push_back(repetitions);
    arguments.push_back(nullptr);
    return arguments;
}

int TakeRounds(std::vector<char *> *arguments) {
    int rounds = 5;
    const std::string option = "--benchmark_repetitions=";
    for (auto it = arguments->begin(); it != arguments->end();) {
        if (std::string(*it).rfind(option, 0) == 0) {
            rounds = std::max(1, std::atoi(*it + option.size()));
            it = arguments->erase(it);
        } else {
            ++it;
        }
    }
    return rounds;
}

qint64 ReadListed(QSqlQuery &query) {
    qint64 listed = 0;
    while (query.next()) {
        benchmark::DoNotOptimize(query.value(0));
        ++listed;
    }
    return listed;
}

void UseOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void UseReportLocale() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

bool InitializeBenchmarks(int argc, char *argv[]) {
    // Google Benchmark reads the arguments while the program runs; they last as long as it does.
    static std::vector<char *> arguments;
    arguments = BenchArguments(argc, argv);
    int count = int(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    return !benchmark::ReportUnrecognizedArguments(count, arguments.data());
}

int InitializeBenchmarksInRounds(int argc, char *argv[]) {
    std::vector<char *> given(argv, argv + argc);
    const int rounds = TakeRounds(&given);
    static char oneRepetition[] = "--benchmark_repetitions=1";
    given.push_back(oneRepetition);
    return InitializeBenchmarks(int(given.size()), given.data()) ? rounds : 0;
}

void RegisterByTurns(std::vector<NamedBenchmark> ofShop, int rounds, benchmark::TimeUnit unit) {
    for (int round = 0; round < rounds; ++round) {
        for (const auto &[name, run] : ofShop)
            benchmark::RegisterBenchmark(name.c_str(), run)->Unit(unit)->UseRealTime();
        std::reverse(ofShop.begin(), ofShop.end());
    }
}

void RegisterShuffled(std::vector<NamedBenchmark> ofShop, int rounds, std::mt19937 &shuffle,
                      benchmark::TimeUnit unit) {
    for (int round = 0; round < rounds; ++round) {
        std::shuffle(ofShop.begin(), ofShop.end(), shuffle);
        for (const auto &[name, run] : ofShop)
            benchmark::RegisterBenchmark(name.c_str(), run)->Unit(unit)->UseRealTime();
    }
}

int RunBenchmarks(benchmark::BenchmarkReporter *reporter, BenchShopCache &shops) {
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    shops.close();
    StopBenchServer();
    return 0;
}

void RoundsGoalReporter::Finalize() {
    std::ostream &out = GetOutputStream();
    for (const Goal &goal : m_goals) {
        const auto found = realRuns().find(goal.name);
        if (found == realRuns().end())
            continue;
        if (goal.ms <= 0) {
            out << roundsLine(goal.what, goal.name) << '\n';
            continue;
        }
        const double real = medianOf(found->second);
        const double cpu = medianOf(cpuRuns().at(goal.name));
        char line[512];
        std::snprintf(line, sizeof line,
                      "; over the goal of %.0f ms %.2f real time, %.2f processor time (goal: under 1.00 "
                      "in real time: %s)\n",
                      goal.ms, real / goal.ms, cpu / goal.ms, real < goal.ms ? "met" : "NOT met");
        out << roundsLine(goal.what, goal.name) << line;
    }
    RatioReporter::Finalize();
}

int TimeReportFirstPage(benchmark::State &state, const QString &reportFile, const QString &formula,
                        bool countPages) {
    int pages = 0;
    for (auto _ : state) {
        ReportRun run = RunReport(reportFile, formula);
        auto *report = std::get_if<std::unique_ptr<RenderedReport>>(&run);
        if (!report) {
            const ReportError &failed = std::get<ReportError>(run);
            state.SkipWithError(qPrintable(QStringLiteral("report failed: %1 %2").arg(failed.code).arg(failed.detail)));
            break;
        }
        const QImage page = (*report)->pageImage(0);
        benchmark::DoNotOptimize(page.constBits());
        if (page.isNull()) {
            state.SkipWithError("the first page is empty");
            break;
        }
        // Laying out the rest and letting go of it are not part of the wait for the first page.
        state.PauseTiming();
        pages = countPages ? (*report)->pageCount() : (*report)->pagesReady();
        run = ReportRun();
        state.ResumeTiming();
    }
    return pages;
}

std::string SizedBenchmarkName(const std::string &name, int times, const char *engine) {
    return name + "/shop:" + std::to_string(times) + "x/" + engine;
}

int RunEngineBenchmarks(int argc, char *argv[], const std::vector<EngineBenchmark> &benchmarks,
                        BenchShopCache &shops, const std::vector<RatioReporter::Ratio> &more,
                        const ShopGrowth &growth) {
    const int rounds = InitializeBenchmarksInRounds(argc, argv);
    if (rounds == 0)
        return 1;
    // Without sizes, the program's one shop under the plain names.
    const std::vector<int> sizes = growth.times.empty() ? std::vector<int>{0} : growth.times;
    const auto nameOf = [](const EngineBenchmark &benchmark, int times, const char *engine) {
        return times == 0 ? benchmark.name + "/" + engine : SizedBenchmarkName(benchmark.name, times, engine);
    };
    const auto shopText = [](int times) { return times == 0 ? std::string() : ", " + std::to_string(times) + "x shop"; };
    std::vector<RoundsGoalReporter::Goal> goals;
    std::vector<RatioReporter::Ratio> ratios;
    // The shops in the order the benchmarks first name them.
    std::vector<std::string> shopNames;
    for (const EngineBenchmark &benchmark : benchmarks)
        if (std::find(shopNames.begin(), shopNames.end(), benchmark.shop) == shopNames.end())
            shopNames.push_back(benchmark.shop);
    for (const auto &[engine, engineName] : kBenchEngines) {
        const Engine e = engine;
        for (const int times : sizes)
            for (const std::string &shop : shopNames) {
                std::vector<NamedBenchmark> ofShop;
                for (const EngineBenchmark &benchmark : benchmarks) {
                    if (benchmark.shop != shop || (benchmark.sqliteOnly && e != Engine::SQLite))
                        continue;
                    const std::string name = nameOf(benchmark, times, engineName);
                    if (times == 0) {
                        const auto run = benchmark.run;
                        ofShop.emplace_back(name, [run, e](benchmark::State &state) { run(state, e); });
                    } else {
                        const auto run = benchmark.runAt;
                        ofShop.emplace_back(name,
                                            [run, e, times](benchmark::State &state) { run(state, e, times); });
                    }
                    goals.push_back({name, benchmark.goal + shopText(times) + ", " + engineName, benchmark.goalMs});
                }
                RegisterByTurns(ofShop, rounds, benchmark::kMillisecond);
            }
    }
    for (const int times : sizes)
        for (const EngineBenchmark &benchmark : benchmarks)
            if (!benchmark.sqliteOnly && !benchmark.overFile.empty())
                ratios.push_back({nameOf(benchmark, times, "postgresql"), nameOf(benchmark, times, "sqlite"),
                                  benchmark.overFile + shopText(times), benchmark.overFileGoal, false});
    if (sizes.size() > 1)
        for (const auto &[engine, engineName] : kBenchEngines)
            for (const EngineBenchmark &benchmark : benchmarks) {
                if (benchmark.sqliteOnly && engine != Engine::SQLite)
                    continue;
                ratios.push_back({nameOf(benchmark, sizes.back(), engineName), nameOf(benchmark, sizes.front(), engineName),
                                  benchmark.name + ", " + std::to_string(sizes.back()) + "x shop over " +
                                      std::to_string(sizes.front()) + "x, " + engineName,
                                  growth.goal, false});
            }
    ratios.insert(ratios.end(), more.begin(), more.end());
    RoundsGoalReporter reporter(goals, ratios);
    return RunBenchmarks(&reporter, shops);
}

void TimeRawStatements(benchmark::State &state, const QSqlDatabase &db, const std::vector<RawStatement> &statements) {
    qint64 values = 0;
    for (auto _ : state) {
        values = 0;
        for (const RawStatement &statement : statements) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(statement.sql);
            for (const QVariant &value : statement.values)
                q.addBindValue(value);
            if (!q.exec()) {
                state.SkipWithError(qPrintable(q.lastError().text()));
                return;
            }
            const int columns = q.record().count();
            while (q.next())
                for (int column = 0; column < columns; ++column) {
                    benchmark::DoNotOptimize(q.value(column));
                    ++values;
                }
        }
    }
    state.counters["statements"] = double(statements.size());
    state.counters["values"] = double(values);
}

std::unique_ptr<QWidget> ShowCatalogueWindow(benchmark::State &state, const QString &name, const QSize &size) {
    const std::optional<WindowCatalogue::Entry> entry = WindowCatalogue::instance().entry(name);
    std::unique_ptr<QWidget> window(entry && entry->create ? entry->create() : nullptr);
    if (!window) {
        state.SkipWithError(qPrintable(QStringLiteral("the catalogue made no %1").arg(name)));
        return nullptr;
    }
    window->resize(size);
    window->show();
    QApplication::processEvents();
    return window;
}

void TimeWindowPaint(benchmark::State &state, QWidget &window) {
    for (auto _ : state)
        benchmark::DoNotOptimize(window.grab());
}
