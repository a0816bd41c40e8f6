#pragma once

// The two waits of a query's results window over a benchmark's shop: Generate to the grid filled
// and painted, and "Report Shown" of what it lists to the report's first page drawn. Each program
// gives its shop (openShop(state, engine), null or false once it has reported why not), its Generate
// (generate(results, &error)), its check that the listed rows' formula selects what it should
// (check(results, &error)) and that formula (formula(results)).

#include "BenchShop.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>

#include <string>

template <class Results, class OpenShop, class Generate, class Check>
void TimeResultsGenerate(benchmark::State &state, Engine engine, OpenShop openShop, Generate generate, Check check) {
    if (!openShop(state, engine))
        return;
    Results results;
    results.resize(1200, 700);
    results.show();
    QApplication::processEvents();
    QString error;
    for (auto _ : state) {
        if (!generate(results, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    if (error.isEmpty() && !check(results, &error))
        state.SkipWithError(qPrintable(error));
    state.counters["rows"] = double(results.model()->rowCount());
}

// `counted` names the counter of what the report prints, `count` its number.
template <class Results, class OpenShop, class Generate, class Check, class Formula>
void TimeResultsFirstPage(benchmark::State &state, Engine engine, OpenShop openShop, Generate generate, Check check,
                          Formula formula, const QString &reportFile, const std::string &counted, double count) {
    if (!openShop(state, engine))
        return;
    Results results;
    results.resize(1200, 700);
    results.show();
    QString error;
    if (!generate(results, &error) || !check(results, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const int pages = TimeReportFirstPage(state, reportFile, formula(results));
    state.counters[counted] = count;
    state.counters["pages"] = pages;
}
