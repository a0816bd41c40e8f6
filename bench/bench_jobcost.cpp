// How long the job cost roll-up of one job takes in a large shop: RecalcJobCost of a random job in
// a transaction that is rolled back, on a SQLite file and on a PostgreSQL server; on SQLite also
// the same statements through the SQLite library directly, which is the floor Qt SQL is measured
// against; and all of it in a shop a tenth the size, since the time of one job's roll-up should
// not grow with the shop.
#include "BenchShop.h"
#include "RawSqlite.h"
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

#include <algorithm>
#include <cstdlib>
#include <functional>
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
        // A server that has run a while has vacuumed and counted its tables (autovacuum), which a
        // shop loaded a moment ago has not had time to do: without it every index read also visits
        // the table's rows, and the plans are made blind.
        if (shop.engine() == Engine::PostgreSQL &&
            !QSqlQuery(shop.db()).exec(QStringLiteral("VACUUM ANALYZE"))) {
            *error = QStringLiteral("cannot vacuum the shop");
            return false;
        }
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
class RawRecalc : public RawSqlite {
    static constexpr size_t kHoursPerWrite = 32;

public:
    explicit RawRecalc(bool prepareEachCall) : m_prepareEachCall(prepareEachCall) {}

    bool open(const QString &path, QString *error) {
        // The page cache the programs open the file with.
        return openFile(path, "PRAGMA cache_size = -65536", error) &&
               (m_prepareEachCall || prepareAll(error));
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
        if (!prepare(&m_begin, "BEGIN IMMEDIATE", error) || !prepare(&m_rollback, "ROLLBACK", error) ||
            !prepare(
                &m_read,
                "SELECT 0, 0, Quantity, OneShopRate, InvoiceEach, JobShopRate, NULL, NULL FROM Job "
                "WHERE JobNo = ? "
                "UNION ALL SELECT 1, JobOper.SeqNo, JobOper.ID, JobOper.OperNo, JobOper.OperTime_Amount, "
                "JobOper.OperShopRate, (SELECT Operation.OperType FROM Operation WHERE Operation.OperNo = "
                "JobOper.OperNo), (SELECT SUM(TimeLog.AccumTime) FROM TimeLog WHERE TimeLog.JobNo = "
                "JobOper.JobNo AND TimeLog.OperNo = JobOper.OperNo) "
                "FROM JobOper WHERE JobOper.JobNo = ? "
                "UNION ALL SELECT 2, 0, 0, 0, NULL, CostAmount, NULL, NULL "
                "FROM JobMiscCost WHERE JobNo = ? "
                "ORDER BY 1, 2, 3",
                error) ||
            !prepare(&m_writeJob,
                     "UPDATE Job SET JobShopCost = ?, TotalHours = ?, InvoiceTotal = ? WHERE JobNo = ?",
                     error))
            return false;
        // The roll-up's writes of changed hours, one statement for each count of rows up to 32, are
        // prepared when first needed, as the kept statements are.
        m_writeHours.assign(kHoursPerWrite + 1, nullptr);
        return true;
    }

    // Writes the changed hours as RecalcJobCost does: up to 32 rows a statement.
    bool writeHours(const std::vector<std::pair<qint64, double>> &changed, QString *error) {
        for (size_t from = 0; from < changed.size(); from += kHoursPerWrite) {
            const size_t count = std::min(changed.size() - from, size_t(kHoursPerWrite));
            sqlite3_stmt *&statement = m_writeHours.at(count);
            if (!statement) {
                std::string sql = "UPDATE JobOper SET OperTime_Amount = NewHours.column2 FROM (VALUES ";
                for (size_t i = 0; i < count; ++i)
                    sql +=
                        std::string(i > 0 ? ", " : "") + "(CAST(? AS bigint), CAST(? AS double precision))";
                sql += ") AS NewHours WHERE JobOper.ID = NewHours.column1";
                if (!prepare(&statement, sql.c_str(), error))
                    return false;
            }
            for (size_t i = 0; i < count; ++i) {
                sqlite3_bind_int64(statement, int(2 * i + 1), changed[from + i].first);
                sqlite3_bind_double(statement, int(2 * i + 2), changed[from + i].second);
            }
            if (!step(statement, error))
                return false;
        }
        return true;
    }

    bool recalc(qint64 jobNo, JobTotals *totals, QString *error) {
        JobTotalsInput input;
        struct Row {
            qint64 id;
            qint64 operNo;
            double loggedHours;
            JobTotalsOperation totals;
        };
        std::vector<Row> rows;
        bool found = false;
        for (int i = 1; i <= 3; ++i)
            sqlite3_bind_int64(m_read, i, jobNo);
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(m_read)) == SQLITE_ROW) {
            switch (sqlite3_column_int(m_read, 0)) {
            case 0:
                found = true;
                if (sqlite3_column_type(m_read, 2) != SQLITE_NULL)
                    input.quantity = sqlite3_column_int64(m_read, 2);
                input.oneShopRate = sqlite3_column_int64(m_read, 3) != 0;
                if (sqlite3_column_type(m_read, 4) != SQLITE_NULL)
                    input.invoiceEach = Money::fromDouble(sqlite3_column_double(m_read, 4));
                input.jobShopRate = Money::fromDouble(sqlite3_column_double(m_read, 5));
                break;
            case 1: {
                const auto *type = reinterpret_cast<const char *>(sqlite3_column_text(m_read, 6));
                rows.push_back({sqlite3_column_int64(m_read, 2),
                                sqlite3_column_int64(m_read, 3),
                                RoundHours(sqlite3_column_double(m_read, 7)),
                                {QString::fromUtf8(type), sqlite3_column_double(m_read, 4),
                                 Money::fromDouble(sqlite3_column_double(m_read, 5))}});
                break;
            }
            default:
                input.fixedCosts.push_back(Money::fromDouble(sqlite3_column_double(m_read, 5)));
                break;
            }
        }
        sqlite3_reset(m_read);
        if (stepped != SQLITE_DONE)
            return failed(error);
        if (!found)
            return true;

        QSet<qint64> counted;
        std::vector<std::pair<qint64, double>> changed;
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
            changed.emplace_back(row.id, hours);
        }
        if (!writeHours(changed, error))
            return false;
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

    bool m_prepareEachCall = false;
    sqlite3_stmt *m_begin = nullptr;
    sqlite3_stmt *m_rollback = nullptr;
    sqlite3_stmt *m_read = nullptr;
    sqlite3_stmt *m_writeJob = nullptr;
    std::vector<sqlite3_stmt *> m_writeHours;
};

void RecalcRandomJobRaw(benchmark::State &state, int times, bool prepareEachCall) {
    ShopFolder *shop = openShop(state, Engine::SQLite, shopOf(times));
    if (!shop)
        return;
    RawRecalc raw(prepareEachCall);
    if (!OpenRaw(state, raw, *shop))
        return;
    QString error;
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
    // Runs side by side are compared, not runs minutes apart on a shared machine: the benchmarks of
    // one shop run in rounds, each round every one of them once in a shuffled order, and each ratio
    // is the median of the rounds' ratios. Rounds never mix shops: a shop of the 10x size takes a
    // minute to make and only one is open at a time, so the two sizes and the two engines are
    // measured one after the other.
    const int rounds = InitializeBenchmarksInRounds(argc, argv);
    if (rounds == 0)
        return 1;
    std::mt19937 shuffle(20261218);
    for (const auto &[engine, engineName] : kBenchEngines) {
        for (const int times : {1, 10}) {
            const Engine e = engine;
            std::vector<NamedBenchmark> ofShop;
            ofShop.emplace_back("RecalcJobCost/shop:" + std::to_string(times) + "x/" + engineName,
                                [e, times](benchmark::State &state) { RecalcRandomJob(state, e, times); });
            if (engine == Engine::SQLite) {
                for (const bool each : {false, true})
                    ofShop.emplace_back(
                        "RecalcJobCostSqlite3/shop:" + std::to_string(times) + "x" +
                            (each ? "/prepared:each" : "/prepared:once") + "/sqlite",
                        [times, each](benchmark::State &state) { RecalcRandomJobRaw(state, times, each); });
            }
            RegisterShuffled(ofShop, rounds, shuffle, benchmark::kMicrosecond);
        }
    }
    // On SQLite all the work is this process's, so its processor time is the fair figure on a busy
    // machine; with a server half the work is the server's, so those ratios are in real time.
    RatioReporter reporter({
        {"RecalcJobCost/shop:10x/sqlite", "RecalcJobCostSqlite3/shop:10x/prepared:once/sqlite",
         "Qt SQL over the SQLite library prepared once, 10x shop", 1.3, true},
        {"RecalcJobCost/shop:1x/sqlite", "RecalcJobCostSqlite3/shop:1x/prepared:once/sqlite",
         "Qt SQL over the SQLite library prepared once, 1x shop", 1.3, true},
        {"RecalcJobCost/shop:10x/sqlite", "RecalcJobCostSqlite3/shop:10x/prepared:each/sqlite",
         "Qt SQL over the SQLite library prepared on every call, 10x shop", 0, false},
        {"RecalcJobCost/shop:10x/sqlite", "RecalcJobCost/shop:1x/sqlite", "10x shop over 1x, sqlite", 1.25,
         true},
        {"RecalcJobCost/shop:10x/postgresql", "RecalcJobCost/shop:1x/postgresql",
         "10x shop over 1x, postgresql", 1.25, false},
        // The server alone spends more on the roll-up's statements than SQLite on the whole roll-up:
        // its floor there is the server (bench_serverfloor); this ratio is for information only.
        {"RecalcJobCost/shop:10x/postgresql", "RecalcJobCost/shop:10x/sqlite",
         "PostgreSQL over SQLite, 10x shop", 0, false},
    });
    return RunBenchmarks(&reporter, g_shops);
}
