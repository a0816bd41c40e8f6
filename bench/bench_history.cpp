// How long the history window takes to list one customer, as a user sees it: "Show Records" pressed
// with the customer chosen, up to the four grids filled as the window fills them (every column of
// every row, dates and amounts written as it shows them) and the History rows written, in a shop of
// 5,000 jobs, 5,000 estimates, 20,000 purchase-order lines and 10,000 quotation-request lines; on a
// SQLite file and on a PostgreSQL server; and in a shop ten times as large (ShopSize::times(10)) with
// ten times the customers, whose busiest customer has about as many jobs, so the listing is of the
// same size. The window should answer within half a second, the server within 3x of the file, and
// the large shop within 1.5x of the small.
#include "BenchShop.h"
#include "Globals.h"
#include "Grid.h"
#include "HistoryRules.h"
#include "MessageBox.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"
#include "frmHistory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

#include <string>
#include <vector>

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

ShopFolder *openShop(benchmark::State &state, Engine engine, int times) {
    ShopSize size;
    size.jobs = 5000;
    size.estimates = 5000;
    size = size.times(times);
    size.customers *= times;
    return g_shops.open(state, engine, size, [](ShopFolder &shop, QString *error) {
        if (!addLines(shop.db(), error))
            return false;
        // A server that has run a while knows its tables from its own statistics (autovacuum), which
        // a shop loaded a moment ago has not had time to gather; without them it plans the lists'
        // joins as scans of whole tables.
        if (shop.engine() == Engine::PostgreSQL && !exec(shop.db(), QStringLiteral("ANALYZE"), error))
            return false;
        QSqlQuery most(shop.db());
        if (most.exec(
                QStringLiteral("SELECT CustID, COUNT(*) FROM Job GROUP BY CustID ORDER BY 2 DESC, 1")) &&
            most.next())
            g_customer = most.value(0).toLongLong();
        return true;
    });
}

constexpr HistoryGrid kGrids[] = {HistoryGrid::Job, HistoryGrid::Estimate, HistoryGrid::RFQ, HistoryGrid::PO};

// Everything "Show Records" does for a customer listing: the window, opened once (shown offscreen),
// with the customer chosen and the part box empty; each press clears and lists again, and the
// window paints what it lists.
void CustomerListing(benchmark::State &state, Engine engine, int times) {
    ShopFolder *shop = openShop(state, engine, times);
    if (!shop)
        return;
    // A message would wait for a click that never comes: it is kept and ends the benchmark instead.
    QStringList messages;
    SetMessageHandler([&messages](const MessageRequest &request) {
        messages << request.text;
        return QMessageBox::Ok;
    });
    {
        frmHistory window(true);
        auto *customer = window.findChild<QComboBox *>(QStringLiteral("dbcCustomer"));
        auto *part = window.findChild<QComboBox *>(QStringLiteral("dbcPart"));
        auto *show = window.findChild<QPushButton *>(QStringLiteral("cmdShow"));
        if (!customer || !part || !show) {
            state.SkipWithError("the window has not got its controls");
        } else {
            customer->setCurrentIndex(customer->findData(g_customer));
            part->setEditText(QString());
            window.resize(1000, 700);
            window.show();
            QApplication::processEvents();
            qint64 listed = 0;
            for (auto _ : state) {
                show->click();
                QApplication::processEvents();
                state.PauseTiming();
                listed = 0;
                for (const HistoryGrid which : kGrids)
                    listed += window.grid(which)->rowCount();
                state.ResumeTiming();
                if (!messages.isEmpty())
                    break;
            }
            state.counters["rows listed"] = double(listed);
            state.counters["History rows"] = HistoryRowCount(shop->db());
            if (!messages.isEmpty())
                state.SkipWithError(qPrintable(messages.join(u' ')));
            else if (listed == 0)
                state.SkipWithError("the window listed nothing");
        }
    }
    SetMessageHandler({});
}

} // namespace

int main(int argc, char *argv[]) {
    // The window needs no screen.
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    EngineBenchmark listing{"CustomerListing", "a customer's listing", 500,
                            "a customer's listing, PostgreSQL over SQLite", {}};
    listing.runAt = CustomerListing;
    listing.overFileGoal = 3.0;
    return RunEngineBenchmarks(argc, argv, {listing}, g_shops, {}, {{1, 10}, 1.5});
}
