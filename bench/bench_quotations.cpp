// How long the quotation window takes with a long request in a large shop: showing a vendor's
// request of 200 lines (the group's vendor requests and the request's lines, as the window reads
// them) and saving it again after an edit, among 100,000 request lines, each within 0.2 s; and the
// line dialogs' part-number picker for the vendor with about 5,000 request lines (its part numbers,
// then one part's descriptions and units), within 50 ms; on a SQLite file and on a PostgreSQL server.
//
// After the table it prints the ratios of the medians (with --benchmark_repetitions, else of the one
// run): the server over the file, and the saving over the showing. The three benchmarks of an engine
// take turns on one shop; with --benchmark_repetitions=5 each repeats in its turn and the medians
// leave a busy moment of the machine out.
#include "BenchShop.h"
#include "QuotationRules.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Statements.h"
#include "Transaction.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <string>

namespace {
constexpr int kLongRequestLines = 200;

BenchShopCache g_shops;
qint64 g_group = 0;      // the group of the long request
QString g_longRequest;   // its key
qint64 g_busyVendor = 0; // the vendor with about 5,000 request lines
QString g_pickedPart;    // one of its part numbers quoted under two descriptions

ShopSize shopSize() {
    ShopSize size;
    size.jobs = 1000;
    size.estimates = 500;
    size.rfqLines = 100'000;
    return size;
}

// The long request: a new group asking the busy vendor, its 200 lines written by the save. And the
// part the picker benchmark picks.
bool addRequest(ShopFolder &shop, QString *error) {
    const QSqlDatabase db = shop.db();
    const std::optional<QVariant> busy =
        StatementValue(db, QStringLiteral("SELECT MIN(VendID) FROM Vendor"), {}, error);
    if (!busy || !busy->isValid()) {
        SetError(error, QStringLiteral("the shop has no vendors"));
        return false;
    }
    g_busyVendor = busy->toLongLong();
    const std::optional<VendorCopy> vendor = VendorCopyFromVendor(db, g_busyVendor, error);
    if (!vendor)
        return false;
    Transaction transaction(db);
    const std::optional<qint64> group = InsertReturningKey(
        db, QStringLiteral("INSERT INTO RFQ (Complete) VALUES (?)"), QStringLiteral("PONumber"), {0}, error);
    if (!group)
        return false;
    g_group = *group;
    g_longRequest = RfqKey::vOrderKey(g_group, g_busyVendor);
    if (!RunStatement(
            db,
            QStringLiteral("INSERT INTO RFQVendor (VOrderKey, OrderNumber, VendorID, Company) VALUES (?, ?, "
                           "?, ?)"),
            {g_longRequest, g_group, g_busyVendor, vendor->company}, error))
        return false;
    RfqShown shown;
    shown.group = g_group;
    shown.header.title = QStringLiteral("Long request");
    shown.header.poDate = QDate(2024, 5, 6);
    shown.request.vOrderKey = g_longRequest;
    shown.request.group = g_group;
    shown.request.vendor = *vendor;
    for (int i = 0; i < kLongRequestLines; ++i) {
        PurchaseLine line;
        line.itemNumber = i + 1;
        line.partNumber = QStringLiteral("LONG-%1").arg(i, 4, 10, QLatin1Char('0'));
        line.description = QStringLiteral("Bench part %1").arg(i);
        line.type = QStringLiteral("Stock");
        line.unit = QStringLiteral("EA");
        line.unitPrice = Money::fromUnits(43750 + i);
        line.quantity = 12;
        line.delivery = QStringLiteral("Two weeks");
        shown.lines << line;
    }
    const RfqSave saved = saveRFQ(db, shown);
    if (saved.status != RfqSave::Done) {
        SetError(error, saved.message);
        return false;
    }
    if (!CommitTransaction(transaction, error))
        return false;
    const std::optional<QVariant> part = StatementValue(
        db,
        QStringLiteral("SELECT PartNumber FROM RFQItem WHERE VendorID = ? GROUP BY PartNumber HAVING "
                       "COUNT(DISTINCT Description) > 1 ORDER BY PartNumber"),
        {g_busyVendor}, error);
    if (!part || !part->isValid()) {
        SetError(error, QStringLiteral("the busy vendor has no part under two descriptions"));
        return false;
    }
    g_pickedPart = part->toString();
    return true;
}

ShopFolder *openShop(benchmark::State &state, Engine engine) {
    ShopFolder *shop = g_shops.open(state, engine, shopSize(), addRequest);
    if (shop)
        state.counters["shop lines"] = double(g_shops.figures().rfqLines);
    return shop;
}

// What showing the request reads: the group's vendor requests, then the request's lines.
bool showRequest(const QSqlDatabase &db, RfqShown *shown, QString *error) {
    const std::optional<QList<RfqVendorRequest>> requests = LoadVendorRequests(db, g_group, error);
    if (!requests)
        return false;
    shown->group = g_group;
    for (const RfqVendorRequest &request : *requests)
        if (request.vOrderKey == g_longRequest)
            shown->request = request;
    return LoadRfqLines(db, g_longRequest, &shown->lines, error);
}

void ShowLongRequest(benchmark::State &state, Engine engine) {
    ShopFolder *shop = openShop(state, engine);
    if (!shop)
        return;
    for (auto _ : state) {
        RfqShown shown;
        QString error;
        if (!showRequest(shop->db(), &shown, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(OrderTotal(shown.lines));
    }
    state.counters["lines"] = kLongRequestLines;
}

// An edit of the long request saved: one line's price changed, the request's lines written anew,
// committed.
void SaveLongRequest(benchmark::State &state, Engine engine) {
    ShopFolder *shop = openShop(state, engine);
    if (!shop)
        return;
    TimeSaveAfterEdit<RfqShown>(
        state, shop->db(),
        [shop](RfqShown *shown, QString *error) { return showRequest(shop->db(), shown, error); },
        [shop](const RfqShown &shown) { return saveRFQ(shop->db(), shown); });
    state.counters["lines"] = kLongRequestLines;
}

// The picker for the busy vendor: its part numbers, then one part's descriptions and units.
void RfqPartPicker(benchmark::State &state, Engine engine) {
    ShopFolder *shop = openShop(state, engine);
    if (!shop)
        return;
    qint64 listed = 0;
    qint64 descriptions = 0;
    for (auto _ : state) {
        QString error;
        QSqlQuery q(shop->db());
        if (!RunStatement(q, shop->db(), RfqPartNumbersSql(), {g_busyVendor}, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        listed = ReadListed(q);
        const std::optional<QStringList> found =
            RfqPartDescriptions(shop->db(), g_busyVendor, g_pickedPart, &error);
        const std::optional<QStringList> units = RfqPartUnits(shop->db(), g_busyVendor, g_pickedPart, &error);
        if (!found || !units) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        descriptions = found->size();
    }
    state.counters["part numbers"] = double(listed);
    state.counters["descriptions"] = double(descriptions);
    state.counters["vendor lines"] = double(g_shops.figures().busyVendorRfqLines + kLongRequestLines);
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
        benchmark::RegisterBenchmark(("ShowLongRequest" + suffix).c_str(), [e](benchmark::State &state) {
            ShowLongRequest(state, e);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SaveLongRequest" + suffix).c_str(), [e](benchmark::State &state) {
            SaveLongRequest(state, e);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RfqPartPicker" + suffix).c_str(), [e](benchmark::State &state) {
            RfqPartPicker(state, e);
        })->Unit(benchmark::kMillisecond);
    }
    RatioReporter reporter({
        {"ShowLongRequest/postgresql", "ShowLongRequest/sqlite",
         "showing a 200-line request, the server over the file", 0, false},
        {"SaveLongRequest/postgresql", "SaveLongRequest/sqlite",
         "saving a 200-line request, the server over the file", 0, false},
        {"RfqPartPicker/postgresql", "RfqPartPicker/sqlite",
         "the part-number picker, the server over the file", 0, false},
        {"SaveLongRequest/sqlite", "ShowLongRequest/sqlite", "saving over showing, sqlite", 0, false},
        {"SaveLongRequest/postgresql", "ShowLongRequest/postgresql", "saving over showing, postgresql", 0,
         false},
    });
    return RunBenchmarks(&reporter, g_shops);
}
