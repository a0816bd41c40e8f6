#include "BenchShop.h"

#include "ShopServer.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {
std::unique_ptr<ShopServer> g_server;
} // namespace

bool BenchServerFor(benchmark::State &state, Engine engine, ShopServer **server) {
    *server = nullptr;
    if (engine == Engine::SQLite)
        return true;
    if (!g_server) {
        g_server = std::make_unique<ShopServer>();
        if (g_server->isValid())
            fprintf(stderr, "PostgreSQL shops go to %s\n", qPrintable(g_server->description()));
    }
    if (!g_server->isValid()) {
        state.SkipWithError(qPrintable(QStringLiteral("no PostgreSQL server: %1").arg(g_server->error())));
        return false;
    }
    *server = g_server.get();
    return true;
}

void StopBenchServer() {
    g_server.reset();
}

std::unique_ptr<ShopFolder> MakeBenchShop(benchmark::State &state, Engine engine, const ShopSize &size,
                                          ShopFigures *figures) {
    ShopServer *server = nullptr;
    if (!BenchServerFor(state, engine, &server))
        return nullptr;
    auto shop = std::make_unique<ShopFolder>(server);
    QString error = shop->error();
    QElapsedTimer clock;
    clock.start();
    if (!shop->isValid() || !GenerateShop(shop->db(), size, figures, &error)) {
        state.SkipWithError(qPrintable(QStringLiteral("cannot make the shop: %1").arg(error)));
        return nullptr;
    }
    fprintf(stderr,
            "%s shop of %lld jobs, %lld job operations, %lld time records, %lld estimates, %lld active "
            "employees: %lld rows in %.2f s\n",
            engine == Engine::SQLite ? "SQLite" : "PostgreSQL", figures->jobs, figures->jobOperations,
            figures->timeRecords, figures->estimates, figures->activeEmployees, figures->rows(),
            double(clock.elapsed()) / 1000.0);
    return shop;
}

ShopFolder *BenchShopCache::open(benchmark::State &state, Engine engine, const ShopSize &size,
                                 const Prepare &prepare) {
    if (m_shop && m_shop->engine() == engine && m_size == size)
        return m_shop.get();
    close();
    auto shop = MakeBenchShop(state, engine, size, &m_figures);
    if (!shop)
        return nullptr;
    QString error;
    if (prepare && !prepare(*shop, &error)) {
        state.SkipWithError(qPrintable(QStringLiteral("cannot prepare the shop: %1").arg(error)));
        return nullptr;
    }
    m_shop = std::move(shop);
    m_size = size;
    return m_shop.get();
}

void BenchShopCache::close() {
    m_shop.reset();
    m_size.reset();
}
