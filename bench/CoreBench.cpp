#include "ArithmeticFloor.hpp"
#include "RatioReporter.hpp"

#include "core/LateralCalculation.hpp"
#include "core/LateralLength.hpp"
#include "core/NumericText.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using drainage::bench::ArithmeticFloor;
using drainage::bench::FormulaFloor;
using drainage::bench::ParsedInputs;

// The seven texts of one Calculate, and the same inputs already read.
struct Inputs {
    std::string DC, spacing, n, diameter, slope, sediment, area;
    ParsedInputs parsed;
};

Inputs MakeInputs(std::string diameter, std::string slope, std::string sediment) {
    Inputs in{"0.375", "100", "0.015", std::move(diameter), std::move(slope), std::move(sediment),
              "1",     {}};
    using drainage::TextToNumber;
    in.parsed = {TextToNumber(in.DC),       TextToNumber(in.spacing), TextToNumber(in.n),
                 TextToNumber(in.diameter), TextToNumber(in.slope),   TextToNumber(in.sediment),
                 TextToNumber(in.area)};
    return in;
}

// The window's start values.
const std::vector<Inputs> designInputs = {MakeInputs("3", "0.05", "0")};

// Every pairing of a spread of diameters, slopes and sediments: the silted
// section in all its forms, from an empty pipe to one nine-tenths full.
std::vector<Inputs> MakeSpread() {
    std::vector<Inputs> spread;
    for (const char* diameter : {"3", "4", "5", "6", "8", "10", "12", "15", "18", "24"}) {
        for (const char* slope : {"0.05", "0.1", "0.2", "0.5", "1", "2"}) {
            for (const char* sediment : {"0", "10", "20", "45", "90"}) {
                spread.push_back(MakeInputs(diameter, slope, sediment));
            }
        }
    }
    return spread;
}
const std::vector<Inputs> spread = MakeSpread();

struct ResultTexts {
    std::string maximum;
    std::string required;
};

// What one Calculate click asks of the core: seven texts to two.
ResultTexts Whole(const Inputs& in) {
    const auto steps =
        drainage::CapacityLengthSteps(in.DC, in.spacing, in.n, in.diameter, in.slope, in.sediment);
    return {drainage::CapacityLengthText(steps.L),
            drainage::RequiredLengthText(drainage::RequiredLength(in.area, steps.spacing))};
}

// The floor is a fair one only if it works out the same lengths.
bool FloorMatches(const std::vector<Inputs>& inputs) {
    for (const Inputs& in : inputs) {
        const auto least = ArithmeticFloor(in.parsed);
        const auto whole = Whole(in);
        if (drainage::SignedText(least.capacity) != whole.maximum ||
            drainage::PlainText(least.required) != whole.required) {
            return false;
        }
    }
    return true;
}

void WholeCalculation(benchmark::State& state, const std::vector<Inputs>* inputs) {
    for (auto _ : state) {
        for (const Inputs& in : *inputs) {
            auto texts = Whole(in);
            benchmark::DoNotOptimize(texts);
        }
    }
    state.counters["calculations"] = static_cast<double>(inputs->size());
}

// What the window's Calculate runs: its seven boxes' texts to the whole result.
void Lateral(benchmark::State& state, const std::vector<Inputs>* inputs) {
    for (auto _ : state) {
        for (const Inputs& in : *inputs) {
            const drainage::LateralTexts boxes{in.DC,    in.spacing,  in.n,   in.diameter,
                                               in.slope, in.sediment, in.area};
            auto result = drainage::CalculateLateral(boxes);
            benchmark::DoNotOptimize(result);
        }
    }
    state.counters["calculations"] = static_cast<double>(inputs->size());
}

void Formula(benchmark::State& state, const std::vector<Inputs>* inputs) {
    for (auto _ : state) {
        for (const Inputs& in : *inputs) {
            auto lengths = FormulaFloor(in.parsed);
            benchmark::DoNotOptimize(lengths);
        }
    }
    state.counters["calculations"] = static_cast<double>(inputs->size());
}

void Floor(benchmark::State& state, const std::vector<Inputs>* inputs) {
    if (!FloorMatches(*inputs)) {
        state.SkipWithError("the floor does not give the calculation's results");
        return;
    }
    for (auto _ : state) {
        for (const Inputs& in : *inputs) {
            auto lengths = ArithmeticFloor(in.parsed);
            benchmark::DoNotOptimize(lengths);
        }
    }
    state.counters["calculations"] = static_cast<double>(inputs->size());
}

BENCHMARK_CAPTURE(WholeCalculation, DesignInputs, &designInputs)->Name("Whole/DesignInputs");
BENCHMARK_CAPTURE(Floor, DesignInputs, &designInputs)->Name("Floor/DesignInputs");
BENCHMARK_CAPTURE(Lateral, DesignInputs, &designInputs)->Name("Lateral/DesignInputs");
BENCHMARK_CAPTURE(Formula, DesignInputs, &designInputs)->Name("Formula/DesignInputs");
BENCHMARK_CAPTURE(WholeCalculation, Spread, &spread)->Name("Whole/Spread");
BENCHMARK_CAPTURE(Floor, Spread, &spread)->Name("Floor/Spread");

} // namespace

// Unless told otherwise, each benchmark runs nine times, in an order shuffled
// between the whole and its floor, so a busy machine slows both alike.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=9";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions, interleaving});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    drainage::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
