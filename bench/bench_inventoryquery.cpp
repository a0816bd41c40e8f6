// How long the item find window and the inventory query take with a large stock inventory, as a user
// waits on them: 100,000 items in two trees of 2,000 folders (item types and storage locations, six
// deep) with 500,000 issues and stock-ins, on a SQLite file and on a PostgreSQL server. The windows are
// shown offscreen.
//
// - FindBolt: Find with "bolt" in the description box (every "Hex Bolt", about a twenty-fourth of the
//   items), from the search to the grid filled and painted. Goal: under 300 ms.
// - SubtreeGenerate: the query of the location subtree that holds the most folders (its items found by
//   the recursive part of the one statement), read and listed in the results window, painted. Goal:
//   under 300 ms.
//
// The two run by turns in rounds on one shop (the engines one after the other); after the table each
// one's median of its rounds is printed over its goal.
#include "BenchShop.h"
#include "Globals.h"
#include "ItemQueryRules.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Statements.h"
#include "frmItemFind.h"
#include "frmReportAllItemsQresults.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QSqlQuery>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kGoalMs = 300;

ShopSize inventoryShop() {
    ShopSize size;
    size.jobs = 1000;
    size.estimates = 500;
    size.purchaseOrderLines = 10'000;
    size.items = 100'000;
    size.itemFolders = 2000;
    size.itemMoves = 500'000;
    return size;
}

BenchShopCache g_shops;
qint64 g_subtree = 0;        // the top-level location folder with the most folders below it
qint64 g_subtreeFolders = 0; // their number, itself included

// The top-level location folder whose subtree is largest.
bool findSubtree(ShopFolder &shop, QString *error) {
    const QSqlDatabase db = shop.db();
    if (shop.engine() == Engine::PostgreSQL && !RunStatement(db, QStringLiteral("ANALYZE"), {}, error))
        return false;
    QHash<qint64, qint64> parents;
    QSqlQuery folders(db);
    if (!RunStatement(folders, db, QStringLiteral("SELECT ID, Parent FROM ItemLocations"), {}, error))
        return false;
    while (folders.next())
        parents.insert(folders.value(0).toLongLong(), folders.value(1).toLongLong());
    QHash<qint64, qint64> sizes; // by top-level folder
    for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
        qint64 id = it.key();
        for (int depth = 0; depth < 100 && parents.value(id) != 0; ++depth)
            id = parents.value(id);
        ++sizes[id];
    }
    g_subtree = 0;
    g_subtreeFolders = 0;
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        if (it.value() > g_subtreeFolders) {
            g_subtree = it.key();
            g_subtreeFolders = it.value();
        }
    }
    if (g_subtree == 0) {
        *error = QStringLiteral("the shop has no location folders");
        return false;
    }
    const ShopFigures &made = g_shops.figures();
    fprintf(stderr, "inventory: %lld items, %lld location folders; location %lld holds %lld folders\n",
            made.items, made.itemLocations, g_subtree, g_subtreeFolders);
    return true;
}

ShopFolder *openShop(benchmark::State &state, Engine engine) {
    return g_shops.open(state, engine, inventoryShop(), findSubtree);
}

void FindBolt(benchmark::State &state, Engine engine) {
    if (!openShop(state, engine))
        return;
    frmItemFind find;
    find.resize(900, 500);
    find.show();
    find.findChild<QLineEdit *>(QStringLiteral("txtDescription"))->setText(QStringLiteral("bolt"));
    QApplication::processEvents();
    qint64 rows = 0;
    for (auto _ : state) {
        find.cmdStart_Click();
        QApplication::processEvents();
        rows = find.model()->rowCount();
    }
    if (rows == 0)
        state.SkipWithError("nothing was found");
    state.counters["rows"] = double(rows);
}

void SubtreeGenerate(benchmark::State &state, Engine engine) {
    if (!openShop(state, engine))
        return;
    frmReportAllItemsQresults results;
    results.resize(900, 500);
    results.show();
    QApplication::processEvents();
    ItemQueryCriteria criteria;
    criteria.location = {true, QStringLiteral("top"), QString::number(g_subtree), false, {}, {}};
    qint64 rows = 0;
    for (auto _ : state) {
        QString error;
        const std::optional<ItemStatement> statement = ItemQueryStatement(BuildItemQuery(criteria), &error);
        const std::optional<QList<ListedItem>> found =
            statement ? ReadListedItems(MainDatabase(), *statement, &error) : std::nullopt;
        if (!found || !results.startUp({*found, {}})) {
            state.SkipWithError(error.isEmpty() ? "the results did not show" : qPrintable(error));
            break;
        }
        QApplication::processEvents();
        rows = results.model()->rowCount();
    }
    state.counters["rows"] = double(rows);
    state.counters["folders"] = double(g_subtreeFolders);
}

} // namespace

int main(int argc, char *argv[]) {
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    return RunEngineBenchmarks(argc, argv,
                               {{"FindBolt", "Find \"bolt\", grid filled", kGoalMs, "Find, the server over the file",
                                 FindBolt},
                                {"SubtreeGenerate/folders:2000", "Generate of the largest location subtree, listed",
                                 kGoalMs, "subtree Generate, the server over the file", SubtreeGenerate}},
                               g_shops);
}
