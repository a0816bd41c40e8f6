// How long loading and saving records with many lines takes: estimates of 100 and 200 operations, each
// with a note, and a few fixed-cost lines, and jobs of 100 and 200 operations the same way, in a shop
// that already holds thousands of estimates and jobs and in one ten times that; on a SQLite file and
// on a PostgreSQL server. The goal is the larger shop within 1.25x of the smaller; a save on the
// server is measured against its own statements through libpq in bench_serverfloor.
//
// Loading: the estimate window, open on a short estimate as the program's catalogue makes it and
// painted offscreen, moved to the long estimate and painted (LoadLongEstimate), against the
// statements it sends for that run raw through QSqlQuery with every row read (RawLoadStatements),
// and one paint of the window on the long estimate, nothing changed (PaintLongEstimate: what the
// move pays at least to show it, whatever it reads), by turns in rounds. Goals: the window within
// 4x of its statements, and the 10x shop within 1.5x of the 1x shop.
#include "BenchShop.h"
#include "EstimatePricing.h"
#include "EstimateStore.h"
#include "EstimatesWindows.h"
#include "Globals.h"
#include "JobRules.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "Transaction.h"
#include "WindowCatalogue.h"
#include "frmEstimate.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <algorithm>
#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <map>
#include <memory>
#include <string>
#include <vector>


namespace {
constexpr int kLineCounts[] = {100, 200};
constexpr int kLoadRounds = 5;
constexpr double kWindowOverStatements = 4;
constexpr double kLoadGrowth = 1.5;

ShopSize shopOf(int factor) {
    ShopSize size;
    size.jobs = 1000;
    return size.times(factor);
}

// The records of the open shop, saved once when it was made: an estimate and a job for each number
// of lines.
struct ShopRecords {
    std::map<int, EstimateRecord> estimates;
    EstimateRecord last; // a short estimate, the last: the window opens on it
    std::map<int, std::pair<qint64, JobEntry>> jobs; // job number and the job as the window holds it
};

BenchShopCache g_shops;
ShopRecords g_records;

// The shop's operation catalogue and its first customer.
struct Catalogue {
    std::vector<EstimateOperation> operations;
    qint64 custId = 0;
};

bool readCatalogue(const QSqlDatabase &db, Catalogue *catalogue, QString *error) {
    QSqlQuery operations(db);
    if (!operations.exec(QStringLiteral("SELECT OperNo, Description, OperType, OperShopRate FROM Operation "
                                        "ORDER BY OperNo"))) {
        *error = QStringLiteral("no operations");
        return false;
    }
    while (operations.next()) {
        EstimateOperation operation;
        operation.operNo = operations.value(0).toLongLong();
        operation.description = operations.value(1).toString();
        operation.operType = operations.value(2).toString();
        operation.rate = Money::fromSql(operations.value(3));
        catalogue->operations.push_back(operation);
    }
    QSqlQuery customer(db);
    if (catalogue->operations.empty() || !customer.exec(QStringLiteral("SELECT MIN(CustID) FROM Customer")) ||
        !customer.next()) {
        *error = QStringLiteral("the shop has no operations or customers");
        return false;
    }
    catalogue->custId = customer.value(0).toLongLong();
    return true;
}

QString stepNote(int step) {
    return QStringLiteral("Step %1: hold the part on the soft jaws, check the bore after roughing and record it "
                          "on the traveler.\nDeburr before moving on.")
        .arg(step);
}

// Five items of the catalogue of fixed costs, added for the records' lines.
bool addItems(const QSqlDatabase &db, std::vector<qint64> *items, QString *error) {
    for (int i = 0; i < 5; ++i) {
        const std::optional<qint64> itemNo =
            InsertReturningKey(db,
                               QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) "
                                              "VALUES (?, ?, ?)"),
                               QStringLiteral("ItemNo"),
                               {QStringLiteral("Bench item %1").arg(i), QStringLiteral("ea"), 12.5}, error);
        if (!itemNo)
            return false;
        items->push_back(*itemNo);
    }
    return true;
}

// The long estimate over the catalogue: its operations in turn, in-house ones with hours and
// contractors with an amount, every one with a note of a few lines.
bool makeEstimate(const QSqlDatabase &db, const Catalogue &catalogue, const std::vector<qint64> &items,
                  int lines, EstimateRecord *estimate, QString *error) {
    EstimateRecord e;
    e.custId = catalogue.custId;
    e.rfqNo = QStringLiteral("RFQ-BENCH-%1").arg(lines);
    e.partNo = QStringLiteral("LONG-%1").arg(lines);
    e.description = QStringLiteral("%1 operations").arg(lines);
    e.quantity = 250;
    e.estDate = QDate(2026, 3, 4);
    e.shopRate = Money::fromUnits(650000);
    e.oneShopRate = false;
    e.rfqNotes = QStringLiteral("Customer asks for first-article inspection.");
    for (int i = 0; i < lines; ++i) {
        EstimateOperation operation = catalogue.operations[size_t(i) % catalogue.operations.size()];
        operation.timeAmount = operation.isInHouse() ? Money::fromUnits(2500 * (i % 8 + 1))
                                                     : Money::fromUnits(1250000 + 100 * i);
        operation.note = stepNote(i + 1);
        e.operations.push_back(operation);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        EstimateFixedCost line;
        line.itemNo = items[i];
        line.description = QStringLiteral("Bench item %1").arg(i);
        line.unitOfMeasure = QStringLiteral("ea");
        line.unitPrice = Money::fromUnits(125000);
        line.quantity = double(i + 1);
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

// The long job the same way, saved and read back as the job window holds it.
bool makeJob(const QSqlDatabase &db, const Catalogue &catalogue, const std::vector<qint64> &items, int lines,
             std::pair<qint64, JobEntry> *job, QString *error) {
    JobEntry entry;
    entry.custId = catalogue.custId;
    entry.poNo = QStringLiteral("PO-BENCH-%1").arg(lines);
    entry.partNo = QStringLiteral("LONG-%1").arg(lines);
    entry.description = QStringLiteral("%1 operations").arg(lines);
    entry.quantityText = QStringLiteral("250");
    entry.jobShopRate = Money::fromUnits(650000);
    entry.dateIn = QDate(2026, 3, 4);
    entry.dueDate = QDate(2026, 4, 4);
    for (int i = 0; i < lines; ++i) {
        const EstimateOperation &operation = catalogue.operations[size_t(i) % catalogue.operations.size()];
        JobOperRow row;
        row.operNo = operation.operNo;
        row.description = operation.description;
        row.operType = operation.operType;
        row.rate = operation.rate;
        row.timeAmount = row.inhouse() ? 0.25 * (i % 8 + 1) : 125.0 + i;
        row.estimated = row.inhouse() ? 0.25 * (i % 8 + 1) : 0;
        row.note = stepNote(i + 1);
        entry.opers.append(row);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        JobMiscRow line;
        line.itemNo = items[i];
        line.description = QStringLiteral("Bench item %1").arg(i);
        line.unit = QStringLiteral("ea");
        line.unitPrice = Money::fromUnits(125000);
        line.quantity = qint64(i + 1);
        line.cost = Money::fromUnits(125000 * qint64(i + 1));
        entry.misc.append(line);
    }
    Transaction transaction(db);
    const JobSaveOutcome outcome = SaveJob(db, entry, 0, true);
    if (outcome.status != JobSaveOutcome::Done || !transaction.commit()) {
        *error = outcome.message.isEmpty() ? transaction.error() : outcome.message;
        return false;
    }
    if (!LoadJobOpers(db, outcome.jobNo, &entry.opers, error) ||
        !LoadJobMisc(db, outcome.jobNo, &entry.misc, error))
        return false;
    *job = {outcome.jobNo, entry};
    return true;
}

// The shop of that size with its records, made once per engine and size outside the timing.
ShopFolder *openShop(benchmark::State &state, Engine engine, int factor) {
    return g_shops.open(state, engine, shopOf(factor), [](ShopFolder &shop, QString *error) {
        g_records = {};
        Catalogue catalogue;
        std::vector<qint64> items;
        if (!readCatalogue(shop.db(), &catalogue, error) || !addItems(shop.db(), &items, error))
            return false;
        for (const int lines : kLineCounts)
            if (!makeEstimate(shop.db(), catalogue, items, lines, &g_records.estimates[lines], error) ||
                !makeJob(shop.db(), catalogue, items, lines, &g_records.jobs[lines], error))
                return false;
        return makeEstimate(shop.db(), catalogue, items, 2, &g_records.last, error);
    });
}

struct Case {
    Engine engine;
    int factor; // the shop, 1 or 10 times the smaller one
    int lines;
};

// The estimate window as the program's catalogue makes it, on the last estimate, shown offscreen
// and painted; null, after skipping the benchmark, when it did not open on it.
std::unique_ptr<frmEstimate> openEstimateWindow(benchmark::State &state) {
    std::unique_ptr<QWidget> shown = ShowCatalogueWindow(state, QStringLiteral("frmEstimate"), QSize(1100, 800));
    auto *window = qobject_cast<frmEstimate *>(shown.get());
    if (!shown || !window || window->currentKey() != g_records.last.estNo) {
        if (shown)
            state.SkipWithError("the window did not open on the last estimate");
        return nullptr;
    }
    shown.release();
    return std::unique_ptr<frmEstimate>(window);
}

// The open window moved to the long estimate and painted: header, operations with their notes,
// fixed costs, pricing and the jobs made from it.
void LoadLongEstimate(benchmark::State &state, const Case &c) {
    if (!openShop(state, c.engine, c.factor))
        return;
    const std::unique_ptr<frmEstimate> window = openEstimateWindow(state);
    if (!window)
        return;
    const qint64 estNo = g_records.estimates[c.lines].estNo;
    int rows = 0;
    for (auto _ : state) {
        const bool moved = window->goToRecord(estNo);
        QApplication::processEvents();
        state.PauseTiming();
        rows = window->findChild<QAbstractItemView *>(QStringLiteral("sprOper"))->model()->rowCount();
        window->goToRecord(g_records.last.estNo);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!moved) {
            state.SkipWithError("the window did not move to the long estimate");
            break;
        }
    }
    if (rows != c.lines)
        state.SkipWithError("the window did not show the estimate's operations");
    state.counters["operations"] = rows;
}

// The window on the long estimate drawn whole once more, nothing changed: one paint of what the move
// shows.
void PaintLongEstimate(benchmark::State &state, const Case &c) {
    if (!openShop(state, c.engine, c.factor))
        return;
    const std::unique_ptr<frmEstimate> window = openEstimateWindow(state);
    if (!window)
        return;
    if (!window->goToRecord(g_records.estimates[c.lines].estNo)) {
        state.SkipWithError("the window did not move to the long estimate");
        return;
    }
    QApplication::processEvents();
    TimeWindowPaint(state, *window);
}

// The statements the window sends as it moves to the estimate, as it sends them (the navigator's
// names quoted as it quotes them), run raw, each row read whole.
void RawLoadStatements(benchmark::State &state, const Case &c) {
    ShopFolder *shop = openShop(state, c.engine, c.factor);
    if (!shop)
        return;
    const EstimateRecord &e = g_records.estimates[c.lines];
    const std::vector<RawStatement> statements = {
        {QStringLiteral("SELECT * FROM \"estimate\" WHERE \"estno\" = ? ORDER BY \"estno\" LIMIT 1"), {e.estNo}},
        {QStringLiteral("SELECT CustID, RFQNo, PartNo, Description, EstDate, EstShopRate, Quantity, QtyBreakA, "
                        "QtyBreakB, QtyBreakC, QtyBreakD, QtyBreakE, QtyDiscountA, QtyDiscountB, QtyDiscountC, "
                        "QtyDiscountD, QtyDiscountE, QtyPriceA, QtyPriceB, QtyPriceC, QtyPriceD, QtyPriceE, QtyQPA, "
                        "QtyQPB, QtyQPC, QtyQPD, QtyQPE, QtyTotalA, QtyTotalB, QtyTotalC, QtyTotalD, QtyTotalE, "
                        "Material, EstNotes, TravelerNotes, JobNotes, OneShopRate, AssemblyEstno, PONo FROM Estimate "
                        "WHERE EstNo = ?"),
         {e.estNo}},
        {QStringLiteral("SELECT SeqNo, OperNotes FROM EstOperNote WHERE EstNo = ?"), {e.estNo}},
        {QStringLiteral("SELECT o.SeqNo, o.OperNo, o.OperTime_Amount, o.OperShopRate, p.Description, p.OperType, "
                        "o.ID FROM EstOper o LEFT JOIN Operation p ON p.OperNo = o.OperNo WHERE o.EstNo = ? ORDER BY "
                        "o.SeqNo, o.ID"),
         {e.estNo}},
        {QStringLiteral("SELECT c.ItemNo, m.Description, c.UnitOfMeasure, c.UnitPrice, c.Quantity, c.CostAmount "
                        "FROM EstMiscCost c INNER JOIN MiscItems m ON m.ItemNo = c.ItemNo WHERE c.EstNo = ? ORDER BY "
                        "c.ItemNo"),
         {e.estNo}},
        {QStringLiteral("SELECT RFQNotes FROM RFQNotes WHERE CustID = ? AND RFQNo = ?"), {e.custId, e.rfqNo}},
        {QStringLiteral("SELECT COUNT(*) FROM Estimate WHERE AssemblyEstno = ?"), {e.estNo}},
        {QStringLiteral("SELECT JobNo FROM Job WHERE EstNo = ? ORDER BY JobNo DESC"), {e.estNo}}};
    TimeRawStatements(state, shop->db(), statements);
}

// Saving it again after an edit: the header, and every operation, note and fixed cost written over its
// own stored row, one whole transaction.
void SaveLongEstimate(benchmark::State &state, const Case &c) {
    ShopFolder *shop = openShop(state, c.engine, c.factor);
    if (!shop)
        return;
    EstimateRecord e = g_records.estimates[c.lines];
    int round = 0;
    for (auto _ : state) {
        e.description = QStringLiteral("%1 operations, edit %2").arg(c.lines).arg(++round);
        const EstimateSaveOutcome outcome = SaveEstimate(shop->db(), e);
        if (outcome.result != EstimateSaveResult::Saved) {
            state.SkipWithError(qPrintable(QStringLiteral("save failed: %1").arg(outcome.error)));
            break;
        }
    }
    state.counters["operations"] = c.lines;
}

// Adding it as a new estimate.
void AddLongEstimate(benchmark::State &state, const Case &c) {
    ShopFolder *shop = openShop(state, c.engine, c.factor);
    if (!shop)
        return;
    for (auto _ : state) {
        EstimateRecord e = g_records.estimates[c.lines];
        e.estNo = 0;
        const EstimateSaveOutcome outcome = SaveEstimate(shop->db(), e);
        if (outcome.result != EstimateSaveResult::Saved) {
            state.SkipWithError(qPrintable(QStringLiteral("save failed: %1").arg(outcome.error)));
            break;
        }
    }
    state.counters["operations"] = c.lines;
}

// Saving the long job again after an edit, as the job window does: the job, its operations, their
// notes and schedule bars, its fixed costs and the roll-up, one whole transaction.
void SaveLongJob(benchmark::State &state, const Case &c) {
    ShopFolder *shop = openShop(state, c.engine, c.factor);
    if (!shop)
        return;
    auto [jobNo, entry] = g_records.jobs[c.lines];
    int round = 0;
    for (auto _ : state) {
        entry.description = QStringLiteral("%1 operations, edit %2").arg(c.lines).arg(++round);
        Transaction transaction(shop->db());
        const JobSaveOutcome outcome = SaveJob(shop->db(), entry, jobNo, true);
        if (outcome.status != JobSaveOutcome::Done || !transaction.commit()) {
            state.SkipWithError(qPrintable(QStringLiteral("save failed: %1 %2")
                                               .arg(outcome.message, transaction.error())));
            break;
        }
    }
    state.counters["operations"] = c.lines;
}

std::string nameOf(const char *what, const Case &c) {
    return std::string(what) + "/" + std::to_string(c.lines) + "/shop:" + std::to_string(c.factor) + "x/" +
           (c.engine == Engine::SQLite ? "sqlite" : "postgresql");
}
// The loading benchmarks of a shop, by turns in rounds of one run each, so their ratios are the
// median of the rounds'.
void registerLoads(Engine engine, int factor) {
    for (int round = 0; round < kLoadRounds; ++round)
        for (const int lines : kLineCounts) {
            const Case c{engine, factor, lines};
            std::vector<std::pair<std::string, void (*)(benchmark::State &, const Case &)>> pair = {
                {nameOf("LoadLongEstimate", c), LoadLongEstimate},
                {nameOf("RawLoadStatements", c), RawLoadStatements},
                {nameOf("PaintLongEstimate", c), PaintLongEstimate}};
            if (round % 2)
                std::reverse(pair.begin(), pair.end());
            for (const auto &[name, run] : pair)
                benchmark::RegisterBenchmark(name.c_str(), [c, run = run](benchmark::State &state) { run(state, c); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Repetitions(1);
        }
}

void addLoadRatios(std::vector<RatioReporter::Ratio> *ratios) {
    // Registered with one repetition each, Google Benchmark names them so.
    const auto named = [](const char *what, const Case &c) { return nameOf(what, c) + "/repeats:1"; };
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const std::string on = engine == Engine::SQLite ? "sqlite" : "postgresql";
        for (const int lines : kLineCounts) {
            const std::string label = "the estimate window on " + std::to_string(lines) + " operations";
            for (const int factor : {1, 10})
                ratios->push_back({named("LoadLongEstimate", {engine, factor, lines}),
                                   named("RawLoadStatements", {engine, factor, lines}),
                                   label + " over its statements run raw, " + std::to_string(factor) + "x shop, " + on,
                                   kWindowOverStatements, false});
            for (const int factor : {1, 10})
                ratios->push_back({named("PaintLongEstimate", {engine, factor, lines}),
                                   named("RawLoadStatements", {engine, factor, lines}),
                                   "one paint of the window on " + std::to_string(lines) +
                                       " operations alone over the move's statements run raw, " +
                                       std::to_string(factor) + "x shop, " + on,
                                   0, false});
            for (const char *what : {"LoadLongEstimate", "RawLoadStatements"})
                ratios->push_back({named(what, {engine, 10, lines}), named(what, {engine, 1, lines}),
                                   std::string(what) + " of " + std::to_string(lines) + " operations, 10x shop over 1x, " + on,
                                   std::string(what) == "LoadLongEstimate" ? kLoadGrowth : 0, false});
        }
    }
}
} // namespace

int main(int argc, char *argv[]) {
    // The estimate window needs no screen.
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    RegisterEstimateWindows(WindowCatalogue::instance());
    if (!InitializeBenchmarks(argc, argv))
        return 1;
    // The two engines one after the other on each shop size, so the server and the file are timed
    // close together on a shared machine; each shop is made once.
    const struct {
        const char *name;
        void (*run)(benchmark::State &, const Case &);
        bool everyLength;
    } kinds[] = {{"SaveLongEstimate", SaveLongEstimate, true},
                 {"AddLongEstimate", AddLongEstimate, false},
                 {"SaveLongJob", SaveLongJob, true}};
    for (const int factor : {1, 10})
        for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            registerLoads(engine, factor);
            for (const auto &kind : kinds)
                for (const int lines : kLineCounts) {
                    if (!kind.everyLength && lines != 200)
                        continue;
                    const Case c{engine, factor, lines};
                    benchmark::RegisterBenchmark(nameOf(kind.name, c).c_str(),
                                                 [c, run = kind.run](benchmark::State &state) { run(state, c); })
                        ->Unit(benchmark::kMillisecond)
                        ->UseRealTime();
                }
        }

    std::vector<RatioReporter::Ratio> ratios;
    for (const char *what : {"SaveLongEstimate", "SaveLongJob"})
        for (const int lines : kLineCounts) {
            const auto name = [&](Engine engine, int factor) { return nameOf(what, {engine, factor, lines}); };
            const std::string label = std::string(what) + " of " + std::to_string(lines) + " lines";
            for (const int factor : {1, 10})
                ratios.push_back({name(Engine::PostgreSQL, factor), name(Engine::SQLite, factor),
                                  label + ", PostgreSQL over SQLite, " + std::to_string(factor) + "x shop", 0,
                                  false});
            for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL})
                ratios.push_back({name(engine, 10), name(engine, 1),
                                  label + ", 10x shop over 1x, " +
                                      (engine == Engine::SQLite ? "sqlite" : "postgresql"),
                                  1.25, false});
        }
    addLoadRatios(&ratios);
    RatioReporter reporter(ratios);
    return RunBenchmarks(&reporter, g_shops);
}
