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
            const double flow = run.spacing && !network.HasUpstream(i)
                                    ? LateralDesignFlow(DC, *run.spacing, run.length)
                                    : MainDesignFlow(DC, acres);
            result.answer =
                run.diameter ? CheckPipe(run.pipe, *run.diameter, flow, minVelocity)
                             : SizePipe(run.pipe, run.diameters.empty() ? diameters : run.diameters,
                                        flow, minVelocity);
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
    // The lengths of each line, summed smallest first: the same runs in any
    // order give the same total to the bit.
    std::map<std::pair<Material, double>, std::vector<double>> lengths;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunResult& result = results[i];
        if (result.state == RunResult::State::WorkedOut &&
            result.answer.verdict != SizingVerdict::NoDiameterCarries) {
            lengths[{runs[i].pipe.material, result.answer.pipe.diameter}].push_back(runs[i].length);
        }
    }
    std::vector<BillLine> bill;
    bill.reserve(lengths.size());
    for (auto& [pipe, runLengths] : lengths) {
        std::sort(runLengths.begin(), runLengths.end());
        BillLine line{pipe.first, pipe.second, 0, static_cast<int>(runLengths.size())};
        for (const double length : runLengths) {
            line.length = watched::Add(line.length, length);
        }
        bill.push_back(line);
    }
    return bill;
}

} // namespace drainage
