// How long one scan at the terminal takes in a large shop, through the terminal's own functions: the
// job operation's state read as the start screen reads it, the start (StartJobOperation: the state
// read again, the stretch started, one committed transaction) and the suspend with its hours and cost
// rolled up (SuspendTimeLogRow, committed), on a random located in-house job operation by a random
// employee, on a SQLite file and on a PostgreSQL server; on SQLite also the same statements through
// the SQLite library directly, the floor Qt SQL is measured against. Both run in a shop of 500 jobs
// and in one ten times as large (jobs, operations and time records), since a scan should not grow
// with the shop. Goals: under 1.3x the SQLite library in processor time, within 1.25x between the two
// shops.
#include "BenchShop.h"
#include "RawSqlite.h"
#include "ShopFolder.h"
#include "JobOperations.h"
#include "ShopGenerator.h"
#include "TimeLog.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// 500 jobs of 10 operations on average with 210 time records each (about a hundred thousand time
// records), and the same ten times over.
ShopSize shopOf(int times) {
    ShopSize size;
    size.jobs = 500;
    size.operationsPerJob = 10;
    size.timeRecordsPerJob = 210;
    return size.times(times);
}

struct Target {
    qint64 jobNo;
    qint64 operNo;
    qint64 jobOperID;
};

// The shop the running benchmark works on: its in-house job operations and active employees. The
// scans add closed stretches to it, which changes its size by a fraction of a percent.
BenchShopCache g_shops;
std::vector<Target> g_targets;
std::vector<qint64> g_employees;

ShopFolder *openShop(benchmark::State &state, Engine engine, const ShopSize &size) {
    return g_shops.open(state, engine, size, [](ShopFolder &shop, QString *error) {
        g_targets.clear();
        g_employees.clear();
        QSqlQuery query(shop.db());
        // What the terminal starts without a supervisor: located in-house operations of jobs not
        // shipped, not finished nor in rework, that nobody is on. A scan leaves them so. The
        // generator locates none, so the in-house ones are located first, as the floor would have.
        if (!query.exec(QStringLiteral("UPDATE JobOper SET OperLocated = 1 WHERE OperNo IN "
                                       "(SELECT OperNo FROM Operation WHERE OperType = 'I')"))) {
            *error = QStringLiteral("cannot locate the job operations");
            return false;
        }
        if (!query.exec(QStringLiteral(
                "SELECT JobOper.JobNo, JobOper.OperNo, JobOper.ID FROM JobOper "
                "JOIN Operation ON Operation.OperNo = JobOper.OperNo JOIN Job ON Job.JobNo = JobOper.JobNo "
                "WHERE Operation.OperType = 'I' AND JobOper.OperLocated <> 0 AND COALESCE(Job.Shipped, 0) = 0 "
                "AND COALESCE(JobOper.Status, '') NOT IN ('F', 'R') AND NOT EXISTS (SELECT 1 FROM TimeLog "
                "WHERE TimeLog.JobNo = JobOper.JobNo AND TimeLog.OperNo = JobOper.OperNo AND TimeLog.Status = 'A') "
                "ORDER BY JobOper.ID"))) {
            *error = QStringLiteral("cannot list the job operations");
            return false;
        }
        while (query.next())
            g_targets.push_back(
                {query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toLongLong()});
        if (!query.exec(
                QStringLiteral("SELECT EmpID FROM Employee WHERE EmpStatus = 'Active' ORDER BY EmpID"))) {
            *error = QStringLiteral("cannot list the employees");
            return false;
        }
        while (query.next())
            g_employees.push_back(query.value(0).toLongLong());
        if (g_targets.empty() || g_employees.empty()) {
            *error = QStringLiteral("the shop has no in-house job operations or no employees");
            return false;
        }
        return true;
    });
}

// The same random scans, in the same order, for every benchmark.
class ScanPicker {
public:
    std::pair<qint64, Target> next() {
        std::uniform_int_distribution<size_t> employee(0, g_employees.size() - 1);
        std::uniform_int_distribution<size_t> target(0, g_targets.size() - 1);
        const qint64 empID = g_employees.at(employee(m_random));
        return {empID, g_targets.at(target(m_random))};
    }

private:
    std::mt19937_64 m_random{20210104};
};

const QDateTime kStart(QDate(2026, 3, 2), QTime(6, 50));
const QDateTime kStop(QDate(2026, 3, 2), QTime(10, 20));

void setCounters(benchmark::State &state) {
    state.counters["job_operations"] = double(g_shops.figures().jobOperations);
    state.counters["time_records"] = double(g_shops.figures().timeRecords);
}

void Scan(benchmark::State &state, Engine engine, int times) {
    ShopFolder *shop = openShop(state, engine, shopOf(times));
    if (!shop)
        return;
    const QSqlDatabase db = shop->db();
    const TimeLogClock clock = [] { return kStart; };
    ScanPicker picker;
    for (auto _ : state) {
        const auto [empID, target] = picker.next();
        qint64 id = 0;
        // The start screen reads the operation's state to decide what kind of start it offers.
        QString error;
        const std::optional<Barcode::StartState> shown =
            Barcode::ReadStartState(db, target.jobOperID, empID, &error);
        Barcode::StartApproval approval;
        approval.kind = shown ? Barcode::StartKindOf(shown->status, shown->shipped) : Barcode::StartKind::Normal;
        approval.outOfSequence = true; // the operator allowed it: any operation of the job may start
        TimeLogResult result = shown ? Barcode::StartJobOperation(db, empID, target.jobOperID, approval, 0, clock, &id)
                                     : TimeLogResult::Failed(error);
        if (result.done()) {
            QDateTime stop = kStop;
            result = SuspendTimeLogRow(db, id, 1, 0, false, &stop);
        }
        if (!result.done()) {
            state.SkipWithError(qPrintable(result.error));
            break;
        }
    }
    setCounters(state);
}

// The scan's statements through the SQLite library itself, prepared once, with the same rules: what
// is left of the scan's time when Qt SQL is taken away.
class RawScan : public RawSqlite {
public:
    bool open(const QString &path, QString *error) {
        if (!openFile(path, kProgramPragmas, error))
            return false;
        return prepare(&m_begin, "BEGIN IMMEDIATE", error) && prepare(&m_commit, "COMMIT", error) &&
               prepare(&m_state,
                       "SELECT JobOper.JobNo, JobOper.OperNo, JobOper.SeqNo, JobOper.Status, "
                       "JobOper.OperLocated, Operation.OperType, Job.Shipped, Job.OrderRequired, "
                       "(SELECT COUNT(*) FROM TimeLog WHERE TimeLog.EmpID = ? AND TimeLog.JobNo = JobOper.JobNo "
                       "AND TimeLog.OperNo = JobOper.OperNo AND TimeLog.Status = 'A') "
                       "FROM JobOper INNER JOIN Job ON Job.JobNo = JobOper.JobNo "
                       "LEFT JOIN Operation ON Operation.OperNo = JobOper.OperNo WHERE JobOper.ID = ?",
                       error) &&
               prepare(&m_openJobsUp,
                       "UPDATE Employee SET OpenJobs = COALESCE(OpenJobs, 0) + 1 WHERE EmpID = ?", error) &&
               prepare(&m_insert,
                       "INSERT INTO TimeLog (EmpID, JobNo, OperNo, Status, StartDate, ReworkFlag, SignID) "
                       "VALUES (?, ?, ?, 'A', ?, ?, ?)",
                       error) &&
               prepare(&m_setStatus, "UPDATE JobOper SET Status = ? WHERE JobNo = ? AND OperNo = ?", error) &&
               prepare(&m_read, "SELECT EmpID, JobNo, OperNo, StartDate, Status FROM TimeLog WHERE ID = ?",
                       error) &&
               prepare(&m_close,
                       "UPDATE TimeLog SET AccumTime = ?, Status = 'D', SuspDate = ?, PartsQty = ?, "
                       "PartsScrap = ?, PartsFlag = ? WHERE ID = ? AND Status = 'A'",
                       error) &&
               prepare(&m_current,
                       "SELECT Status FROM JobOper WHERE JobNo = ? AND OperNo = ? "
                       "AND (Status IS NULL OR Status <> 'F') AND NOT EXISTS "
                       "(SELECT 1 FROM TimeLog WHERE TimeLog.JobNo = JobOper.JobNo "
                       "AND TimeLog.OperNo = JobOper.OperNo AND TimeLog.Status = 'A') "
                       "ORDER BY SeqNo, ID LIMIT 1",
                       error) &&
               prepare(&m_openJobsDown,
                       "UPDATE Employee SET OpenJobs = CASE WHEN OpenJobs > 0 THEN OpenJobs - 1 ELSE 0 END "
                       "WHERE EmpID = ?",
                       error) &&
               prepare(&m_oper,
                       "SELECT JobOper.ID, JobOper.OperShopRate, Job.JobNo, Job.OneShopRate, "
                       "Job.JobShopRate, Job.Quantity FROM JobOper "
                       "LEFT JOIN Job ON Job.JobNo = JobOper.JobNo "
                       "WHERE JobOper.JobNo = ? AND JobOper.OperNo = ? "
                       "ORDER BY JobOper.SeqNo, JobOper.ID LIMIT 1",
                       error) &&
               prepare(&m_operHours,
                       "UPDATE JobOper SET OperTime_Amount = "
                       "ROUND(CAST(COALESCE(OperTime_Amount, 0) + ? AS numeric), 2) WHERE ID = ?",
                       error) &&
               prepare(
                   &m_jobTotals,
                   "UPDATE Job SET TotalHours = ROUND(CAST(COALESCE(TotalHours, 0) + ? AS numeric), 2), "
                   "JobShopCost = ROUND(CAST(COALESCE(JobShopCost, 0) + ? AS numeric), 4) WHERE JobNo = ?",
                   error);
    }

    bool scan(qint64 empID, const Target &target, QString *error) {
        // The start screen's read, then the start with the same read inside its transaction.
        if (!readState(empID, target, error) || !step(m_begin, error))
            return false;
        if (!readState(empID, target, error))
            return rollback();
        sqlite3_bind_int64(m_openJobsUp, 1, empID);
        if (!step(m_openJobsUp, error))
            return rollback();
        const QByteArray start = TimeLogTimeText(kStart).toUtf8();
        sqlite3_bind_int64(m_insert, 1, empID);
        sqlite3_bind_int64(m_insert, 2, target.jobNo);
        sqlite3_bind_int64(m_insert, 3, target.operNo);
        sqlite3_bind_text(m_insert, 4, start.constData(), int(start.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(m_insert, 5, 0);
        sqlite3_bind_int64(m_insert, 6, 0);
        if (!step(m_insert, error))
            return rollback();
        const qint64 id = sqlite3_last_insert_rowid(m_db);
        if (!setStatus("A", target, error))
            return rollback();
        if (!step(m_commit, error))
            return rollback();

        // Suspend.
        if (!step(m_begin, error))
            return false;
        sqlite3_bind_int64(m_read, 1, id);
        if (sqlite3_step(m_read) != SQLITE_ROW) {
            sqlite3_reset(m_read);
            return failed(error) && rollback();
        }
        const qint64 rowEmp = sqlite3_column_int64(m_read, 0);
        const QDateTime rowStart = TimeLogTimeFromText(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_read, 3))));
        sqlite3_reset(m_read);
        const double hours = StretchHours(rowStart, kStop);
        const QByteArray stop = TimeLogTimeText(kStop).toUtf8();
        sqlite3_bind_double(m_close, 1, hours);
        sqlite3_bind_text(m_close, 2, stop.constData(), int(stop.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(m_close, 3, 1);
        sqlite3_bind_int64(m_close, 4, 0);
        sqlite3_bind_int(m_close, 5, 0);
        sqlite3_bind_int64(m_close, 6, id);
        if (!step(m_close, error) || sqlite3_changes(m_db) != 1)
            return rollback();
        {
            sqlite3_bind_int64(m_current, 1, target.jobNo);
            sqlite3_bind_int64(m_current, 2, target.operNo);
            QString status;
            if (sqlite3_step(m_current) == SQLITE_ROW)
                status = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_current, 0)))
                             .trimmed()
                             .toUpper();
            sqlite3_reset(m_current);
            const char *next = status == QLatin1String("A")   ? "D"
                               : status == QLatin1String("R") ? "F"
                                                              : nullptr;
            if (next && !setStatus(next, target, error))
                return rollback();
        }
        sqlite3_bind_int64(m_openJobsDown, 1, rowEmp);
        if (!step(m_openJobsDown, error))
            return rollback();

        sqlite3_bind_int64(m_oper, 1, target.jobNo);
        sqlite3_bind_int64(m_oper, 2, target.operNo);
        if (sqlite3_step(m_oper) == SQLITE_ROW) {
            const qint64 operID = sqlite3_column_int64(m_oper, 0);
            const Money operRate = Money::fromDouble(sqlite3_column_double(m_oper, 1));
            const bool jobFound = sqlite3_column_type(m_oper, 2) != SQLITE_NULL;
            Money perPiece;
            if (jobFound) {
                const bool atJobRate =
                    sqlite3_column_type(m_oper, 3) == SQLITE_NULL || sqlite3_column_int64(m_oper, 3) != 0;
                const Money rate =
                    ShopRate(atJobRate, Money::fromDouble(sqlite3_column_double(m_oper, 4)), operRate);
                perPiece = StretchCostPerPiece(hours, rate,
                                               sqlite3_column_type(m_oper, 5) == SQLITE_NULL
                                                   ? std::nullopt
                                                   : std::optional<qint64>(sqlite3_column_int64(m_oper, 5)));
            }
            sqlite3_reset(m_oper);
            sqlite3_bind_double(m_operHours, 1, hours);
            sqlite3_bind_int64(m_operHours, 2, operID);
            if (!step(m_operHours, error))
                return rollback();
            if (jobFound) {
                sqlite3_bind_double(m_jobTotals, 1, hours);
                sqlite3_bind_double(m_jobTotals, 2, perPiece.toDouble());
                sqlite3_bind_int64(m_jobTotals, 3, target.jobNo);
                if (!step(m_jobTotals, error))
                    return rollback();
            }
        } else {
            sqlite3_reset(m_oper);
        }
        return step(m_commit, error) || rollback();
    }

private:
    bool readState(qint64 empID, const Target &target, QString *error) {
        sqlite3_bind_int64(m_state, 1, empID);
        sqlite3_bind_int64(m_state, 2, target.jobOperID);
        const int result = sqlite3_step(m_state);
        if (result == SQLITE_ROW) {
            for (int c = 0; c < 9; ++c)
                benchmark::DoNotOptimize(sqlite3_column_value(m_state, c));
        }
        sqlite3_reset(m_state);
        return result == SQLITE_ROW || failed(error);
    }
    bool setStatus(const char *status, const Target &target, QString *error) {
        sqlite3_bind_text(m_setStatus, 1, status, -1, SQLITE_STATIC);
        sqlite3_bind_int64(m_setStatus, 2, target.jobNo);
        sqlite3_bind_int64(m_setStatus, 3, target.operNo);
        return step(m_setStatus, error);
    }
    bool rollback() {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    sqlite3_stmt *m_begin = nullptr;
    sqlite3_stmt *m_commit = nullptr;
    sqlite3_stmt *m_state = nullptr;
    sqlite3_stmt *m_openJobsUp = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    sqlite3_stmt *m_setStatus = nullptr;
    sqlite3_stmt *m_read = nullptr;
    sqlite3_stmt *m_close = nullptr;
    sqlite3_stmt *m_current = nullptr;
    sqlite3_stmt *m_openJobsDown = nullptr;
    sqlite3_stmt *m_oper = nullptr;
    sqlite3_stmt *m_operHours = nullptr;
    sqlite3_stmt *m_jobTotals = nullptr;
};

void ScanRaw(benchmark::State &state, int times) {
    ShopFolder *shop = openShop(state, Engine::SQLite, shopOf(times));
    if (!shop)
        return;
    RawScan raw;
    if (!OpenRaw(state, raw, *shop))
        return;
    QString error;
    ScanPicker picker;
    for (auto _ : state) {
        const auto [empID, target] = picker.next();
        if (!raw.scan(empID, target, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    setCounters(state);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    // Runs side by side are compared, not runs minutes apart on a shared machine: a scan through the
    // terminal's functions and the same scan through the SQLite library run in rounds, by turns in
    // one shop, and each ratio is taken from the medians of the rounds. Google Benchmark's random
    // interleaving would shuffle the runs of all the shops together, and only one shop is open at a
    // time (a program has one main connection), so every other run would make its shop anew (the
    // 10x one takes a minute); the two sizes and the two engines are therefore measured one after
    // the other, and the ratio between the shops is of runs that did not alternate.
    const int rounds = InitializeBenchmarksInRounds(argc, argv);
    if (rounds == 0)
        return 1;
    for (const auto &[engine, engineName] : kBenchEngines) {
        for (const int times : {1, 10}) {
            const Engine e = engine;
            const std::string shop = "/shop:" + std::to_string(times) + "x/";
            std::vector<NamedBenchmark> ofShop;
            ofShop.emplace_back("Scan" + shop + engineName,
                                [e, times](benchmark::State &state) { Scan(state, e, times); });
            if (engine == Engine::SQLite)
                ofShop.emplace_back("ScanSqlite3" + shop + "sqlite",
                                    [times](benchmark::State &state) { ScanRaw(state, times); });
            RegisterByTurns(ofShop, rounds, benchmark::kMicrosecond);
        }
    }
    // Real time is mostly the two commits' waits for the disk, the same for both sides and noisy
    // when other programs write; the processor time is the part the code decides.
    RatioReporter reporter({
        {"Scan/shop:10x/sqlite", "ScanSqlite3/shop:10x/sqlite", "Qt SQL over the SQLite library, 10x shop", 1.3, true},
        {"Scan/shop:1x/sqlite", "ScanSqlite3/shop:1x/sqlite", "Qt SQL over the SQLite library, 1x shop", 1.3, true},
        {"Scan/shop:10x/sqlite", "Scan/shop:1x/sqlite", "10x shop over 1x, sqlite", 1.25, true},
        {"Scan/shop:10x/postgresql", "Scan/shop:1x/postgresql", "10x shop over 1x, postgresql", 1.25, false},
        {"ScanSqlite3/shop:10x/sqlite", "ScanSqlite3/shop:1x/sqlite", "10x shop over 1x, the SQLite library", 0, true},
    });
    return RunBenchmarks(&reporter, g_shops);
}
