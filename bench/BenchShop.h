#pragma once

#include "Dialect.h"
#include "ShopFolder.h"
#include "ShopGenerator.h"

#include <benchmark/benchmark.h>

#include <memory>

// What every benchmark program does to get its shop.

// The server a benchmark on the engine uses: null for SQLite; for PostgreSQL the one server of the
// run, started (or connected to, see TAVEX_BENCH_CONNECTION) when the first benchmark on it asks.
// False, after skipping the benchmark with the reason, when there is no server to be had.
bool BenchServerFor(benchmark::State &state, Engine engine, ShopServer **server);
// Stops the run's server (at the end of main, after every shop is closed).
void StopBenchServer();

// A new shop folder on the engine, filled by the generator outside the timing; it prints what it
// made and how long that took, so a slow start is explained. Null, after skipping the benchmark with
// the reason, when it cannot be made.
std::unique_ptr<ShopFolder> MakeBenchShop(benchmark::State &state, Engine engine, const ShopSize &size,
                                          ShopFigures *figures);
