// How long loading and saving a long estimate takes: 200 operations, each with a note, and a few
// fixed-cost lines, in a shop that already holds thousands of estimates; on a SQLite file and on a
// PostgreSQL server.
#include "BenchShop.h"
#include "EstimatePricing.h"
#include "EstimateStore.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <memory>
#include <string>

namespace {
constexpr int kOperations = 200;

BenchShopCache g_shops;
EstimateRecord g_estimate; // the long estimate of the open shop, saved once

// The long estimate over the shop's catalogue: its operations in turn, in-house ones with hours and
// contractors with an amount, every one with a note of a few lines.
bool makeEstimate(const QSqlDatabase &db, EstimateRecord *estimate, QString *error) {
    QSqlQuery operations(db);
    if (!operations.exec(QStringLiteral("SELECT OperNo, Description, OperType, OperShopRate FROM Operation "
                                        "ORDER BY OperNo"))) {
        *error = QStringLiteral("no operations");
        return false;
    }
    std::vector<EstimateOperation> catalogue;
    while (operations.next()) {
        EstimateOperation operation;
        operation.operNo = operations.value(0).toLongLong();
        operation.description = operations.value(1).toString();
        operation.operType = operations.value(2).toString();
        operation.rate = Money::fromSql(operations.value(3));
        catalogue.push_back(operation);
    }
    QSqlQuery customer(db);
    if (catalogue.empty() || !customer.exec(QStringLiteral("SELECT MIN(CustID) FROM Customer")) ||
        !customer.next()) {
        *error = QStringLiteral("the shop has no operations or customers");
        return false;
    }
    EstimateRecord e;
    e.custId = customer.value(0).toLongLong();
    e.rfqNo = QStringLiteral("RFQ-BENCH");
    e.partNo = QStringLiteral("LONG-200");
    e.description = QStringLiteral("Two hundred operations");
    e.quantity = 250;
    e.estDate = QDate(2026, 3, 4);
    e.shopRate = Money::fromUnits(650000);
    e.oneShopRate = false;
    e.rfqNotes = QStringLiteral("Customer asks for first-article inspection.");
    for (int i = 0; i < kOperations; ++i) {
        EstimateOperation operation = catalogue[size_t(i) % catalogue.size()];
        operation.timeAmount = operation.isInHouse() ? Money::fromUnits(2500 * (i % 8 + 1))
                                                     : Money::fromUnits(1250000 + 100 * i);
        operation.note = QStringLiteral("Step %1: hold the part on the soft jaws, check the bore after "
                                        "roughing and record it on the traveler.\nDeburr before moving on.")
                             .arg(i + 1);
        e.operations.push_back(operation);
    }
    for (int i = 0; i < 5; ++i) {
        EstimateFixedCost line;
        const std::optional<qint64> itemNo =
            InsertReturningKey(db,
                               QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) "
                                              "VALUES (?, ?, ?)"),
                               QStringLiteral("ItemNo"),
                               {QStringLiteral("Bench item %1").arg(i), QStringLiteral("ea"), 12.5}, error);
        if (!itemNo)
            return false;
        line.itemNo = *itemNo;
        line.description = QStringLiteral("Bench item %1").arg(i);
        line.unitOfMeasure = QStringLiteral("ea");
        line.unitPrice = Money::fromUnits(125000);
        line.quantity = i + 1;
        line.costAmount = FixedCostAmount(line.unitPrice, line.quantity).value_or(Money());
        e.fixedCosts.push_back(line);
    }
    computeEstimateTotals(e);
    computeBreakTotals(e);
    const EstimateSaveOutcome outcome = SaveEstimate(db, e);
    if (outcome.result != EstimateSaveResult::Saved) {
        *error = outcome.error;
        return false;
    }
    *estimate = e;
    return true;
}

// The shop with its long estimate, made once per engine outside the timing.
ShopFolder *openShop(benchmark::State &state, Engine engine) {
    ShopSize size;
    size.jobs = 1000;
    return g_shops.open(state, engine, size, [](ShopFolder &shop, QString *error) {
        return makeEstimate(shop.db(), &g_estimate, error);
    });
}

// Reading the estimate as the window shows it: header, operations with their notes, fixed costs
// and RFQ notes.
void LoadLongEstimate(benchmark::State &state, Engine engine) {
    ShopFolder *shop = openShop(state, engine);
    if (!shop)
        return;
    for (auto _ : state) {
        QString error;
        const std::optional<EstimateRecord> e = LoadEstimate(shop->db(), g_estimate.estNo, &error);
        if (!e || e->operations.size() != size_t(kOperations)) {
            state.SkipWithError(qPrintable(QStringLiteral("load failed: %1").arg(error)));
            break;
        }
        benchmark::DoNotOptimize(e->operations.data());
    }
    state.counters["operations"] = kOperations;
}

// Saving it again after an edit: the header, and every operation, note and fixed cost written over its
// own stored row.
void SaveLongEstimate(benchmark::State &state, Engine engine) {
    ShopFolder *shop = openShop(state, engine);
    if (!shop)
        return;
    EstimateRecord e = g_estimate;
    int round = 0;
    for (auto _ : state) {
        e.description = QStringLiteral("Two hundred operations, edit %1").arg(++round);
        const EstimateSaveOutcome outcome = SaveEstimate(shop->db(), e);
        if (outcome.result != EstimateSaveResult::Saved) {
            state.SkipWithError(qPrintable(QStringLiteral("save failed: %1").arg(outcome.error)));
            break;
        }
    }
    state.counters["operations"] = kOperations;
}

// Adding it as a new estimate.
void AddLongEstimate(benchmark::State &state, Engine engine) {
    ShopFolder *shop = openShop(state, engine);
    if (!shop)
        return;
    for (auto _ : state) {
        EstimateRecord e = g_estimate;
        e.estNo = 0;
        const EstimateSaveOutcome outcome = SaveEstimate(shop->db(), e);
        if (outcome.result != EstimateSaveResult::Saved) {
            state.SkipWithError(qPrintable(QStringLiteral("save failed: %1").arg(outcome.error)));
            break;
        }
    }
    state.counters["operations"] = kOperations;
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const char *engineName = engine == Engine::SQLite ? "sqlite" : "postgresql";
        const auto add = [engine, engineName](const char *name, void (*run)(benchmark::State &, Engine)) {
            benchmark::RegisterBenchmark((std::string(name) + "/200/" + engineName).c_str(),
                                         [engine, run](benchmark::State &state) { run(state, engine); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        };
        add("LoadLongEstimate", LoadLongEstimate);
        add("SaveLongEstimate", SaveLongEstimate);
        add("AddLongEstimate", AddLongEstimate);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_shops.close();
    StopBenchServer();
    return 0;
}
