// How long the shipped reports take over a large shop: from the query to a PDF file, and from
// the query to the first page a preview shows; each on a SQLite file and on a PostgreSQL server.
#include "BenchShop.h"
#include "ReportEngine.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// The shop the running benchmark reads; reports only read, so benchmarks over one size and engine
// share it.
BenchShopCache g_shops;

ShopFolder *openShop(benchmark::State &state, Engine engine, const ShopSize &size) {
    return g_shops.open(state, engine, size);
}

// The shop with a shipped report file copied into its folder; null, after skipping the benchmark
// with the reason, when either cannot be had.
ShopFolder *openShopWithReport(benchmark::State &state, Engine engine, const ShopSize &size,
                               const QString &reportFile) {
    ShopFolder *shop = openShop(state, engine, size);
    if (!shop)
        return nullptr;
    if (!shop->installReport(reportFile)) {
        state.SkipWithError("cannot copy the report file into the program folder");
        return nullptr;
    }
    return shop;
}

// A line of /proc/self/status in MB ("VmRSS", "VmHWM"); 0 where there is none.
double statusMB(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Starts the count of the most memory the program held afresh (Linux: the peak resident set).
void resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

RenderedReport *reportOf(benchmark::State &state, const ReportRun &run) {
    if (const auto *report = std::get_if<std::unique_ptr<RenderedReport>>(&run))
        return report->get();
    const ReportError &error = std::get<ReportError>(run);
    state.SkipWithError(qPrintable(QStringLiteral("report failed: %1 %2").arg(error.code).arg(error.detail)));
    return nullptr;
}

// Runs a shipped report over the shop with the selection formula and writes it as a PDF, every
// iteration.
void reportToPdf(benchmark::State &state, ShopFolder *shop, const QString &reportFile, const QString &formula,
                 qint64 rows) {
    const QString pdf = shop->filePath(QFileInfo(reportFile).completeBaseName() + QStringLiteral(".pdf"));
    int pages = 0;
    int plainRows = 0;
    // The most memory the run took over what the program held before it (the peak resident set).
    double peak = 0;
    ReportRun run;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0); // what earlier runs let go of goes back, so it is not counted as held
        const double before = statusMB("VmRSS");
        resetPeakMemory();
        state.ResumeTiming();
        run = RunReport(reportFile, formula);
        RenderedReport *report = reportOf(state, run);
        if (!report)
            break;
        if (const int code = report->writePdf(pdf); code != ReportCode::Success) {
            state.SkipWithError(qPrintable(QStringLiteral("writePdf failed: %1").arg(code)));
            break;
        }
        pages = report->pageCount();
        plainRows = report->rowsDrawnPlain();
        // Letting go of the laid-out document is not part of the wait.
        state.PauseTiming();
        peak = std::max(peak, statusMB("VmHWM") - before);
        run = ReportRun();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["pages"] = pages;
    state.counters["pdf_kB"] = double(QFileInfo(pdf).size()) / 1024.0;
    state.counters["plain_rows"] = plainRows;
    state.counters["peak_MB"] = peak;
}

void JobListToPdf(benchmark::State &state, Engine engine, qint64 jobs) {
    ShopSize size;
    size.jobs = jobs;
    const QString file = QStringLiteral("Job_List.rpt");
    if (ShopFolder *shop = openShopWithReport(state, engine, size, file))
        reportToPdf(state, shop, file, QString(), size.jobs);
}

// The stages of the job list on their own: the query and filling the layout (Run), that
// and the first page as a preview shows it, which is what a user waits for before seeing
// anything (FirstPage), and that with every page laid out (LayOut); writing the PDF is the
// rest of JobListToPdf.
enum class Stage { Run, FirstPage, LayOut };

void JobListStage(benchmark::State &state, Engine engine, qint64 jobs, Stage stage) {
    ShopSize size;
    size.jobs = jobs;
    ShopFolder *shop = openShopWithReport(state, engine, size, QStringLiteral("Job_List.rpt"));
    if (!shop)
        return;
    int pages = 0;
    ReportRun run;
    for (auto _ : state) {
        run = RunReport(QStringLiteral("Job_List.rpt"), QString());
        RenderedReport *report = reportOf(state, run);
        if (!report)
            break;
        if (stage == Stage::FirstPage) {
            const QImage page = report->pageImage(0);
            benchmark::DoNotOptimize(page.constBits());
            if (page.isNull()) {
                state.SkipWithError("the first page is empty");
                break;
            }
        }
        if (stage == Stage::LayOut)
            pages = report->pageCount();
        state.PauseTiming();
        pages = report->pageCount();
        run = ReportRun();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(size.jobs);
    state.counters["pages"] = pages;
}

// The first page as a user waits for it when the report is the first thing a program shows: a new
// process (bench_firstpage_child, beside this program) opens the shop's folder, previews the job
// list and ends as soon as page one is on the screen; the time is the whole process, start to end.
void JobListFirstPageNewProcess(benchmark::State &state, Engine engine, qint64 jobs) {
    ShopSize size;
    size.jobs = jobs;
    ShopFolder *shop = openShopWithReport(state, engine, size, QStringLiteral("Job_List.rpt"));
    if (!shop)
        return;
    const QString child =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_firstpage_child"));
    if (!QFileInfo(child).isExecutable()) {
        state.SkipWithError(qPrintable(QStringLiteral("no %1").arg(child)));
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(child, {shop->path()});
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            process.kill();
            process.waitForFinished();
            state.SkipWithError("the preview program did not show the first page");
            break;
        }
    }
    state.counters["rows"] = double(size.jobs);
}

// The badge sheet of the active employees, with a Code 39 image on each badge.
void EmployeeBadgesToPdf(benchmark::State &state, Engine engine, int employees) {
    ShopSize size;
    size.employees = employees;
    const QString file = QStringLiteral("Employee_ID_Badges.rpt");
    if (ShopFolder *shop = openShopWithReport(state, engine, size, file))
        reportToPdf(state, shop, file, QString(), size.employees);
}

// The Job Traveler, a page a job, as the job query prints it for the jobs it shows ("Report
// Shown"): the first `jobs` jobs of a shop of 22,000 (the 10x shop's), selected by job number.
constexpr qint64 kTravelerShopJobs = 22000;

ShopSize travelerShop() {
    ShopSize size;
    size.jobs = kTravelerShopJobs;
    return size;
}

// The selection of the shop's first `jobs` jobs; none for all of them.
std::optional<QString> firstJobs(benchmark::State &state, ShopFolder &shop, qint64 jobs) {
    if (jobs >= kTravelerShopJobs)
        return QString();
    QSqlQuery q(shop.db());
    q.prepare(QStringLiteral("SELECT JobNo FROM Job ORDER BY JobNo LIMIT 1 OFFSET ?"));
    q.addBindValue(jobs - 1);
    if (!q.exec() || !q.next()) {
        state.SkipWithError("the shop has too few jobs");
        return std::nullopt;
    }
    return QStringLiteral("{Job.JobNo} <= %1").arg(q.value(0).toLongLong());
}

void TravelerToPdf(benchmark::State &state, Engine engine, qint64 jobs) {
    const QString file = QStringLiteral("Job_Traveler.rpt");
    ShopFolder *shop = openShopWithReport(state, engine, travelerShop(), file);
    if (!shop)
        return;
    if (const auto formula = firstJobs(state, *shop, jobs))
        reportToPdf(state, shop, file, *formula, jobs);
}

// From the query to page one drawn, as the preview shows it; the rest is never laid out.
void TravelerFirstPage(benchmark::State &state, Engine engine, qint64 jobs) {
    const QString file = QStringLiteral("Job_Traveler.rpt");
    ShopFolder *shop = openShopWithReport(state, engine, travelerShop(), file);
    if (!shop)
        return;
    const auto formula = firstJobs(state, *shop, jobs);
    if (!formula)
        return;
    state.counters["pages_ready"] = TimeReportFirstPage(state, file, *formula, false);
    state.counters["rows"] = double(jobs);
}

// Filling a fresh database: rows a second the generator writes.
void GenerateShopRows(benchmark::State &state, Engine engine, qint64 jobs, int recordsPerJob) {
    g_shops.close();
    ShopServer *server = nullptr;
    if (!BenchServerFor(state, engine, &server))
        return;
    ShopSize size;
    size.jobs = jobs;
    size.timeRecordsPerJob = recordsPerJob;
    ShopFigures figures;
    for (auto _ : state) {
        state.PauseTiming();
        auto shop = std::make_unique<ShopFolder>(server);
        if (!shop->isValid()) {
            state.SkipWithError(qPrintable(shop->error()));
            break;
        }
        state.ResumeTiming();
        QString error;
        if (!GenerateShop(shop->db(), size, &figures, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.PauseTiming();
        shop.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] =
        benchmark::Counter(double(figures.rows()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["time_records"] = double(figures.timeRecords);
}

// The report goals, printed after the ratios of times: figures against a limit, and the peak
// memory of the longer list over the shorter one.
class ReportGoals : public RatioReporter {
public:
    struct Limit {
        std::string name;
        std::string what;
        double milliseconds = 0;
    };
    struct MemoryRatio {
        std::string over;
        std::string under;
        std::string what;
        double goal = 0;
    };
    // figures: benchmarks with no goal but to finish, whose time and peak memory are printed
    ReportGoals(std::vector<Ratio> ratios, std::vector<Limit> limits, std::vector<MemoryRatio> memory,
                std::vector<std::string> figures)
        : RatioReporter(std::move(ratios)), m_limits(std::move(limits)), m_memory(std::move(memory)),
          m_figures(std::move(figures)) {}

    // Each benchmark runs once a round: its figures are the medians of its rounds.
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            if (const auto it = run.counters.find("peak_MB"); it != run.counters.end())
                m_peaks[benchmarkName(run)].push_back(it->second.value);
        }
        RatioReporter::ReportRuns(runs);
    }

    void Finalize() override {
        RatioReporter::Finalize();
        std::ostream &out = GetOutputStream();
        char line[512];
        for (const Limit &limit : m_limits) {
            const auto it = realRuns().find(limit.name);
            if (it == realRuns().end())
                continue;
            const double ms = medianOf(it->second);
            std::snprintf(line, sizeof line, "%s: %.0f ms, %.2f of the goal (goal: under %.0f ms: %s)%s\n",
                          limit.what.c_str(), ms, ms / limit.milliseconds, limit.milliseconds,
                          ms < limit.milliseconds ? "met" : "NOT met",
                          it->second.size() > 1 ? ", median of the rounds" : ", single run");
            out << line;
        }
        for (const MemoryRatio &ratio : m_memory) {
            const auto a = m_peaks.find(ratio.over);
            const auto b = m_peaks.find(ratio.under);
            if (a == m_peaks.end() || b == m_peaks.end())
                continue;
            const double over = medianOf(a->second), under = medianOf(b->second);
            if (under <= 0)
                continue;
            const double measured = over / under;
            std::snprintf(line, sizeof line,
                          "%s: %.2f in peak memory, %.0f MB over %.0f MB (goal: under %.2f: %s)\n",
                          ratio.what.c_str(), measured, over, under, ratio.goal,
                          measured < ratio.goal ? "met" : "NOT met");
            out << line;
        }
        for (const std::string &name : m_figures) {
            const auto time = realRuns().find(name);
            const auto peak = m_peaks.find(name);
            if (time == realRuns().end())
                continue;
            std::snprintf(line, sizeof line, "%s: %.1f s, peak memory %.0f MB, %s\n", name.c_str(),
                          medianOf(time->second) / 1000.0, peak == m_peaks.end() ? 0.0 : medianOf(peak->second),
                          time->second.size() > 1 ? "median of the rounds" : "single run");
            out << line;
        }
    }

private:
    std::vector<Limit> m_limits;
    std::vector<MemoryRatio> m_memory;
    std::vector<std::string> m_figures;
    std::map<std::string, std::vector<double>> m_peaks;
};

} // namespace

int main(int argc, char *argv[]) {
    // Reports lay out text and draw pages; no screen is needed for that.
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    UseReportLocale();

    const int rounds = InitializeBenchmarksInRounds(argc, argv);
    if (rounds == 0)
        return 1;
    // Every benchmark runs on both engines, its name ending in the engine's. The benchmarks over one
    // shop run in rounds, by turns, so each shop is made once and a drift of the machine falls on all
    // of them alike.
    const ShopSize defaults;
    std::vector<std::string> figures;
    for (const auto &[engine, engineName] : kBenchEngines) {
        const Engine e = engine;
        const auto name = [engineName](const char *benchmark, qint64 argument) {
            return QStringLiteral("%1/%2/%3")
                .arg(QLatin1String(benchmark))
                .arg(argument)
                .arg(QLatin1String(engineName))
                .toStdString();
        };
        for (const qint64 jobs : {5000, 10000}) {
            std::vector<NamedBenchmark> ofShop{
                {name("JobListToPdf", jobs), [e, jobs](benchmark::State &state) { JobListToPdf(state, e, jobs); }},
                {name("JobListRun", jobs),
                 [e, jobs](benchmark::State &state) { JobListStage(state, e, jobs, Stage::Run); }},
                {name("JobListLayOut", jobs),
                 [e, jobs](benchmark::State &state) { JobListStage(state, e, jobs, Stage::LayOut); }},
                {name("JobListFirstPage", jobs),
                 [e, jobs](benchmark::State &state) { JobListStage(state, e, jobs, Stage::FirstPage); }}};
            if (jobs == defaults.jobs) {
                ofShop.emplace_back(name("JobListFirstPageNewProcess", jobs), [e, jobs](benchmark::State &state) {
                    JobListFirstPageNewProcess(state, e, jobs);
                });
                ofShop.emplace_back(name("EmployeeBadgesToPdf", 44),
                                    [e](benchmark::State &state) { EmployeeBadgesToPdf(state, e, 44); });
            }
            RegisterByTurns(ofShop, rounds, benchmark::kMillisecond);
        }
        // The growth goal is stated between 20,000 and 40,000 rows: the PDF alone there.
        for (const qint64 jobs : {20000, 40000})
            RegisterByTurns({{name("JobListToPdf", jobs),
                              [e, jobs](benchmark::State &state) { JobListToPdf(state, e, jobs); }}},
                            rounds, benchmark::kMillisecond);
        // The travelers over a tenth of the shop's jobs and over a hundredth, by turns on one shop;
        // then all of them once, which need only finish.
        std::vector<NamedBenchmark> travelers;
        for (const qint64 jobs : {220, 2200}) {
            travelers.emplace_back(name("TravelerToPdf", jobs),
                                   [e, jobs](benchmark::State &state) { TravelerToPdf(state, e, jobs); });
            travelers.emplace_back(name("TravelerFirstPage", jobs),
                                   [e, jobs](benchmark::State &state) { TravelerFirstPage(state, e, jobs); });
        }
        RegisterByTurns(travelers, rounds, benchmark::kMillisecond);
        figures.push_back(name("TravelerToPdf", kTravelerShopJobs));
        benchmark::RegisterBenchmark(figures.back().c_str(),
                                     [e](benchmark::State &state) { TravelerToPdf(state, e, kTravelerShopJobs); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
        RegisterByTurns({{(std::string("GenerateShop/jobs:10000/records_per_job:20/") + engineName),
                          [e](benchmark::State &state) { GenerateShopRows(state, e, 10000, 20); }}},
                        1, benchmark::kMillisecond);
    }
    std::vector<RatioReporter::Ratio> ratios;
    std::vector<ReportGoals::Limit> limits;
    std::vector<ReportGoals::MemoryRatio> memory;
    for (const std::string engine : {"sqlite", "postgresql"}) {
        ratios.push_back({"JobListToPdf/40000/" + engine, "JobListToPdf/20000/" + engine,
                          "job list to PDF, 40,000 rows over 20,000, " + engine, 2.2, false});
        memory.push_back({"JobListToPdf/40000/" + engine, "JobListToPdf/20000/" + engine,
                          "job list to PDF, 40,000 rows over 20,000, " + engine, 2.2});
        limits.push_back({"JobListToPdf/5000/" + engine, "5,000-row job list to PDF, " + engine, 2000});
        limits.push_back({"JobListFirstPage/5000/" + engine,
                          "first page of the 5,000-row job list in a warm process, " + engine, 300});
        limits.push_back({"JobListFirstPageNewProcess/5000/" + engine,
                          "first page of the 5,000-row job list in a new process, start to end, " + engine,
                          300});
        ratios.push_back({"TravelerToPdf/2200/" + engine, "TravelerToPdf/220/" + engine,
                          "job traveler to PDF, 2,200 jobs over 220, " + engine, 12, false});
        memory.push_back({"TravelerToPdf/2200/" + engine, "TravelerToPdf/220/" + engine,
                          "job traveler to PDF, 2,200 jobs over 220, " + engine, 2});
        ratios.push_back({"TravelerFirstPage/2200/" + engine, "TravelerFirstPage/220/" + engine,
                          "job traveler's first page, 2,200 jobs over 220, " + engine, 1.5, false});
    }
    ReportGoals reporter(std::move(ratios), std::move(limits), std::move(memory), std::move(figures));
    return RunBenchmarks(&reporter, g_shops);
}
