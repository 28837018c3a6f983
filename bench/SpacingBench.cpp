// One field's drain spacing by each method, and the check of a planned spacing:
// what a spacing costs beside the lateral length it leads to.
#include "core/DrainSpacing.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace drainage;

// Drains 3.5 ft deep, the water table 1 ft down, 1 in/hr over a barrier at 10
// ft, tubing of 0.2 in effective radius.
DrainedSoil Field(SpacingMethod method, DepthMethod depthMethod, double barrierDepth) {
    DrainedSoil soil;
    soil.kAbove = 1;
    soil.kBelow = 1;
    soil.drainDepth = 3.5;
    soil.waterTable = 1;
    soil.barrierDepth = barrierDepth;
    soil.drainRadius = 0.2;
    soil.method = method;
    soil.depthMethod = depthMethod;
    return soil;
}

void Solve(benchmark::State& state, DrainedSoil soil) {
    double dc = 0.375;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dc);
        benchmark::DoNotOptimize(SolveSpacing(soil, dc));
    }
}

void Check(benchmark::State& state, DrainedSoil soil) {
    double spacing = 90;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spacing);
        benchmark::DoNotOptimize(DrainageRate(soil, spacing));
    }
}

BENCHMARK_CAPTURE(Solve, moody, Field(SpacingMethod::Hooghoudt, DepthMethod::Moody, 10));
BENCHMARK_CAPTURE(Solve, series, Field(SpacingMethod::Hooghoudt, DepthMethod::Series, 10));
// Where the first crossing lies just short of the spacing at which Moody's
// formulas meet (100 ft), with a second search past it.
BENCHMARK_CAPTURE(Solve, moody_where_forms_meet,
                  Field(SpacingMethod::Hooghoudt, DepthMethod::Moody, 33.5));
BENCHMARK_CAPTURE(Solve, ellipse, Field(SpacingMethod::Ellipse, DepthMethod::Moody, 10));
BENCHMARK_CAPTURE(Check, moody, Field(SpacingMethod::Hooghoudt, DepthMethod::Moody, 10));
BENCHMARK_CAPTURE(Check, series, Field(SpacingMethod::Hooghoudt, DepthMethod::Series, 10));

} // namespace

BENCHMARK_MAIN();
