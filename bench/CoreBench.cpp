#include "core/LateralLength.hpp"

#include <benchmark/benchmark.h>

namespace {

// One Calculate click does this work once; the figure shows how far it is from
// anything a user could notice.
void BM_CalculateDesignInputs(benchmark::State& state) {
    for (auto _ : state) {
        const float L = drainage::CapacityLength("0.375", "100", "0.015", "3", "0.05", "20");
        benchmark::DoNotOptimize(drainage::CapacityLengthText(L));
        benchmark::DoNotOptimize(drainage::RequiredLengthText("1", 100.0f));
    }
}
BENCHMARK(BM_CalculateDesignInputs);

} // namespace
