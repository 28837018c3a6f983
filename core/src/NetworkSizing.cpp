#include "core/NetworkSizing.hpp"

#include "core/CalculationFailure.hpp"
#include "core/DesignFacts.hpp"
#include "core/FlowUnits.hpp"
#include "core/WatchedArithmetic.hpp"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace drainage {

namespace {

// A run's length is a length of line, accepted as the area is: 0 and above.
constexpr AcceptedRange LengthRange = AreaRange;

void Require(const AcceptedRange& range, double value, const char* what) {
    if (!Accepts(range, value)) {
        throw CalculationFailure(FailureCause::NotAboveZero, what);
    }
}

} // namespace

double OwnAcres(const PipeRun& run) {
    Require(LengthRange, run.length, "length must be 0 or above");
    if (!run.spacing) {
        Require(AreaRange, run.area, "area must be 0 or above");
        return run.area;
    }
    Require(SpacingRange, *run.spacing, "spacing must be above 0");
    return watched::Div(watched::Mul(run.length, *run.spacing), SquareFeetPerAcre);
}

void CheckRunPipe(const PipeRun& run) {
    if (run.diameter) {
        Require(DiameterRange, *run.diameter, "diameter must be above 0");
    }
    for (const double diameter : run.diameters) {
        Require(DiameterRange, diameter, "diameters must be above 0");
    }
    if (run.pipe.material == Material::Other) {
        Require(ManningNRange, run.pipe.otherN, "n must be above 0");
    }
}

SizingAnswer SizeRun(const PipeRun& run, bool hasUpstream, double acres, float DC,
                     std::span<const double> diameters, std::optional<double> minVelocity) {
    const double flow = run.spacing && !hasUpstream
                            ? LateralDesignFlow(DC, *run.spacing, run.length)
                            : MainDesignFlow(DC, acres);
    return run.diameter ? CheckPipe(run.pipe, *run.diameter, flow, minVelocity)
                        : SizePipe(run.pipe, run.diameters.empty() ? diameters : run.diameters,
                                   flow, minVelocity);
}

std::vector<RunResult> SizeNetwork(const DrainageNetwork& network, std::span<const PipeRun> runs,
                                   float DC, std::span<const double> diameters,
                                   std::optional<double> minVelocity) {
    std::vector<RunResult> results(runs.size());
    std::vector<std::optional<double>> own(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        RunResult& result = results[i];
        if (!runs[i].invalid.empty()) {
            result.state = RunResult::State::Invalid;
            result.failure = runs[i].invalid;
            continue;
        }
        try {
            const double acres = OwnAcres(runs[i]);
            CheckRunPipe(runs[i]);
            own[i] = acres;
        } catch (const CalculationFailure& failure) {
            result.state = RunResult::State::Invalid;
            result.failure = failure.what();
        }
    }
    // Each run is worked out after every run above it, so that whether its
    // water came through a float is known by then.
    const auto workOut = [&](std::size_t i, double acres) {
        const PipeRun& run = runs[i];
        RunResult& result = results[i];
        result.drainedAcres = acres;
        result.drainedThroughFloat = result.drainedThroughFloat || run.spacing.has_value();
        if (const std::size_t below = network.Downstream(i); below != DrainageNetwork::Outlet) {
            results[below].drainedThroughFloat =
                results[below].drainedThroughFloat || result.drainedThroughFloat;
        }
        try {
            result.answer = SizeRun(run, network.HasUpstream(i), acres, DC, diameters, minVelocity);
            return true;
        } catch (const CalculationFailure& failure) {
            result.state = RunResult::State::Invalid;
            result.failure = failure.what();
            return false;
        }
    };
    const std::vector<std::optional<double>> drained = network.DrainedAcres(own, workOut);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!drained[i] && results[i].state == RunResult::State::WorkedOut) {
            results[i].state = RunResult::State::UpstreamNotWorkedOut;
        }
    }
    return results;
}

std::vector<BillLine> BillOfMaterials(std::span<const PipeRun> runs,
                                      std::span<const RunResult> results) {
    BillGathering bill;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (results[i].state == RunResult::State::WorkedOut) {
            bill.Add(runs[i], results[i].answer);
        }
    }
    return bill.Lines();
}

void BillGathering::Add(const PipeRun& run, const SizingAnswer& answer) {
    if (answer.verdict != SizingVerdict::NoDiameterCarries) {
        std::vector<std::pair<double, std::size_t>>& runLengths =
            lengths_[{run.pipe.material, answer.pipe.diameter}];
        if (!runLengths.empty() && runLengths.back().first == run.length) {
            ++runLengths.back().second;
        } else {
            runLengths.emplace_back(run.length, 1);
        }
    }
}

std::vector<BillLine> BillGathering::Lines() {
    // The lengths of each line, summed smallest first: the same runs in any
    // order give the same total to the bit. Equal lengths one after another
    // are held once with their count (a field's laterals are often all alike),
    // and added as many times.
    std::vector<BillLine> bill;
    bill.reserve(lengths_.size());
    for (auto& [pipe, runLengths] : lengths_) {
        std::sort(runLengths.begin(), runLengths.end());
        BillLine line{pipe.first, pipe.second, 0, 0};
        for (const auto& [length, count] : runLengths) {
            for (std::size_t i = 0; i < count; ++i) {
                line.length = watched::Add(line.length, length);
            }
            line.runs += static_cast<int>(count);
        }
        bill.push_back(line);
    }
    return bill;
}

} // namespace drainage
