// How long the purchase-order window takes with a long order in a large shop: showing an order of
// 300 lines (two receipts each) and saving it again after an edit, among 100,000 purchase-order
// lines, each within 0.2 s; and a vendor's part-number history of 5,000 part numbers, as the line
// dialogs list it, within 50 ms; on a SQLite file and on a PostgreSQL server.
//
// After the table it prints the ratios of the medians (with --benchmark_repetitions, else of the one
// run): the server over the file, and the saving over the showing. The three benchmarks of an engine
// take turns on one shop; with --benchmark_repetitions=5 each repeats in its turn and the medians
// leave a busy moment of the machine out.
#include "BenchShop.h"
#include "PurchaseOrderRules.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Transaction.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <map>
#include <set>
#include <string>

namespace {
constexpr int kLongOrderLines = 300;
constexpr int kHistoryParts = 5000;

BenchShopCache g_shops;
qint64 g_longOrder = 0;      // the order of 300 lines
qint64 g_busyVendor = 0;     // the vendor with 5,000 part numbers

ShopSize shopSize() {
    ShopSize size;
    size.jobs = 1000;
    size.estimates = 500;
    size.purchaseOrderLines = 100'000;
    return size;
}

bool exec(const QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    *error = query.lastError().text();
    return false;
}

// The long order and the busy vendor's history, written as the window writes orders.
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
    return transaction.commit() || (*error = transaction.error(), false);
}

ShopFolder *openShop(benchmark::State &state, Engine engine) {
    return g_shops.open(state, engine, shopSize(), addOrders);
}

// What showing an order reads: its header, vendor copy and lines.
bool showOrder(const QSqlDatabase &db, qint64 poNumber, PurchaseOrder *order, QString *error) {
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

void ShowLongOrder(benchmark::State &state, Engine engine) {
    ShopFolder *shop = openShop(state, engine);
    if (!shop)
        return;
    for (auto _ : state) {
        PurchaseOrder order;
        QString error;
        if (!showOrder(shop->db(), g_longOrder, &order, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(OrderTotal(order.lines));
    }
    state.counters["lines"] = kLongOrderLines;
    state.counters["shop lines"] = double(g_shops.figures().purchaseOrderLines);
}

// An edit of the long order saved: one line's price changed, every line written anew with its
// receipts moved, committed.
void SaveLongOrder(benchmark::State &state, Engine engine) {
    ShopFolder *shop = openShop(state, engine);
    if (!shop)
        return;
    TimeSaveAfterEdit<PurchaseOrder>(
        state, shop->db(),
        [shop](PurchaseOrder *order, QString *error) {
            return showOrder(shop->db(), g_longOrder, order, error);
        },
        [shop](const PurchaseOrder &order) { return savePurchaseOrder(shop->db(), order); });
    state.counters["lines"] = kLongOrderLines;
}

// The busy vendor's part numbers, as the part-number history lists them.
void VendorPartHistory(benchmark::State &state, Engine engine) {
    ShopFolder *shop = openShop(state, engine);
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

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    if (!InitializeBenchmarks(argc, argv))
        return 1;
    // Benchmarks over one engine follow one another, so each shop is made once.
    for (const auto &[engine, engineName] : kBenchEngines) {
        const Engine e = engine;
        const std::string suffix = std::string("/") + engineName;
        benchmark::RegisterBenchmark(("ShowLongOrder" + suffix).c_str(),
                                     [e](benchmark::State &state) { ShowLongOrder(state, e); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SaveLongOrder" + suffix).c_str(),
                                     [e](benchmark::State &state) { SaveLongOrder(state, e); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("VendorPartHistory" + suffix).c_str(),
                                     [e](benchmark::State &state) { VendorPartHistory(state, e); })
            ->Unit(benchmark::kMillisecond);
    }
    RatioReporter reporter({
        {"ShowLongOrder/postgresql", "ShowLongOrder/sqlite", "showing a 300-line order, the server over the file", 0,
         false},
        {"SaveLongOrder/postgresql", "SaveLongOrder/sqlite", "saving a 300-line order, the server over the file", 0,
         false},
        {"VendorPartHistory/postgresql", "VendorPartHistory/sqlite", "a vendor's part history, the server over the file",
         0, false},
        {"SaveLongOrder/sqlite", "ShowLongOrder/sqlite", "saving over showing, sqlite", 0, false},
        {"SaveLongOrder/postgresql", "ShowLongOrder/postgresql", "saving over showing, postgresql", 0, false},
    });
    return RunBenchmarks(&reporter, g_shops);
}
