// How long a stock move takes: an issue of one unit and the stock-in of a purchase order's received
// line through StockMoves, on a SQLite file and on a PostgreSQL server; on SQLite also the same
// statements through the SQLite library directly, the floor Qt SQL is measured against. Each move
// runs as the user makes it, committed (on SQLite a write of the journal to the disk), and once more
// in a transaction that is rolled back (the move a savepoint of it), which leaves the statements'
// own work alone. Goal: a committed move under 1.5x the SQLite library's.
#include "BenchShop.h"
#include "RawSqlite.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "StockMoves.h"
#include "Transaction.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr qint64 kEmployee = 1;
constexpr qint64 kCustomer = 1;
const QDate kDay(2024, 5, 20);

ShopSize shopSize() {
    ShopSize size;
    size.jobs = 500;
    size.estimates = 200;
    return size;
}

// The rows the moves work on, made once a shop: an inventory of 10,000 items among which the one
// issued holds stock enough for any run, and an order whose line has an unstocked receipt.
struct StockRows {
    qint64 item = 0;
    qint64 line = 0;
    qint64 poNumber = 0;
    qint64 receipt = 0; // the unstocked one
};
BenchShopCache g_shops;
StockRows g_rows;

bool exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error) {
    QSqlQuery query(db);
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

bool addStock(ShopFolder &shop, QString *error) {
    const QSqlDatabase db = shop.db();
    Transaction transaction(db);
    const std::optional<qint64> type = InsertReturningKey(
        db, QStringLiteral("INSERT INTO ItemTypes (Description, Parent) VALUES ('Bench', 0)"),
        QStringLiteral("ID"), {}, error);
    const std::optional<qint64> location = InsertReturningKey(
        db, QStringLiteral("INSERT INTO ItemLocations (Description, Parent) VALUES ('Bench', 0)"),
        QStringLiteral("ID"), {}, error);
    if (!type || !location)
        return false;
    if (!exec(db,
              QStringLiteral(
                  "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 10000) "
                  "INSERT INTO Items (Description, PartNumber, Units, Quantity, FlagQuantity, PricePer, "
                  "Type, Location) SELECT 'Bench part ' || k, 'BP-' || k, 'EA', 100, 10, 1.25, "
                  "CAST(? AS bigint), CAST(? AS bigint) FROM n"),
              {*type, *location}, error))
        return false;
    const std::optional<qint64> item = InsertReturningKey(
        db,
        QStringLiteral(
            "INSERT INTO Items (Description, PartNumber, Units, Quantity, FlagQuantity, PricePer, Type, "
            "Location) VALUES ('Hex Bolt M8', 'HB-M8', 'EA', 1000000000, 8, 0.35, ?, ?)"),
        QStringLiteral("ID"), {*type, *location}, error);
    if (!item)
        return false;
    QSqlQuery order(db);
    if (!order.exec(QStringLiteral("SELECT COALESCE(MAX(OrderNumber), 0) + 1 FROM POVendor")) ||
        !order.next()) {
        *error = order.lastError().text();
        return false;
    }
    const qint64 poNumber = order.value(0).toLongLong();
    order.finish();
    if (!exec(db,
              QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company) VALUES (?, 1, 'Bench')"),
              {poNumber}, error))
        return false;
    const std::optional<qint64> line = InsertReturningKey(
        db,
        QStringLiteral(
            "INSERT INTO POItem (PONumber, ItemNumber, Quantity, PartNumber, Description, UnitPrice, "
            "ReceivedQuantity, UnitOfMeasure) VALUES (?, 1, 20, 'HB-M8', 'Hex Bolt M8', 0.35, 12, 'EA')"),
        QStringLiteral("ID"), {poNumber}, error);
    if (!line)
        return false;
    // Received 7 (stocked as it came in) and 5, which the stock-in takes.
    const QString receipt = QStringLiteral("INSERT INTO POReceived (ItemID, PONumber, QtyRecvd, Date, EmpID, "
                                           "StockInventory) VALUES (?, ?, ?, '2024-05-19', 1, ?)");
    if (!InsertReturningKey(db, receipt, QStringLiteral("ID"), {*line, poNumber, 7, 1}, error))
        return false;
    const std::optional<qint64> open =
        InsertReturningKey(db, receipt, QStringLiteral("ID"), {*line, poNumber, 5, 0}, error);
    if (!open)
        return false;
    if (!transaction.commit()) {
        *error = transaction.error();
        return false;
    }
    g_rows = {*item, *line, poNumber, *open};
    if (shop.engine() == Engine::PostgreSQL && !QSqlQuery(db).exec(QStringLiteral("VACUUM ANALYZE"))) {
        *error = QStringLiteral("cannot vacuum the shop");
        return false;
    }
    return true;
}

ShopFolder *openShop(benchmark::State &state, Engine engine) {
    return g_shops.open(state, engine, shopSize(), addStock);
}

enum class Move { Issue, StockInPO };
// How the move's transaction ends: committed as the user makes it, or rolled back (the move then a
// savepoint of a transaction around it).
enum class End { Commit, Rollback };

// What a committed stock-in took: the receipt made unstocked again, outside the timing.
const char *kReopenReceipt = "UPDATE POReceived SET StockInventory = 0, QtyStocked = NULL WHERE ID = ?";

void MoveThroughStockMoves(benchmark::State &state, Engine engine, Move move, End end) {
    ShopFolder *shop = openShop(state, engine);
    if (!shop)
        return;
    const QSqlDatabase db = shop->db();
    StockIssue issue;
    issue.itemId = g_rows.item;
    issue.employee = kEmployee;
    issue.kind = IssueKind::Sales;
    issue.issueTo = kCustomer;
    issue.date = kDay;
    issue.quantity = 1;
    QString error;
    // The receipt a committed run before took is there to stock again.
    if (move == Move::StockInPO && !exec(db, QString::fromLatin1(kReopenReceipt), {g_rows.receipt}, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        if (move == Move::StockInPO && end == End::Commit) {
            state.PauseTiming();
            const bool reopened = exec(db, QString::fromLatin1(kReopenReceipt), {g_rows.receipt}, &error);
            state.ResumeTiming();
            if (!reopened) {
                state.SkipWithError(qPrintable(error));
                break;
            }
        }
        std::optional<Transaction> around;
        if (end == End::Rollback)
            around.emplace(db);
        const StockMoveOutcome outcome =
            move == Move::Issue ? IssueStock(db, issue)
                                : StockInPOLine(db, g_rows.item, g_rows.line, kEmployee, kDay, 5);
        if (!outcome.done()) {
            state.SkipWithError(qPrintable(StockMoveMessage(outcome)));
            break;
        }
        benchmark::DoNotOptimize(outcome.onHand);
    }
}

// The moves' statements through the SQLite library itself, in the same order with the same
// values, each prepared once: what is left of a move's time when Qt SQL is taken away.
class RawMoves : public RawSqlite {
public:
    bool open(const QString &path, QString *error) {
        return openFile(path, kProgramPragmas, error) && prepareAll(error);
    }

    // What a committed stock-in took, made unstocked again.
    bool reopenReceipt(QString *error) {
        sqlite3_bind_int64(m_reopen, 1, g_rows.receipt);
        return step(m_reopen, error);
    }

    bool run(Move move, End end, qint64 *onHand, QString *error) {
        if (!step(m_begin, error) || (end == End::Rollback && !step(m_savepoint, error)))
            return false;
        bool done = (move == Move::Issue ? issue(error) : stockIn(error)) && readOnHand(onHand, error);
        if (end == End::Commit) {
            if (done)
                return step(m_commit, error);
            step(m_rollback, nullptr);
            return false;
        }
        done = done && step(m_release, error);
        return step(m_rollback, error) && done;
    }

private:
    bool prepareAll(QString *error) {
        return prepare(&m_begin, "BEGIN IMMEDIATE", error) && prepare(&m_rollback, "ROLLBACK", error) &&
               prepare(&m_commit, "COMMIT", error) && prepare(&m_reopen, kReopenReceipt, error) &&
               prepare(&m_savepoint, "SAVEPOINT tavex_level_2", error) &&
               prepare(&m_release, "RELEASE SAVEPOINT tavex_level_2", error) &&
               prepare(&m_lower, "UPDATE Items SET Quantity = Quantity - ? WHERE ID = ? AND Quantity >= ?",
                       error) &&
               prepare(&m_insertIssue,
                       "INSERT INTO ItemIssue (ItemID, Quantity, Employee, Date, IssueTo, Type) VALUES (?, "
                       "?, ?, ?, "
                       "?, ?)",
                       error) &&
               prepare(&m_lineOrder, "SELECT PONumber FROM POItem WHERE ID = ?", error) &&
               prepare(&m_unstocked,
                       "SELECT COALESCE(SUM(QtyRecvd), 0) FROM POReceived WHERE ItemID = ? AND "
                       "StockInventory = 0",
                       error) &&
               prepare(&m_vendor, "SELECT VendorID FROM POVendor WHERE OrderNumber = ? ORDER BY VendorID",
                       error) &&
               prepare(&m_raise, "UPDATE Items SET Quantity = COALESCE(Quantity, 0) + ? WHERE ID = ?",
                       error) &&
               prepare(&m_insertReStock,
                       "INSERT INTO ItemReStock (ItemID, Quantity, Employee, Date, Type, Number, Vendor) "
                       "VALUES (?, ?, "
                       "?, ?, ?, ?, ?)",
                       error) &&
               prepare(&m_mark,
                       "UPDATE POReceived SET StockInventory = 1 WHERE ItemID = ? AND StockInventory = 0",
                       error) &&
               prepare(&m_onHand, "SELECT Quantity, FlagQuantity FROM Items WHERE ID = ?", error);
    }

    bool issue(QString *error) {
        sqlite3_bind_int64(m_lower, 1, 1);
        sqlite3_bind_int64(m_lower, 2, g_rows.item);
        sqlite3_bind_int64(m_lower, 3, 1);
        if (!step(m_lower, error) || sqlite3_changes(m_db) != 1)
            return failed(error);
        sqlite3_bind_int64(m_insertIssue, 1, g_rows.item);
        sqlite3_bind_int64(m_insertIssue, 2, 1);
        sqlite3_bind_int64(m_insertIssue, 3, kEmployee);
        sqlite3_bind_text(m_insertIssue, 4, "2024-05-20", -1, SQLITE_STATIC);
        sqlite3_bind_int64(m_insertIssue, 5, kCustomer);
        sqlite3_bind_text(m_insertIssue, 6, "Sales", -1, SQLITE_STATIC);
        return step(m_insertIssue, error);
    }

    bool stockIn(QString *error) {
        constexpr qint64 quantity = 5;
        sqlite3_bind_int64(m_lineOrder, 1, g_rows.line);
        qint64 poNumber = 0;
        if (!single(m_lineOrder, &poNumber, error) || poNumber == 0)
            return failed(error);
        sqlite3_bind_int64(m_unstocked, 1, g_rows.line);
        qint64 unstocked = 0;
        if (!single(m_unstocked, &unstocked, error) || quantity > unstocked)
            return failed(error);
        sqlite3_bind_int64(m_vendor, 1, poNumber);
        qint64 vendor = 0;
        if (!single(m_vendor, &vendor, error))
            return false;
        sqlite3_bind_int64(m_raise, 1, quantity);
        sqlite3_bind_int64(m_raise, 2, g_rows.item);
        if (!step(m_raise, error) || sqlite3_changes(m_db) != 1)
            return failed(error);
        sqlite3_bind_int64(m_insertReStock, 1, g_rows.item);
        sqlite3_bind_int64(m_insertReStock, 2, quantity);
        sqlite3_bind_int64(m_insertReStock, 3, kEmployee);
        sqlite3_bind_text(m_insertReStock, 4, "2024-05-20", -1, SQLITE_STATIC);
        sqlite3_bind_text(m_insertReStock, 5, "PO", -1, SQLITE_STATIC);
        sqlite3_bind_int64(m_insertReStock, 6, poNumber);
        sqlite3_bind_int64(m_insertReStock, 7, vendor);
        if (!step(m_insertReStock, error))
            return false;
        sqlite3_bind_int64(m_mark, 1, g_rows.line);
        return step(m_mark, error);
    }

    bool readOnHand(qint64 *onHand, QString *error) {
        sqlite3_bind_int64(m_onHand, 1, g_rows.item);
        if (sqlite3_step(m_onHand) != SQLITE_ROW) {
            sqlite3_reset(m_onHand);
            return failed(error);
        }
        *onHand = qint64(sqlite3_column_double(m_onHand, 0));
        benchmark::DoNotOptimize(sqlite3_column_double(m_onHand, 1));
        sqlite3_reset(m_onHand);
        return true;
    }

    // The first column of the statement's one row as a whole number (0 when there is no row).
    bool single(sqlite3_stmt *statement, qint64 *value, QString *error) {
        const int result = sqlite3_step(statement);
        *value = result == SQLITE_ROW ? qint64(sqlite3_column_double(statement, 0)) : 0;
        sqlite3_reset(statement);
        return result == SQLITE_ROW || result == SQLITE_DONE || failed(error);
    }

    sqlite3_stmt *m_begin = nullptr;
    sqlite3_stmt *m_rollback = nullptr;
    sqlite3_stmt *m_commit = nullptr;
    sqlite3_stmt *m_reopen = nullptr;
    sqlite3_stmt *m_savepoint = nullptr;
    sqlite3_stmt *m_release = nullptr;
    sqlite3_stmt *m_lower = nullptr;
    sqlite3_stmt *m_insertIssue = nullptr;
    sqlite3_stmt *m_lineOrder = nullptr;
    sqlite3_stmt *m_unstocked = nullptr;
    sqlite3_stmt *m_vendor = nullptr;
    sqlite3_stmt *m_raise = nullptr;
    sqlite3_stmt *m_insertReStock = nullptr;
    sqlite3_stmt *m_mark = nullptr;
    sqlite3_stmt *m_onHand = nullptr;
};

void MoveThroughSqlite3(benchmark::State &state, Move move, End end) {
    ShopFolder *shop = openShop(state, Engine::SQLite);
    if (!shop)
        return;
    RawMoves raw;
    if (!OpenRaw(state, raw, *shop))
        return;
    QString error;
    if (move == Move::StockInPO && !raw.reopenReceipt(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        if (move == Move::StockInPO && end == End::Commit) {
            state.PauseTiming();
            const bool reopened = raw.reopenReceipt(&error);
            state.ResumeTiming();
            if (!reopened) {
                state.SkipWithError(qPrintable(error));
                break;
            }
        }
        qint64 onHand = 0;
        if (!raw.run(move, end, &onHand, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(onHand);
    }
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    // Runs side by side are compared: each round runs every benchmark of a shop once, in a shuffled
    // order, and each ratio is the median of the rounds' ratios.
    const int rounds = InitializeBenchmarksInRounds(argc, argv);
    if (rounds == 0)
        return 1;
    std::mt19937 shuffle(20261218);
    for (const auto &[engine, engineName] : kBenchEngines) {
        const Engine e = engine;
        std::vector<NamedBenchmark> ofShop;
        for (const auto &[move, moveName] :
             {std::pair{Move::Issue, "Issue"}, std::pair{Move::StockInPO, "StockInPO"}}) {
            for (const auto &[end, endName] :
                 {std::pair{End::Commit, "committed"}, std::pair{End::Rollback, "rolledback"}}) {
                const Move m = move;
                const End n = end;
                ofShop.emplace_back(
                    std::string(moveName) + "/" + endName + "/" + engineName,
                    [e, m, n](benchmark::State &state) { MoveThroughStockMoves(state, e, m, n); });
                if (engine == Engine::SQLite)
                    ofShop.emplace_back(std::string(moveName) + "Sqlite3/" + endName + "/sqlite",
                                        [m, n](benchmark::State &state) { MoveThroughSqlite3(state, m, n); });
            }
        }
        RegisterShuffled(ofShop, rounds, shuffle, benchmark::kMicrosecond);
    }
    // A committed move waits for the disk, which is the user's wait too: its goal is in real time.
    // Rolled back, what is left is this process's work alone, so those figures are in processor time;
    // with a server half the work is the server's, so that ratio is in real time.
    RatioReporter reporter({
        {"Issue/committed/sqlite", "IssueSqlite3/committed/sqlite", "issue, Qt SQL over the SQLite library",
         1.5, false},
        {"StockInPO/committed/sqlite", "StockInPOSqlite3/committed/sqlite",
         "PO stock-in, Qt SQL over the SQLite library", 1.5, false},
        {"Issue/rolledback/sqlite", "IssueSqlite3/rolledback/sqlite",
         "issue rolled back, Qt SQL over the SQLite library", 0, true},
        {"StockInPO/rolledback/sqlite", "StockInPOSqlite3/rolledback/sqlite",
         "PO stock-in rolled back, Qt SQL over the SQLite library", 0, true},
        {"Issue/committed/postgresql", "Issue/committed/sqlite", "issue, PostgreSQL over SQLite", 0, false},
        {"StockInPO/committed/postgresql", "StockInPO/committed/sqlite",
         "PO stock-in, PostgreSQL over SQLite", 0, false},
    });
    return RunBenchmarks(&reporter, g_shops);
}
