// How long the inventory window takes with a large stock inventory, as a user waits on it, on a
// shop of 10,000 items in two trees of 2,000 folders (item types and storage locations, six deep)
// with 50,000 issues and stock-ins (shop:1x), and on one of ten times the items and moves in the same
// folders (shop:10x), on a SQLite file and on a PostgreSQL server. The window is shown offscreen on
// the item types, as it opens.
//
// - Open: the window opened as the program opens it (through the window registry), shown and
//   painted once. Goal: the 10x shop within 1.5 times the 1x shop.
// - ExpandTree: the "*" key on the type tree's root, which expands every folder below it, until the
//   window has painted; from the tree as the window opens it. Its reads are one statement a level.
// - ListSelected: the busiest folder (a fiftieth of the items, and its sub-folders) listed, from the
//   read to the list filled, its columns fitted and the window painted. Goal: under 100 ms.
// - ShowItem: an item opened in its folder six levels down (as the find and flagged windows do):
//   the tree read and opened down to the folder, its node selected, the list refilled and the
//   item's row selected, and the window painted. The tree starts from the top each time, as after
//   the window opens. The folder is the depth-6 folder whose item count is nearest 50, a typical
//   folder: showing an item refills its whole folder, and the busiest folder is ListSelected's
//   case. Goal: under 20 ms.
//
// The benchmarks of a shop run by turns in rounds (the shops and engines one after the other);
// after the table each one's median of its rounds is printed over its goal.
#include "BenchShop.h"
#include "FolderTreeModel.h"
#include "ItemListModel.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Statements.h"
#include "TreeKeys.h"
#include "WindowRegistry.h"
#include "frmInventory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kListGoalMs = 100;
constexpr double kShowItemGoalMs = 20;
constexpr int kTypicalItems = 50;

// The inventory's figures, with the rest of the shop kept small: it is the inventory that is timed.
ShopSize inventoryShop() {
    ShopSize size;
    size.jobs = 1000;
    size.estimates = 500;
    size.purchaseOrderLines = 10'000; // the orders that stock-ins name
    size.items = 10'000;
    size.itemFolders = 2000;
    size.itemMoves = 50'000;
    return size;
}

// The shop the benchmark runs on: 1x or 10x.
ShopSize shopOf(int factor) {
    ShopSize size = inventoryShop().times(factor);
    // The stock-ins' orders stay as they are: it is the inventory that grows.
    size.jobs = inventoryShop().jobs;
    size.estimates = inventoryShop().estimates;
    size.purchaseOrderLines = inventoryShop().purchaseOrderLines;
    return size;
}

BenchShopCache g_shops;
qint64 g_busyFolder = 0; // the type folder of 2,000 items
qint64 g_busyItems = 0;  // its items
qint64 g_deepFolder = 0; // a type folder at depth 6 of a typical size
qint64 g_deepItems = 0;  // its items
qint64 g_deepItem = 0;   // an item in it

// The type folders' depths (1 at the top) and item counts, and from them the two folders timed.
bool findFolders(ShopFolder &shop, QString *error) {
    const QSqlDatabase db = shop.db();
    // A server that has run a while knows its tables from its own statistics (autovacuum), which a
    // shop loaded a moment ago has not got yet.
    if (shop.engine() == Engine::PostgreSQL && !RunStatement(db, QStringLiteral("ANALYZE"), {}, error))
        return false;
    QHash<qint64, qint64> parents;
    QSqlQuery folders(db);
    if (!RunStatement(folders, db, QStringLiteral("SELECT ID, Parent FROM ItemTypes"), {}, error))
        return false;
    while (folders.next())
        parents.insert(folders.value(0).toLongLong(), folders.value(1).toLongLong());
    const auto depthOf = [&parents](qint64 id) {
        int depth = 0;
        for (; id != 0 && depth < 100; id = parents.value(id))
            ++depth;
        return depth;
    };
    QSqlQuery counts(db);
    if (!RunStatement(counts, db,
                      QStringLiteral("SELECT Type, COUNT(*) FROM Items GROUP BY Type ORDER BY Type"), {},
                      error))
        return false;
    g_busyFolder = g_deepFolder = 0;
    g_busyItems = g_deepItems = 0;
    int deepest = 0;
    while (counts.next()) {
        const qint64 folder = counts.value(0).toLongLong();
        const qint64 items = counts.value(1).toLongLong();
        const int depth = depthOf(folder);
        deepest = std::max(deepest, depth);
        if (items > g_busyItems) {
            g_busyFolder = folder;
            g_busyItems = items;
        }
        if (depth == 6 &&
            (g_deepFolder == 0 || std::abs(items - kTypicalItems) < std::abs(g_deepItems - kTypicalItems))) {
            g_deepFolder = folder;
            g_deepItems = items;
        }
    }
    if (g_busyFolder == 0 || g_deepFolder == 0) {
        *error = QStringLiteral("the shop has no busy folder or none with items six deep");
        return false;
    }
    const std::optional<QVariant> item =
        StatementValue(db, QStringLiteral("SELECT MIN(ID) FROM Items WHERE Type = ?"), {g_deepFolder}, error);
    if (!item)
        return false;
    g_deepItem = item->toLongLong();
    const ShopFigures &made = g_shops.figures();
    fprintf(
        stderr,
        "inventory: %lld items, %lld type and %lld location folders (%d deep), %lld issues, %lld stock-ins; "
        "type folder %lld holds %lld items; item %lld is in folder %lld (depth 6, %lld items)\n",
        made.items, made.itemTypes, made.itemLocations, deepest, made.itemIssues, made.itemReStocks,
        g_busyFolder, g_busyItems, g_deepItem, g_deepFolder, g_deepItems);
    return true;
}

ShopFolder *openShop(benchmark::State &state, Engine engine, int factor) {
    return g_shops.open(state, engine, shopOf(factor), findFolders);
}

// The window as the program opens it (through the window registry), shown offscreen and painted
// once; closed when it goes.
struct ShownWindow {
    frmInventory *window = nullptr;
    ShownWindow() {
        window = WindowRegistry::instance().open<frmInventory>(QStringLiteral("frmInventory"));
        if (window)
            window->resize(900, 600);
        QApplication::processEvents();
    }
    ~ShownWindow() { WindowRegistry::instance().closeAll(); }
    // The window on the engine's shop; null, after skipping the benchmark with the reason, when the
    // shop cannot be had or the window did not open as it should.
    static std::unique_ptr<ShownWindow> open(benchmark::State &state, Engine engine, int factor) {
        if (!openShop(state, engine, factor))
            return nullptr;
        auto shown = std::make_unique<ShownWindow>();
        if (shown->window && shown->window->treeModel()->rootIndex().isValid() && shown->window->mode == u"Type")
            return shown;
        state.SkipWithError("the window did not open on the item types");
        return nullptr;
    }
};

// The window opened, shown and painted, and closed again outside the timing.
void Open(benchmark::State &state, Engine engine, int factor) {
    if (!openShop(state, engine, factor))
        return;
    qint64 rows = 0;
    for (auto _ : state) {
        frmInventory *window = WindowRegistry::instance().open<frmInventory>(QStringLiteral("frmInventory"));
        if (!window) {
            state.SkipWithError("the window did not open");
            break;
        }
        window->resize(900, 600);
        QApplication::processEvents();
        state.PauseTiming();
        rows = window->listModel()->rowCount();
        WindowRegistry::instance().closeAll();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

// Every folder node below the index.
int nodesBelow(const QAbstractItemModel &model, const QModelIndex &parent) {
    int nodes = 0;
    for (int row = 0; row < model.rowCount(parent); ++row)
        nodes += 1 + nodesBelow(model, model.index(row, 0, parent));
    return nodes;
}

// The "*" key on the root of the tree as the window opens it, until painted.
void ExpandTree(benchmark::State &state, Engine engine, int factor) {
    const std::unique_ptr<ShownWindow> shown = ShownWindow::open(state, engine, factor);
    if (!shown)
        return;
    frmInventory &window = *shown->window;
    auto *tree = window.findChild<QTreeView *>(QStringLiteral("tvMain"));
    int nodes = 0;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        QApplication::sendEvent(tree, &press);
        QApplication::processEvents();
        state.PauseTiming();
        nodes = nodesBelow(*window.treeModel(), window.treeModel()->rootIndex());
        window.initTree();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["folders"] = double(nodes);
}

// The busy folder listed, from a list of the top-level folders, as a click on its node after one
// on the root does; each time up to the list filled, fitted and painted.
void ListSelected(benchmark::State &state, Engine engine, int factor) {
    const std::unique_ptr<ShownWindow> shown = ShownWindow::open(state, engine, factor);
    if (!shown)
        return;
    frmInventory &window = *shown->window;
    // The folder's node shown, as the user has opened the tree to it.
    window.expandToNode(g_busyFolder);
    const QString key = FolderNodeKey(g_busyFolder);
    if (!window.selectNode(key)) {
        state.SkipWithError("the busy folder has no node");
        return;
    }
    QApplication::processEvents();
    qint64 rows = 0;
    for (auto _ : state) {
        window.ListSelected(key);
        QApplication::processEvents();
        state.PauseTiming();
        rows = window.listModel()->rowCount();
        window.ListSelected(kRootKey.toString());
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (rows < g_busyItems)
        state.SkipWithError("the list did not hold the folder's items");
    state.counters["rows"] = double(rows);
    state.counters["items"] = double(g_busyItems);
}

// An item six levels down opened from the window as it opens (the tree read from the top, the list
// on the top-level folders): tree read and opened, node selected, list refilled, row selected, painted.
void ShowItem(benchmark::State &state, Engine engine, int factor) {
    const std::unique_ptr<ShownWindow> shown = ShownWindow::open(state, engine, factor);
    if (!shown)
        return;
    frmInventory &window = *shown->window;
    qint64 rows = 0;
    QString selected;
    for (auto _ : state) {
        if (!window.showItem(g_deepItem)) {
            state.SkipWithError("the item was not shown");
            break;
        }
        QApplication::processEvents();
        state.PauseTiming();
        rows = window.listModel()->rowCount();
        selected = window.selectedRowKey();
        window.initTree();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (selected != ItemRowKey(g_deepItem))
        state.SkipWithError("the item's row was not selected");
    state.counters["rows"] = double(rows);
    state.counters["items"] = double(g_deepItems);
}

} // namespace

int main(int argc, char *argv[]) {
    // The window needs no screen.
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    std::vector<EngineBenchmark> benchmarks;
    for (const int factor : {1, 10}) {
        const std::string shop = std::to_string(factor) + "x";
        const std::string of = "/shop:" + shop;
        const std::string in = ", " + shop + " shop";
        const auto on = [factor](void (*run)(benchmark::State &, Engine, int)) {
            return [run, factor](benchmark::State &state, Engine engine) { run(state, engine, factor); };
        };
        benchmarks.push_back({"Open" + of, "the window's opening" + in, 0,
                              "the window's opening" + in + ", the server over the file", on(Open), false, shop});
        benchmarks.push_back({"ExpandTree" + of, "the type tree fully expanded (\"*\" on the root)" + in, 0,
                              "the type tree fully expanded" + in + ", the server over the file", on(ExpandTree),
                              false, shop});
        benchmarks.push_back({"ListSelected/busy" + of, "ListSelected of the busiest folder" + in, kListGoalMs,
                              "ListSelected" + in + ", the server over the file", on(ListSelected), false, shop});
        benchmarks.push_back({"ShowItem/depth:6" + of,
                              "showItem, folder at depth 6 of a typical size (the busiest folder's refill alone is "
                              "ListSelected's)" + in,
                              kShowItemGoalMs, "showItem" + in + ", the server over the file", on(ShowItem), false,
                              shop});
    }
    std::vector<RatioReporter::Ratio> ratios;
    for (const char *engine : {"sqlite", "postgresql"})
        ratios.push_back({std::string("Open/shop:10x/") + engine, std::string("Open/shop:1x/") + engine,
                          std::string("the window's opening, 10x shop over 1x, ") + engine, 1.5, false});
    return RunEngineBenchmarks(argc, argv, benchmarks, g_shops, ratios);
}
