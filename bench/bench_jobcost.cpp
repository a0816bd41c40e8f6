// How long the job cost roll-up of one job takes in a large shop: RecalcJobCost of a random job in
// a transaction that is rolled back, on a SQLite file and on a PostgreSQL server; on SQLite also
// the same statements through the SQLite library directly, which is the floor Qt SQL is measured
// against; and all of it in a shop a tenth the size, since the time of one job's roll-up should
// not grow with the shop.
#include "BenchShop.h"
#include "JobCost.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Transaction.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlQuery>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The shop of the figures asked for: 5,000 jobs of 10 operations on average, with about a million
// time records behind them.
// 500 jobs, and the same ten times over in jobs, operations and time records.
ShopSize shopOf(int times) {
    ShopSize size;
    size.jobs = 500;
    size.operationsPerJob = 10;
    size.timeRecordsPerJob = 210;
    return size.times(times);
}

// The shop the running benchmark works on, with its job numbers. Every roll-up is rolled back, so
// benchmarks over one size and engine share it.
BenchShopCache g_shops;
std::vector<qint64> g_jobNumbers;

ShopFolder *openShop(benchmark::State &state, Engine engine, const ShopSize &size) {
    return g_shops.open(state, engine, size, [](ShopFolder &shop, QString *error) {
        g_jobNumbers.clear();
        QSqlQuery jobs(shop.db());
        if (!jobs.exec(QStringLiteral("SELECT JobNo FROM Job ORDER BY JobNo"))) {
            *error = QStringLiteral("cannot list the jobs");
            return false;
        }
        while (jobs.next())
            g_jobNumbers.push_back(jobs.value(0).toLongLong());
        if (g_jobNumbers.empty())
            *error = QStringLiteral("the shop has no jobs");
        return !g_jobNumbers.empty();
    });
}

// The same random jobs, in the same order, for every benchmark.
class JobPicker {
public:
    qint64 next() {
        std::uniform_int_distribution<size_t> pick(0, g_jobNumbers.size() - 1);
        return g_jobNumbers.at(pick(m_random));
    }

private:
    std::mt19937_64 m_random{20210104};
};

void setCounters(benchmark::State &state) {
    state.counters["jobs"] = double(g_shops.figures().jobs);
    state.counters["job_operations"] = double(g_shops.figures().jobOperations);
    state.counters["time_records"] = double(g_shops.figures().timeRecords);
}

void RecalcRandomJob(benchmark::State &state, Engine engine, int times) {
    ShopFolder *shop = openShop(state, engine, shopOf(times));
    if (!shop)
        return;
    const QSqlDatabase db = shop->db();
    JobPicker picker;
    for (auto _ : state) {
        Transaction transaction(db);
        QString error;
        RecalcJobCostResult result;
        if (!transaction.isActive() || !RecalcJobCost(db, picker.next(), &result, &error)) {
            state.SkipWithError(qPrintable(error.isEmpty() ? transaction.error() : error));
            break;
        }
        benchmark::DoNotOptimize(result.totals.jobShopCost);
        transaction.rollback();
    }
    setCounters(state);
}

// RecalcJobCost's statements through the SQLite library itself, with the same rule for the totals:
// what is left of the roll-up's time when Qt SQL is taken away. The statements are prepared once
// (the floor) or on every call, as RecalcJobCost prepares them.
class RawRecalc {
public:
    explicit RawRecalc(bool prepareEachCall) : m_prepareEachCall(prepareEachCall) {}
    ~RawRecalc() {
        finalize();
        sqlite3_close(m_db);
    }

    bool open(const QString &path, QString *error) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return failed(error);
        sqlite3_busy_timeout(m_db, 5000);
        // The page cache the programs open the file with.
        if (sqlite3_exec(m_db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr) != SQLITE_OK)
            return failed(error);
        return m_prepareEachCall || prepareAll(error);
    }

    // One roll-up in a transaction that is rolled back.
    bool run(qint64 jobNo, JobTotals *totals, QString *error) {
        if (m_prepareEachCall && !prepareAll(error))
            return false;
        bool done = step(m_begin, error);
        if (done) {
            done = recalc(jobNo, totals, error);
            done = step(m_rollback, error) && done;
        }
        if (m_prepareEachCall)
            finalize();
        return done;
    }

private:
    bool prepareAll(QString *error) {
        return prepare(&m_begin, "BEGIN IMMEDIATE", error) && prepare(&m_rollback, "ROLLBACK", error) &&
               prepare(&m_job,
                       "SELECT OneShopRate, JobShopRate, Quantity, InvoiceEach FROM Job WHERE JobNo = ?",
                       error) &&
               prepare(
                   &m_rows,
                   "SELECT 0, JobOper.SeqNo, JobOper.ID, JobOper.OperNo, JobOper.OperTime_Amount, "
                   "JobOper.OperShopRate, Operation.OperType, (SELECT SUM(TimeLog.AccumTime) FROM TimeLog "
                   "WHERE TimeLog.JobNo = JobOper.JobNo AND TimeLog.OperNo = JobOper.OperNo) "
                   "FROM JobOper LEFT JOIN Operation ON Operation.OperNo = JobOper.OperNo "
                   "WHERE JobOper.JobNo = ? "
                   "UNION ALL SELECT 1, 0, 0, 0, 0, CostAmount, NULL, NULL FROM JobMiscCost WHERE JobNo = ? "
                   "ORDER BY 1, 2, 3",
                   error) &&
               prepare(&m_writeOperation, "UPDATE JobOper SET OperTime_Amount = ? WHERE ID = ?", error) &&
               prepare(&m_writeJob,
                       "UPDATE Job SET JobShopCost = ?, TotalHours = ?, InvoiceTotal = ? WHERE JobNo = ?",
                       error);
    }

    bool recalc(qint64 jobNo, JobTotals *totals, QString *error) {
        JobTotalsInput input;
        sqlite3_bind_int64(m_job, 1, jobNo);
        const int found = sqlite3_step(m_job);
        if (found == SQLITE_ROW) {
            input.oneShopRate = sqlite3_column_int64(m_job, 0) != 0;
            input.jobShopRate = Money::fromDouble(sqlite3_column_double(m_job, 1));
            if (sqlite3_column_type(m_job, 2) != SQLITE_NULL)
                input.quantity = sqlite3_column_int64(m_job, 2);
            if (sqlite3_column_type(m_job, 3) != SQLITE_NULL)
                input.invoiceEach = Money::fromDouble(sqlite3_column_double(m_job, 3));
        }
        sqlite3_reset(m_job);
        if (found != SQLITE_ROW)
            return found == SQLITE_DONE || failed(error);

        struct Row {
            qint64 id;
            qint64 operNo;
            double loggedHours;
            JobTotalsOperation totals;
        };
        std::vector<Row> rows;
        sqlite3_bind_int64(m_rows, 1, jobNo);
        sqlite3_bind_int64(m_rows, 2, jobNo);
        while (sqlite3_step(m_rows) == SQLITE_ROW) {
            if (sqlite3_column_int(m_rows, 0) != 0) {
                input.fixedCosts.push_back(Money::fromDouble(sqlite3_column_double(m_rows, 5)));
                continue;
            }
            const auto *type = reinterpret_cast<const char *>(sqlite3_column_text(m_rows, 6));
            rows.push_back({sqlite3_column_int64(m_rows, 2),
                            sqlite3_column_int64(m_rows, 3),
                            RoundHours(sqlite3_column_double(m_rows, 7)),
                            {QString::fromUtf8(type), sqlite3_column_double(m_rows, 4),
                             Money::fromDouble(sqlite3_column_double(m_rows, 5))}});
        }
        sqlite3_reset(m_rows);

        QSet<qint64> counted;
        for (Row &row : rows) {
            if (row.totals.operType.trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) != 0)
                continue;
            double hours = 0;
            if (!counted.contains(row.operNo)) {
                counted.insert(row.operNo);
                hours = row.loggedHours;
            }
            if (row.totals.timeOrAmount == hours)
                continue;
            row.totals.timeOrAmount = hours;
            sqlite3_bind_double(m_writeOperation, 1, hours);
            sqlite3_bind_int64(m_writeOperation, 2, row.id);
            if (!step(m_writeOperation, error))
                return false;
        }
        for (const Row &row : rows)
            input.operations.push_back(row.totals);

        *totals = ComputeJobTotals(input);
        sqlite3_bind_double(m_writeJob, 1, totals->jobShopCost.toDouble());
        sqlite3_bind_double(m_writeJob, 2, totals->totalHours);
        if (totals->invoiceTotal)
            sqlite3_bind_double(m_writeJob, 3, totals->invoiceTotal->toDouble());
        else
            sqlite3_bind_null(m_writeJob, 3);
        sqlite3_bind_int64(m_writeJob, 4, jobNo);
        return step(m_writeJob, error);
    }

    bool prepare(sqlite3_stmt **statement, const char *sql, QString *error) {
        if (sqlite3_prepare_v2(m_db, sql, -1, statement, nullptr) != SQLITE_OK)
            return failed(error);
        m_statements.push_back(*statement);
        return true;
    }
    void finalize() {
        for (sqlite3_stmt *statement : m_statements)
            sqlite3_finalize(statement);
        m_statements.clear();
    }
    bool step(sqlite3_stmt *statement, QString *error) {
        const int result = sqlite3_step(statement);
        sqlite3_reset(statement);
        return result == SQLITE_DONE || failed(error);
    }
    bool failed(QString *error) {
        *error = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "cannot open the database");
        return false;
    }

    bool m_prepareEachCall = false;
    sqlite3 *m_db = nullptr;
    std::vector<sqlite3_stmt *> m_statements;
    sqlite3_stmt *m_begin = nullptr;
    sqlite3_stmt *m_rollback = nullptr;
    sqlite3_stmt *m_job = nullptr;
    sqlite3_stmt *m_rows = nullptr;
    sqlite3_stmt *m_writeOperation = nullptr;
    sqlite3_stmt *m_writeJob = nullptr;
};

void RecalcRandomJobRaw(benchmark::State &state, int times, bool prepareEachCall) {
    ShopFolder *shop = openShop(state, Engine::SQLite, shopOf(times));
    if (!shop)
        return;
    RawRecalc raw(prepareEachCall);
    QString error;
    if (!raw.open(shop->filePath(QStringLiteral("Tavex.mdb")), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    JobPicker picker;
    for (auto _ : state) {
        JobTotals totals;
        if (!raw.run(picker.next(), &totals, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(totals.jobShopCost);
    }
    setCounters(state);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    std::vector<char *> arguments = BenchArguments(argc, argv);
    int count = int(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    // Benchmarks over one shop follow one another, so each shop is made once.
    for (const auto &[engine, engineName] :
         {std::pair{Engine::SQLite, "sqlite"}, std::pair{Engine::PostgreSQL, "postgresql"}}) {
        for (const int times : {1, 10}) {
            const Engine e = engine;
            const std::string suffix = "/shop:" + std::to_string(times) + "x/" + engineName;
            benchmark::RegisterBenchmark(
                ("RecalcJobCost" + suffix).c_str(),
                [e, times](benchmark::State &state) { RecalcRandomJob(state, e, times); })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
            if (engine != Engine::SQLite)
                continue;
            for (const bool each : {false, true})
                benchmark::RegisterBenchmark(
                    ("RecalcJobCostSqlite3/shop:" + std::to_string(times) + "x" +
                     (each ? "/prepared:each" : "/prepared:once") + "/sqlite")
                        .c_str(),
                    [times, each](benchmark::State &state) { RecalcRandomJobRaw(state, times, each); })
                    ->Unit(benchmark::kMicrosecond)
                    ->UseRealTime();
        }
    }
    RatioReporter reporter({
        {"RecalcJobCost/shop:10x/sqlite", "RecalcJobCostSqlite3/shop:10x/prepared:once/sqlite",
         "Qt SQL over the SQLite library prepared once, 10x shop", 1.3, false},
        {"RecalcJobCost/shop:1x/sqlite", "RecalcJobCostSqlite3/shop:1x/prepared:once/sqlite",
         "Qt SQL over the SQLite library prepared once, 1x shop", 1.3, false},
        {"RecalcJobCost/shop:10x/sqlite", "RecalcJobCostSqlite3/shop:10x/prepared:each/sqlite",
         "Qt SQL over the SQLite library prepared on every call, 10x shop", 0, false},
        {"RecalcJobCost/shop:10x/sqlite", "RecalcJobCost/shop:1x/sqlite", "10x shop over 1x, sqlite", 1.25, false},
        {"RecalcJobCost/shop:10x/postgresql", "RecalcJobCost/shop:1x/postgresql", "10x shop over 1x, postgresql",
         1.25, false},
        {"RecalcJobCost/shop:10x/postgresql", "RecalcJobCost/shop:10x/sqlite", "PostgreSQL over SQLite, 10x shop",
         3, false},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_shops.close();
    StopBenchServer();
    return 0;
}
