// How long the tool explorer takes to list a type folder of 1,000 tools, as its user waits on a
// click: the folder's sub-folders, its tools in the crib and its checked-out tools with their latest
// active check-out, read into the rows the list shows (ReadFolderRows).
//
// - ListFolder/crib:50000: a crib of 3,000 type folders, 50,000 tools and 300,000 check-out rows,
//   on a SQLite file and on a PostgreSQL server.
// - ListFolderSqlite3/crib:50000: the same three statements through the SQLite library itself, each
//   row built into the same rows the reader hands the list. Goal: the Qt side under 1.5 times this.
// - ListFolderQtSql/crib:50000: the same statements through Qt SQL (kept prepared), every value
//   read, no rows built: the split between the database layer and the rows.
// - ListFolder/crib:5000: a crib of 5,000 tools (and 30,000 check-outs) whose busy folder holds the
//   same 1,000 tools. Goal: the large crib within 1.25 times this, so a folder's listing does not
//   grow with the crib around it.
//
// The benchmarks of one shop run by turns in rounds; the shops follow one another.
#include "BenchShop.h"
#include "CribRules.h"
#include "RawSqlite.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Statements.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QSqlRecord>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr qint64 kBusyTools = 1000;

ShopSize cribShop(qint64 tools, qint64 checkOuts) {
    ShopSize size;
    size.jobs = 300;
    size.estimates = 100;
    size.tools = tools;
    size.toolFolders = 3000;
    size.busyFolderTools = kBusyTools;
    size.toolCheckOuts = checkOuts;
    return size;
}

const ShopSize kLargeCrib = cribShop(50'000, 300'000);
const ShopSize kSmallCrib = cribShop(5'000, 30'000);

BenchShopCache g_shops;

bool describe(ShopFolder &shop, QString *error) {
    if (shop.engine() == Engine::PostgreSQL && !RunStatement(shop.db(), QStringLiteral("ANALYZE"), {}, error))
        return false;
    const ShopFigures &made = g_shops.figures();
    const std::optional<QVariant> inBusy = StatementValue(
        shop.db(), QStringLiteral("SELECT COUNT(*) FROM Tools WHERE Type = ?"), {made.busyToolFolder}, error);
    if (!inBusy)
        return false;
    fprintf(
        stderr,
        "crib: %lld tools, %lld type and %lld location folders, %lld check-outs; type folder %lld holds %lld "
        "tools\n",
        made.tools, made.toolTypes, made.toolLocations, made.toolCheckOuts, made.busyToolFolder,
        inBusy->toLongLong());
    return true;
}

ShopFolder *openShop(benchmark::State &state, Engine engine, const ShopSize &size) {
    return g_shops.open(state, engine, size, describe);
}

void ListFolder(benchmark::State &state, Engine engine, const ShopSize &size) {
    ShopFolder *shop = openShop(state, engine, size);
    if (!shop)
        return;
    const qint64 folder = g_shops.figures().busyToolFolder;
    qint64 listed = 0;
    for (auto _ : state) {
        QString error;
        const auto rows = Crib::ReadFolderRows(shop->db(), Crib::FolderTable::Types, folder, &error);
        if (!rows) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        listed = rows->size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["rows"] = double(listed);
}

const char *const kFolderStatements[] = {
    "SELECT ID, Description FROM Types WHERE Parent = ? ORDER BY Description, ID",
    "SELECT t.ID, t.Description, t.PartNumber, y.Description, l.Description, t.Manufacturer FROM Tools t "
    "INNER "
    "JOIN Types y ON t.Type = y.ID INNER JOIN Locations l ON t.Location = l.ID WHERE t.Out = 0 AND t.Type = "
    "? "
    "ORDER BY t.ID",
    "SELECT t.ID, t.Description, t.PartNumber, y.Description, l.Description, t.Manufacturer, c.Employee FROM "
    "Tools t INNER JOIN Types y ON t.Type = y.ID INNER JOIN Locations l ON t.Location = l.ID INNER JOIN "
    "CheckOutIn c ON c.Tool_Id = t.ID WHERE t.Out <> 0 AND t.Type = ? AND c.ID = (SELECT MAX(c2.ID) FROM "
    "CheckOutIn c2 WHERE c2.Tool_Id = t.ID AND c2.Active <> 0) ORDER BY t.ID",
};

void ListFolderQtSql(benchmark::State &state, const ShopSize &size) {
    ShopFolder *shop = openShop(state, Engine::SQLite, size);
    if (!shop)
        return;
    const qint64 folder = g_shops.figures().busyToolFolder;
    qint64 listed = 0;
    for (auto _ : state) {
        listed = 0;
        for (const char *sql : kFolderStatements) {
            KeptStatement q(shop->db());
            QString error;
            if (!q.run(QString::fromLatin1(sql), {folder}, &error)) {
                state.SkipWithError(qPrintable(error));
                return;
            }
            const int columns = q.query().record().count();
            while (q.next()) {
                for (int i = 0; i < columns; ++i)
                    benchmark::DoNotOptimize(q.value(i));
                ++listed;
            }
        }
    }
    state.counters["rows"] = double(listed);
}

// The reader's statements through the SQLite library, each prepared once, every column's text
// copied out of each row.
class RawFolderRows : public RawSqlite {
public:
    bool open(const QString &path, QString *error) {
        return openFile(path, kProgramPragmas, error) &&
               prepare(&m_folders,
                       "SELECT ID, Description FROM Types WHERE Parent = ? ORDER BY Description, ID",
                       error) &&
               prepare(
                   &m_inCrib,
                   "SELECT t.ID, t.Description, t.PartNumber, y.Description, l.Description, t.Manufacturer "
                   "FROM Tools t INNER JOIN Types y ON t.Type = y.ID INNER JOIN Locations l ON t.Location = "
                   "l.ID WHERE t.Out = 0 AND t.Type = ? ORDER BY t.ID",
                   error) &&
               prepare(
                   &m_out,
                   "SELECT t.ID, t.Description, t.PartNumber, y.Description, l.Description, t.Manufacturer, "
                   "c.Employee FROM Tools t INNER JOIN Types y ON t.Type = y.ID INNER JOIN Locations l ON "
                   "t.Location = l.ID INNER JOIN CheckOutIn c ON c.Tool_Id = t.ID WHERE t.Out <> 0 AND "
                   "t.Type = ? AND c.ID = (SELECT MAX(c2.ID) FROM CheckOutIn c2 WHERE c2.Tool_Id = t.ID AND "
                   "c2.Active <> 0) ORDER BY t.ID",
                   error);
    }

    // The rows listed; -1 on failure. Each row is built as the explorer's reader builds it (its key,
    // text, picture and cells, the folder cells "..\" and a name shared within the fill), so the two
    // sides do the same work but for the database layer.
    qint64 list(qint64 folder, QString *error) {
        m_rows.clear();
        QHash<QString, QString> up;
        auto upCell = [&up](const QString &name) -> const QString & {
            auto found = up.constFind(name);
            if (found == up.constEnd())
                found = up.insert(name, QStringLiteral("..\\") + name);
            return *found;
        };
        auto textOf = [](sqlite3_stmt *statement, int column) {
            const unsigned char *text = sqlite3_column_text(statement, column);
            return text ? QString::fromUtf8(reinterpret_cast<const char *>(text), sqlite3_column_bytes(statement, column))
                        : QString();
        };
        int kind = 0; // the folders, the tools in the crib, the tools out
        for (sqlite3_stmt *statement : {m_folders, m_inCrib, m_out}) {
            sqlite3_bind_int64(statement, 1, folder);
            int result = SQLITE_ROW;
            while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
                Crib::CribRow row;
                const QString id = QString::number(sqlite3_column_int64(statement, 0));
                row.text = textOf(statement, 1);
                if (kind == 0) {
                    row.key = QStringLiteral("t") + id;
                    row.image = Crib::kImageFolder;
                } else {
                    const bool out = kind == 2;
                    row.key = (out ? QStringLiteral("co") : QStringLiteral("r")) + id;
                    row.image = out ? Crib::kImageCheckedOut : Crib::kImageTool;
                    row.cells.reserve(5);
                    row.cells << textOf(statement, 2) << upCell(textOf(statement, 3)) << upCell(textOf(statement, 4))
                              << textOf(statement, 5) << (out ? textOf(statement, 6) : QString());
                }
                m_rows.append(std::move(row));
            }
            sqlite3_reset(statement);
            if (result != SQLITE_DONE) {
                failed(error);
                return -1;
            }
            ++kind;
        }
        return m_rows.size();
    }

private:
    sqlite3_stmt *m_folders = nullptr;
    sqlite3_stmt *m_inCrib = nullptr;
    sqlite3_stmt *m_out = nullptr;
    QList<Crib::CribRow> m_rows;
};

void ListFolderSqlite3(benchmark::State &state, const ShopSize &size) {
    ShopFolder *shop = openShop(state, Engine::SQLite, size);
    if (!shop)
        return;
    RawFolderRows raw;
    if (!OpenRaw(state, raw, *shop))
        return;
    const qint64 folder = g_shops.figures().busyToolFolder;
    qint64 listed = 0;
    for (auto _ : state) {
        QString error;
        listed = raw.list(folder, &error);
        if (listed < 0) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(listed);
    }
    state.counters["rows"] = double(listed);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int rounds = InitializeBenchmarksInRounds(argc, argv);
    if (rounds == 0)
        return 1;
    {
        std::vector<NamedBenchmark> ofShop;
        ofShop.emplace_back(std::string("ListFolder/crib:50000/sqlite"),
                            [](benchmark::State &state) { ListFolder(state, Engine::SQLite, kLargeCrib); });
        ofShop.emplace_back(std::string("ListFolderQtSql/crib:50000/sqlite"),
                            [](benchmark::State &state) { ListFolderQtSql(state, kLargeCrib); });
        ofShop.emplace_back(std::string("ListFolderSqlite3/crib:50000/sqlite"),
                            [](benchmark::State &state) { ListFolderSqlite3(state, kLargeCrib); });
        RegisterByTurns(ofShop, rounds, benchmark::kMillisecond);
    }
    RegisterByTurns({{"ListFolder/crib:5000/sqlite",
                      [](benchmark::State &state) { ListFolder(state, Engine::SQLite, kSmallCrib); }}},
                    rounds, benchmark::kMillisecond);
    RegisterByTurns({{"ListFolder/crib:50000/postgresql",
                      [](benchmark::State &state) { ListFolder(state, Engine::PostgreSQL, kLargeCrib); }}},
                    rounds, benchmark::kMillisecond);
    RegisterByTurns({{"ListFolder/crib:5000/postgresql",
                      [](benchmark::State &state) { ListFolder(state, Engine::PostgreSQL, kSmallCrib); }}},
                    rounds, benchmark::kMillisecond);
    RatioReporter reporter({
        {"ListFolder/crib:50000/sqlite", "ListFolderSqlite3/crib:50000/sqlite",
         "1,000-tool folder, Qt SQL over the SQLite library", 1.5, false},
        {"ListFolderQtSql/crib:50000/sqlite", "ListFolderSqlite3/crib:50000/sqlite",
         "1,000-tool folder's statements alone, Qt SQL over the SQLite library", 0, false},
        {"ListFolder/crib:50000/sqlite", "ListFolder/crib:5000/sqlite",
         "1,000-tool folder, crib of 50,000 over crib of 5,000 tools", 1.25, false},
        {"ListFolder/crib:50000/postgresql", "ListFolder/crib:5000/postgresql",
         "1,000-tool folder on the server, crib of 50,000 over crib of 5,000 tools", 1.25, false},
        {"ListFolder/crib:50000/postgresql", "ListFolder/crib:50000/sqlite",
         "1,000-tool folder, the server over the file", 0, false},
    });
    return RunBenchmarks(&reporter, g_shops);
}
