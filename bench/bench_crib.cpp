// How long the tool explorer keeps its user waiting on a click, the explorer opened offscreen as the
// crib program opens it (its main window shown, the explorer loaded on the tool types) and painted:
// from the click's selection of a node through the explorer's whole handler until the list is
// filled and the window has painted, on a SQLite file and on a PostgreSQL server.
//
// - FolderClick/tools:1000: a type folder of 1,000 tools (its sub-folders, the tools in the crib,
//   the checked-out tools with their latest open check-out).
// - FolderClick/tools:100: a type folder of 100 tools.
// - CheckedOutClick: the "Checked out" view's top node: the descriptions of every tool out.
// - FolderSql, CheckedOutSql: each click's statements alone, run through the database layer kept
//   prepared, every value of every row read: the floor. Goal: each click within 3 times its SQL.
//
// Each on a crib of 5,000 tools in 3,000 type folders with 30,000 check-outs (shop:1x) and on one
// ten times as big in tools and check-outs (shop:10x), whose busy folder holds the same 1,000 tools.
// Goal: the 1,000-tool click on the big crib within 1.25 times the small one's, so a click does not
// grow with the crib around it. The benchmarks of one shop run by turns in rounds; the shops follow
// one another.
#include "BenchShop.h"
#include "CribGlobals.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Statements.h"
#include "WindowRegistry.h"
#include "frmTree.h"
#include "mdiMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTreeView>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Crib;

namespace {

constexpr qint64 kBusyTools = 1000;
constexpr qint64 kSmallFolderTools = 100;
constexpr double kOverSqlGoal = 3;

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

const ShopSize kSmallCrib = cribShop(5'000, 30'000);
const ShopSize kLargeCrib = cribShop(50'000, 300'000);

BenchShopCache g_shops;
qint64 g_smallFolder = 0; // the type folder given 100 tools

// The generator spreads the other tools thinly over the folders: a folder of 100 is made of the
// first type folder after the busy one, given the first 100 tools of the others (in the crib and
// out alike).
bool prepare(ShopFolder &shop, QString *error) {
    const QSqlDatabase db = shop.db();
    const ShopFigures &made = g_shops.figures();
    const std::optional<QVariant> folder = StatementValue(
        db, QStringLiteral("SELECT MIN(ID) FROM Types WHERE ID > ?"), {made.busyToolFolder}, error);
    if (!folder)
        return false;
    g_smallFolder = folder->toLongLong();
    if (!RunStatement(db,
                      QStringLiteral("UPDATE Tools SET Type = ? WHERE ID IN (SELECT ID FROM Tools WHERE Type <> ? "
                                     "ORDER BY ID LIMIT %1)")
                          .arg(kSmallFolderTools),
                      {g_smallFolder, made.busyToolFolder}, error))
        return false;
    if (shop.engine() == Engine::PostgreSQL && !RunStatement(db, QStringLiteral("ANALYZE"), {}, error))
        return false;
    QVariantList counts;
    for (const qint64 type : {made.busyToolFolder, g_smallFolder}) {
        const std::optional<QVariant> inFolder =
            StatementValue(db, QStringLiteral("SELECT COUNT(*) FROM Tools WHERE Type = ?"), {type}, error);
        if (!inFolder)
            return false;
        counts.append(*inFolder);
    }
    fprintf(stderr,
            "crib: %lld tools, %lld type and %lld location folders, %lld check-outs; type folder %lld holds %lld "
            "tools, type folder %lld holds %lld\n",
            made.tools, made.toolTypes, made.toolLocations, made.toolCheckOuts, made.busyToolFolder,
            counts.at(0).toLongLong(), g_smallFolder, counts.at(1).toLongLong());
    return true;
}

ShopFolder *openShop(benchmark::State &state, Engine engine, const ShopSize &size) {
    return g_shops.open(state, engine, size, prepare);
}

// The crib program's main window with its explorer, as the program opens them, painted once.
struct OpenExplorer {
    mdiMain main;
    frmTree *tree = nullptr;

    OpenExplorer() {
        main.show();
        main.Load(false);
        tree = main.explorer();
        QApplication::processEvents();
    }
    ~OpenExplorer() { WindowRegistry::instance().closeAll(); }

    QModelIndex node(const QString &key) const { return tree ? tree->nodeOfKey(key) : QModelIndex(); }
    // A click on a node: its selection runs the explorer's handler; the window then paints.
    void click(const QModelIndex &node) {
        tree->tree()->setCurrentIndex(node);
        QApplication::processEvents();
    }
};

// Clicks on the node, timed, each after an untimed click on another node (so each timed click lists
// anew); the rows of the last timed list.
void timeClicks(benchmark::State &state, OpenExplorer &explorer, const QModelIndex &node, const QModelIndex &away) {
    if (!node.isValid() || !away.isValid()) {
        state.SkipWithError("the explorer has no such node");
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        explorer.click(away);
        state.ResumeTiming();
        explorer.click(node);
        state.PauseTiming();
        rows = explorer.tree->rows()->size();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

void FolderClick(benchmark::State &state, Engine engine, const ShopSize &size, bool busy) {
    if (!openShop(state, engine, size))
        return;
    OpenExplorer explorer;
    const qint64 folder = busy ? g_shops.figures().busyToolFolder : g_smallFolder;
    timeClicks(state, explorer, explorer.node(FolderNodeKey(folder)), explorer.node(kRootKey));
}

void CheckedOutClick(benchmark::State &state, Engine engine, const ShopSize &size) {
    if (!openShop(state, engine, size))
        return;
    OpenExplorer explorer;
    if (!explorer.tree) {
        state.SkipWithError("the explorer did not open");
        return;
    }
    explorer.tree->findChild<QRadioButton *>(QStringLiteral("optMode2"))->click();
    QApplication::processEvents();
    const QModelIndex root = explorer.node(kRootKey);
    timeClicks(state, explorer, root, root.isValid() ? root.model()->index(0, 0, root) : QModelIndex());
}

// The statements of a type folder's listing, as the explorer's reader runs them.
const char *const kFolderStatements[] = {
    "SELECT ID, Description FROM Types WHERE Parent = ? ORDER BY Description, ID",
    "SELECT t.ID, t.Description, t.PartNumber, y.Description, l.Description, t.Manufacturer FROM Tools t "
    "INNER JOIN Types y ON t.Type = y.ID INNER JOIN Locations l ON t.Location = l.ID WHERE t.Out = 0 AND "
    "t.Type = ? ORDER BY t.ID",
    "SELECT t.ID, t.Description, t.PartNumber, y.Description, l.Description, t.Manufacturer, c.Employee FROM "
    "Tools t INNER JOIN Types y ON t.Type = y.ID INNER JOIN Locations l ON t.Location = l.ID INNER JOIN "
    "CheckOutIn c ON c.Tool_Id = t.ID WHERE t.Out <> 0 AND t.Type = ? AND c.ID = (SELECT MAX(c2.ID) FROM "
    "CheckOutIn c2 WHERE c2.Tool_Id = t.ID AND c2.Active <> 0) ORDER BY t.ID",
};
const char *const kCheckedOutStatement = "SELECT DISTINCT Description FROM Tools WHERE Out <> 0 ORDER BY Description";

// The statements run kept prepared, every value of every row read, as often as the benchmark asks.
void timeStatements(benchmark::State &state, const QSqlDatabase &db, const std::vector<const char *> &statements,
                    const QVariantList &values) {
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const char *sql : statements) {
            KeptStatement q(db);
            QString error;
            if (!q.run(QString::fromLatin1(sql), values, &error)) {
                state.SkipWithError(qPrintable(error));
                return;
            }
            const int columns = q.query().record().count();
            while (q.next()) {
                for (int i = 0; i < columns; ++i)
                    benchmark::DoNotOptimize(q.value(i));
                ++rows;
            }
        }
    }
    state.counters["rows"] = double(rows);
}

void FolderSql(benchmark::State &state, Engine engine, const ShopSize &size, bool busy) {
    ShopFolder *shop = openShop(state, engine, size);
    if (!shop)
        return;
    const qint64 folder = busy ? g_shops.figures().busyToolFolder : g_smallFolder;
    timeStatements(state, shop->db(), std::vector<const char *>(std::begin(kFolderStatements), std::end(kFolderStatements)),
                   {folder});
}

void CheckedOutSql(benchmark::State &state, Engine engine, const ShopSize &size) {
    ShopFolder *shop = openShop(state, engine, size);
    if (!shop)
        return;
    timeStatements(state, shop->db(), {kCheckedOutStatement}, {});
}

} // namespace

int main(int argc, char *argv[]) {
    // The windows need no screen.
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    std::vector<EngineBenchmark> benchmarks;
    std::vector<RatioReporter::Ratio> ratios;
    for (const auto &[shopName, size] : {std::pair<std::string, ShopSize>{"1x", kSmallCrib}, {"10x", kLargeCrib}}) {
        const std::string of = "/shop:" + shopName;
        const ShopSize shop = size;
        const auto add = [&](const std::string &click, const std::string &sql, const std::string &what,
                             std::function<void(benchmark::State &, Engine)> clickRun,
                             std::function<void(benchmark::State &, Engine)> sqlRun) {
            benchmarks.push_back({click + of, what + " click, " + shopName + " shop", 0,
                                  what + " click, " + shopName + " shop, the server over the file", clickRun,
                                  false, shopName});
            benchmarks.push_back({sql + of, what + " statements, " + shopName + " shop", 0,
                                  what + " statements, " + shopName + " shop, the server over the file", sqlRun,
                                  false, shopName});
            for (const char *engine : {"sqlite", "postgresql"})
                ratios.push_back({click + of + "/" + engine, sql + of + "/" + engine,
                                  what + " click over its statements, " + shopName + " shop, " + engine,
                                  kOverSqlGoal, false});
        };
        add("FolderClick/tools:1000", "FolderSql/tools:1000", "1,000-tool folder",
            [shop](benchmark::State &state, Engine engine) { FolderClick(state, engine, shop, true); },
            [shop](benchmark::State &state, Engine engine) { FolderSql(state, engine, shop, true); });
        add("FolderClick/tools:100", "FolderSql/tools:100", "100-tool folder",
            [shop](benchmark::State &state, Engine engine) { FolderClick(state, engine, shop, false); },
            [shop](benchmark::State &state, Engine engine) { FolderSql(state, engine, shop, false); });
        add("CheckedOutClick", "CheckedOutSql", "\"Checked out\" view's top node",
            [shop](benchmark::State &state, Engine engine) { CheckedOutClick(state, engine, shop); },
            [shop](benchmark::State &state, Engine engine) { CheckedOutSql(state, engine, shop); });
    }
    for (const char *engine : {"sqlite", "postgresql"})
        ratios.push_back({std::string("FolderClick/tools:1000/shop:10x/") + engine,
                          std::string("FolderClick/tools:1000/shop:1x/") + engine,
                          std::string("1,000-tool folder click, crib of 50,000 over crib of 5,000 tools, ") + engine,
                          1.25, false});
    return RunEngineBenchmarks(argc, argv, benchmarks, g_shops, ratios);
}
