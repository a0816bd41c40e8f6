// How long the purchase-order window takes with a long order in a large shop, as a buyer waits on
// it, on a SQLite file and on a PostgreSQL server, in a shop of 100,000 purchase-order lines and in
// one ten times that:
//
// - ShowLongOrder: the window open on the last order (a short one), as the program's catalogue
//   makes it, shown offscreen and painted; timed: moved to an order of 300 lines (two receipts
//   each) and painted. Goal: within 4x of RawMoveStatements, and the 10x shop within 1.5x of the
//   1x shop.
// - OpenOnLongOrder: the whole of it timed: the window made, shown and painted, then moved to the
//   300-line order and painted. Goal: within 4x of RawOpenStatements, the 10x shop within 1.5x.
// - RawMoveStatements, RawOpenStatements: the statements the window sends for each (its lists and
//   the user's rights while it is made, the navigator's reads, the orders' headers, vendor copies
//   and lines), run raw through QSqlQuery and every row read: the floor of what the window takes.
// - PaintLongOrder: the window on the 300-line order drawn whole once more into an image, nothing
//   changed: one paint of what the move shows. Over RawMoveStatements it says how near the 4x goal
//   any reading could bring a move that shows all of it anew.
// - SaveLongOrder: an edit of the long order saved by the order rules, among the shop's lines.
//   Goal: under 0.2 s.
// - VendorPartHistory: a vendor's part-number history of 5,000 part numbers, as the line dialogs
//   list it. Goal: under 50 ms.
//
// The benchmarks of a shop run by turns in rounds (the engines and the shops one after the other);
// after the table come each one's median of its rounds, the window over its statements, the 10x
// shop over the 1x and the server over the file.
#include "BenchShop.h"
#include "Globals.h"
#include "PurchaseOrderRules.h"
#include "PurchasingWindows.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Transaction.h"
#include "WindowCatalogue.h"
#include "frmPO.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int kLongOrderLines = 300;
constexpr int kHistoryParts = 5000;
constexpr double kWindowOverStatements = 4;
constexpr double kGrowth = 1.5;
constexpr double kSaveGoalMs = 200;
constexpr double kHistoryGoalMs = 50;

BenchShopCache g_shops;
qint64 g_longOrder = 0;  // the order of 300 lines
qint64 g_lastOrder = 0;  // the order the window opens on
qint64 g_busyVendor = 0; // the vendor with 5,000 part numbers

ShopSize shopOf(int factor) {
    ShopSize size;
    size.jobs = 1000;
    size.estimates = 500;
    size.purchaseOrderLines = 100'000;
    return size.times(factor);
}

bool exec(const QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    *error = query.lastError().text();
    return false;
}

// The long order, the busy vendor's history and a last order of one line, written as the window
// writes orders.
bool addOrders(ShopFolder &shop, QString *error) {
    const QSqlDatabase db = shop.db();
    QSqlQuery vendor(db);
    if (!vendor.exec(QStringLiteral("SELECT MIN(VendID) FROM Vendor")) || !vendor.next()) {
        *error = QStringLiteral("the shop has no vendors");
        return false;
    }
    g_busyVendor = vendor.value(0).toLongLong();
    const std::optional<VendorCopy> copy = VendorCopyFromVendor(db, g_busyVendor, error);
    if (!copy)
        return false;
    Transaction transaction(db);
    const auto lines = [](int count, int first) {
        QList<PurchaseLine> made;
        for (int i = 0; i < count; ++i) {
            PurchaseLine line;
            line.itemNumber = i + 1;
            line.partNumber = QStringLiteral("BUSY-%1").arg(first + i, 5, 10, QLatin1Char('0'));
            line.description = QStringLiteral("Bench part %1").arg(first + i);
            line.type = QStringLiteral("Stock");
            line.unit = QStringLiteral("EA");
            line.unitPrice = Money::fromUnits(43750 + i);
            line.quantity = 12;
            made << line;
        }
        return made;
    };
    PurchaseOrderHeader header;
    header.title = QStringLiteral("Long order");
    header.poDate = QDate(2024, 5, 6);
    const std::optional<qint64> longOrder = insertPurchaseOrder(db, header, *copy, lines(kLongOrderLines, 0), error);
    if (!longOrder)
        return false;
    g_longOrder = *longOrder;
    // The rest of the vendor's 5,000 part numbers on orders of 100 lines.
    for (int first = kLongOrderLines; first < kHistoryParts; first += 100)
        if (!insertPurchaseOrder(db, header, *copy, lines(qMin(100, kHistoryParts - first), first), error))
            return false;
    header.title = QStringLiteral("Last order");
    const std::optional<qint64> lastOrder = insertPurchaseOrder(db, header, *copy, lines(1, 0), error);
    if (!lastOrder)
        return false;
    g_lastOrder = *lastOrder;
    // Two receipts on every line of the long order.
    for (int k = 0; k < 2; ++k)
        if (!exec(db,
                  QStringLiteral("INSERT INTO POReceived (ItemID, PONumber, QtyRecvd, Date, EmpID, StockInventory) "
                                 "SELECT ID, PONumber, 5, '2024-05-20', 0, 0 FROM POItem WHERE PONumber = %1")
                      .arg(g_longOrder),
                  error))
            return false;
    if (!exec(db, QStringLiteral("UPDATE POItem SET ReceivedQuantity = 10 WHERE PONumber = %1").arg(g_longOrder),
              error))
        return false;
    if (!transaction.commit()) {
        *error = transaction.error();
        return false;
    }
    // A server that has run a while knows its tables from its own statistics (autovacuum), which a
    // shop loaded a moment ago has not got yet.
    return shop.engine() != Engine::PostgreSQL || exec(db, QStringLiteral("ANALYZE"), error);
}

ShopFolder *openShop(benchmark::State &state, Engine engine, int factor) {
    return g_shops.open(state, engine, shopOf(factor), addOrders);
}

// What showing an order reads, for the save: its header, vendor copy and lines.
bool readOrder(const QSqlDatabase &db, qint64 poNumber, PurchaseOrder *order, QString *error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM PO WHERE PONumber = ?"));
    q.addBindValue(poNumber);
    if (!q.exec() || !q.next()) {
        *error = q.lastError().text();
        return false;
    }
    order->poNumber = poNumber;
    order->header = HeaderFromRecord(q.record());
    const std::optional<VendorCopy> copy = LoadVendorCopy(db, poNumber, error);
    if (!copy)
        return false;
    order->vendor = *copy;
    return LoadPurchaseLines(db, poNumber, &order->lines, error);
}

// The window as the program's catalogue makes it (on the last order), shown offscreen and painted;
// null, after skipping the benchmark, when it did not open on that order.
std::unique_ptr<frmPO> openWindow(benchmark::State &state) {
    std::unique_ptr<QWidget> shown = ShowCatalogueWindow(state, QStringLiteral("frmPO"), QSize(1100, 760));
    auto *window = qobject_cast<frmPO *>(shown.get());
    if (!shown || !window || window->currentKey() != g_lastOrder) {
        if (shown)
            state.SkipWithError("the window did not open on the last order");
        return nullptr;
    }
    shown.release();
    return std::unique_ptr<frmPO>(window);
}

// Moves the window to the long order and paints it; false, after skipping the benchmark, when it
// did not move.
bool showLongOrder(benchmark::State &state, frmPO &window) {
    const bool moved = window.goToRecord(g_longOrder);
    QApplication::processEvents();
    if (!moved)
        state.SkipWithError("the window did not move to the long order");
    return moved;
}

int shownLines(const frmPO &window) {
    return window.findChild<QAbstractItemView *>(QStringLiteral("sprPOItem"))->model()->rowCount();
}

void countLines(benchmark::State &state, int rows) {
    if (rows != kLongOrderLines)
        state.SkipWithError("the window did not show the order's lines");
    state.counters["lines"] = rows;
    state.counters["shop lines"] = double(g_shops.figures().purchaseOrderLines);
}

// The open window moved from the last order to the long one, painted.
void ShowLongOrder(benchmark::State &state, Engine engine, int factor) {
    if (!openShop(state, engine, factor))
        return;
    const std::unique_ptr<frmPO> window = openWindow(state);
    if (!window)
        return;
    int rows = 0;
    for (auto _ : state) {
        if (!showLongOrder(state, *window))
            return;
        state.PauseTiming();
        rows = shownLines(*window);
        window->goToRecord(g_lastOrder);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    countLines(state, rows);
}

// The window on the long order drawn whole once more, nothing changed: one paint of what the move
// shows.
void PaintLongOrder(benchmark::State &state, Engine engine, int factor) {
    if (!openShop(state, engine, factor))
        return;
    const std::unique_ptr<frmPO> window = openWindow(state);
    if (!window || !showLongOrder(state, *window))
        return;
    TimeWindowPaint(state, *window);
    countLines(state, shownLines(*window));
}

// The window opened as the program opens it and painted, then moved to the long order and painted.
void OpenOnLongOrder(benchmark::State &state, Engine engine, int factor) {
    if (!openShop(state, engine, factor))
        return;
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<frmPO> window = openWindow(state);
        if (!window || !showLongOrder(state, *window))
            return;
        state.PauseTiming();
        rows = shownLines(*window);
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    countLines(state, rows);
}

// The statements the window sends, as it sends them (the navigator's names quoted as it quotes
// them): while it is made and opens, its lists, the user's rights and the last order; then, moved,
// the long order.
std::vector<RawStatement> orderStatements(qint64 poNumber) {
    return {{QStringLiteral("SELECT * FROM POVendor WHERE OrderNumber = ? ORDER BY VendorID"), {poNumber}},
            {QStringLiteral("SELECT ItemNumber, PartNumber, Description, Manufacturer, Type, Estimate, Job, "
                            "UnitOfMeasure, UnitPrice, Quantity, DeliverySchedule, ItemNotes, ID, ReceivedQuantity "
                            "FROM POItem WHERE PONumber = ? ORDER BY ItemNumber, ID"),
             {poNumber}}};
}

std::vector<RawStatement> moveStatements() {
    std::vector<RawStatement> all = {
        {QStringLiteral("SELECT * FROM \"po\" WHERE \"ponumber\" = ? ORDER BY \"ponumber\" LIMIT 1"),
         {g_longOrder}}};
    for (RawStatement &each : orderStatements(g_longOrder))
        all.push_back(std::move(each));
    return all;
}

std::vector<RawStatement> openStatements() {
    const QString states = QStringLiteral("SELECT Code, Description FROM States ORDER BY Description");
    const QString countries = QStringLiteral("SELECT Code, Country FROM Country ORDER BY Country");
    std::vector<RawStatement> all = {
        {QStringLiteral("SELECT VendID FROM Vendor"), {}},
        {QStringLiteral("SELECT VendID, Company FROM Vendor ORDER BY Company, VendID"), {}},
        {states, {}},
        {states, {}},
        {countries, {}},
        {countries, {}},
        {QStringLiteral("SELECT Description FROM Terms ORDER BY Description"), {}},
        {QStringLiteral("SELECT SecurityCode FROM SecurityObjects WHERE SecurityCode LIKE 'mnu%' ORDER BY "
                        "DisplayOrder"),
         {}},
        {QStringLiteral("SELECT a.SecurityCode FROM SecurityObjects a INNER JOIN securityusers b ON a.ObjectID = "
                        "b.ObjectID WHERE b.ID = ? AND a.SecurityCode = ? UNION SELECT a.SecurityCode FROM "
                        "SecurityObjects a INNER JOIN securitygroups b ON a.ObjectID = b.ObjectID WHERE b.GroupID = "
                        "? AND a.SecurityCode = ?"),
         {0, QStringLiteral("mnuAP"), 0, QStringLiteral("mnuAP")}},
        {QStringLiteral("SELECT \"ponumber\" FROM \"po\" LIMIT 1"), {}},
        {QStringLiteral("SELECT * FROM \"po\" ORDER BY \"ponumber\" DESC LIMIT 1"), {}}};
    for (RawStatement &each : orderStatements(g_lastOrder))
        all.push_back(std::move(each));
    for (RawStatement &each : moveStatements())
        all.push_back(std::move(each));
    return all;
}

void RawOpenStatements(benchmark::State &state, Engine engine, int factor) {
    if (ShopFolder *shop = openShop(state, engine, factor))
        TimeRawStatements(state, shop->db(), openStatements());
}

void RawMoveStatements(benchmark::State &state, Engine engine, int factor) {
    if (ShopFolder *shop = openShop(state, engine, factor))
        TimeRawStatements(state, shop->db(), moveStatements());
}

// An edit of the long order saved: one line's price changed, every line written anew with its
// receipts moved, committed.
void SaveLongOrder(benchmark::State &state, Engine engine, int factor) {
    ShopFolder *shop = openShop(state, engine, factor);
    if (!shop)
        return;
    TimeSaveAfterEdit<PurchaseOrder>(
        state, shop->db(),
        [shop](PurchaseOrder *order, QString *error) { return readOrder(shop->db(), g_longOrder, order, error); },
        [shop](const PurchaseOrder &order) { return savePurchaseOrder(shop->db(), order); });
    state.counters["lines"] = kLongOrderLines;
}

// The busy vendor's part numbers, as the part-number history lists them.
void VendorPartHistory(benchmark::State &state, Engine engine, int factor) {
    ShopFolder *shop = openShop(state, engine, factor);
    if (!shop)
        return;
    qint64 listed = 0;
    for (auto _ : state) {
        QSqlQuery q(shop->db());
        q.setForwardOnly(true);
        q.prepare(VendorPartNumbersSql());
        for (const QVariant &value : VendorPartNumbersValues(g_busyVendor))
            q.addBindValue(value);
        if (!q.exec()) {
            state.SkipWithError(qPrintable(q.lastError().text()));
            break;
        }
        listed = ReadListed(q);
    }
    state.counters["part numbers"] = double(listed);
}

std::string shopName(int factor) {
    return "shop:" + std::to_string(factor) + "x";
}

} // namespace

int main(int argc, char *argv[]) {
    // The window needs no screen.
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    RegisterPurchasingWindows(WindowCatalogue::instance());
    std::vector<EngineBenchmark> benchmarks;
    std::vector<RatioReporter::Ratio> ratios;
    const std::string show = "ShowLongOrder/lines:" + std::to_string(kLongOrderLines);
    const std::string open = "OpenOnLongOrder/lines:" + std::to_string(kLongOrderLines);
    for (const int factor : {1, 10}) {
        const std::string shop = shopName(factor);
        const std::string at = ", " + shop + " shop";
        const auto on = [factor](void (*run)(benchmark::State &, Engine, int)) {
            return [run, factor](benchmark::State &state, Engine engine) { run(state, engine, factor); };
        };
        const auto add = [&](const std::string &name, const std::string &what, double goalMs, auto run) {
            benchmarks.push_back({name + "/" + shop, what + at, goalMs, what + ", the server over the file" + at,
                                  on(run), false, shop});
        };
        add(show, "the open window moved to the 300-line order, painted", 0, ShowLongOrder);
        add("RawMoveStatements", "the move's statements run raw", 0, RawMoveStatements);
        add("PaintLongOrder", "the window on the 300-line order drawn once more, nothing changed", 0,
            PaintLongOrder);
        add(open, "the window opened, painted, moved to the 300-line order, painted", 0, OpenOnLongOrder);
        add("RawOpenStatements", "the opening's and the move's statements run raw", 0, RawOpenStatements);
        add("SaveLongOrder", "saving the 300-line order", kSaveGoalMs, SaveLongOrder);
        add("VendorPartHistory", "a vendor's part history of 5,000 part numbers", kHistoryGoalMs, VendorPartHistory);
    }
    for (const auto &[engine, engineName] : kBenchEngines) {
        const std::string on = std::string("/") + engineName;
        for (const int factor : {1, 10}) {
            const std::string at = shopName(factor) + on;
            ratios.push_back({show + "/" + at, "RawMoveStatements/" + at,
                              "the move to the 300-line order over its statements run raw, " + shopName(factor) +
                                  " shop, " + engineName,
                              kWindowOverStatements, false});
            ratios.push_back({"PaintLongOrder/" + at, "RawMoveStatements/" + at,
                              "one paint of the window alone over the move's statements run raw, " +
                                  shopName(factor) + " shop, " + engineName,
                              0, false});
            ratios.push_back({open + "/" + at, "RawOpenStatements/" + at,
                              "the opening and the move over their statements run raw, " + shopName(factor) +
                                  " shop, " + engineName,
                              kWindowOverStatements, false});
        }
        for (const std::string &name :
             {show, open, std::string("RawOpenStatements"), std::string("SaveLongOrder")})
            ratios.push_back({name + "/" + shopName(10) + on, name + "/" + shopName(1) + on,
                              name + ", the 10x shop over the 1x, " + engineName,
                              name == show || name == open ? kGrowth : 0, false});
    }
    return RunEngineBenchmarks(argc, argv, benchmarks, g_shops, ratios);
}
