// Rendering money in grids happens for every visible cell: the Delphi-style
// pattern renderer is measured against Qt's own locale formatting of the same
// values (the baseline) in the same run; the ratio is what matters.
#include "common/NumberFormat.h"

#include <QLocale>

#include <benchmark/benchmark.h>

namespace {

constexpr int kValues = 1024;

double valueAt(int i) {
    return (i % 7 == 0 ? -1.0 : 1.0) * (i * 1234.5678 + 0.005);
}

void BM_Baseline_QLocaleMoney(benchmark::State& state) {
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(turkish.toString(valueAt(i++ % kValues), 'f', 2));
    }
}
BENCHMARK(BM_Baseline_QLocaleMoney);

void BM_FormatFloatMoney(benchmark::State& state) {
    const QString pattern = QStringLiteral(",0.00;-,0.00");
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(trelvanto::format::formatFloat(pattern, valueAt(i++ % kValues)));
    }
}
BENCHMARK(BM_FormatFloatMoney);

} // namespace

BENCHMARK_MAIN();
