// How long the history window takes to list one customer: the four lists and the History rows, in a
// shop of 5,000 jobs, 5,000 estimates, 20,000 purchase-order lines and 10,000 quotation-request
// lines; on a SQLite file and on a PostgreSQL server. The window should answer within half a second.
#include "BenchShop.h"
#include "Globals.h"
#include "HistoryRules.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace {

BenchShopCache g_shops;
qint64 g_customer = 0; // the customer with the most jobs

bool exec(const QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    *error = query.lastError().text();
    return false;
}

// The purchase-order and quotation-request lines of the shop: four purchase-order lines for each
// job (the last one also naming the job's estimate) and two request lines for each estimate.
bool addLines(const QSqlDatabase &db, QString *error) {
    return exec(
               db,
               QStringLiteral(
                   "INSERT INTO POItem (ItemKey, PONumber, ItemNumber, PartNumber, Quantity, UnitOfMeasure, "
                   "UnitPrice, Type, Job, Estimate) SELECT CAST(Job.JobNo AS TEXT) || '-' || CAST(n.column1 "
                   "AS "
                   "TEXT), Job.JobNo, n.column1, Job.PartNo, 10, 'EA', 2.5, 'Material', Job.JobNo, CASE WHEN "
                   "n.column1 = 4 THEN Job.EstNo ELSE 0 END FROM Job, (VALUES (1), (2), (3), (4)) AS n"),
               error) &&
           exec(db,
                QStringLiteral(
                    "INSERT INTO RFQItem (ItemKey, VOrderKey, OrderNumber, ItemNumber, PartNumber, "
                    "Quantity, UnitOfMeasure, UnitPrice, Type, Job, Estimate) SELECT 'R' || "
                    "CAST(Estimate.EstNo AS TEXT) || '-' || CAST(n.column1 AS TEXT), CAST(Estimate.EstNo "
                    "AS TEXT) || '-' || CAST(n.column1 AS TEXT), Estimate.EstNo, 1, Estimate.PartNo, 5, "
                    "'EA', 1.25, 'Material', 0, Estimate.EstNo FROM Estimate, (VALUES (1), (2)) AS n"),
                error);
}

ShopFolder *openShop(benchmark::State &state, Engine engine) {
    ShopSize size;
    size.jobs = 5000;
    size.estimates = 5000;
    return g_shops.open(state, engine, size, [](ShopFolder &shop, QString *error) {
        if (!addLines(shop.db(), error) || !OpenHistoryTable(shop.db(), error))
            return false;
        QSqlQuery most(shop.db());
        if (most.exec(
                QStringLiteral("SELECT CustID, COUNT(*) FROM Job GROUP BY CustID ORDER BY 2 DESC, 1")) &&
            most.next())
            g_customer = most.value(0).toLongLong();
        return true;
    });
}

// Everything "Show Records" does with the database for a customer listing.
void CustomerListing(benchmark::State &state, Engine engine) {
    ShopFolder *shop = openShop(state, engine);
    if (!shop)
        return;
    HistoryCriteria criteria;
    criteria.custId = g_customer;
    criteria.customerName = QStringLiteral("the busiest customer");
    qint64 listed = 0;
    for (auto _ : state) {
        QString error;
        listed = 0;
        if (!ClearHistory(shop->db(), &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        for (const HistoryGrid grid :
             {HistoryGrid::Job, HistoryGrid::Estimate, HistoryGrid::RFQ, HistoryGrid::PO}) {
            const std::optional<HistoryQuery> list = HistoryListQuery(grid, criteria);
            QSqlQuery query(shop->db());
            query.setForwardOnly(true);
            query.prepare(list->sql);
            for (const QVariant &value : list->values)
                query.addBindValue(value);
            if (!query.exec()) {
                state.SkipWithError(qPrintable(query.lastError().text()));
                return;
            }
            while (query.next()) {
                benchmark::DoNotOptimize(query.value(0));
                ++listed;
            }
        }
        if (!WriteHistoryRows(shop->db(), criteria, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    state.counters["rows listed"] = double(listed);
    state.counters["History rows"] = HistoryRowCount(shop->db());
}

} // namespace

BENCHMARK_CAPTURE(CustomerListing, SQLite, Engine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CustomerListing, PostgreSQL, Engine::PostgreSQL)->Unit(benchmark::kMillisecond);

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_shops.close();
    StopBenchServer();
    return 0;
}
