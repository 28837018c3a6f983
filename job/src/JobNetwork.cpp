/*
 * Works a job's pipe network from its runs to sized pipes, a list of fittings and a priced bill.
 * WorkNetwork leads: it checks that the runs form a network, sizes them through SizeJobRuns, and
 * passes the results to BillOf and SlowRuns. Runs and results are matched by index throughout.
 * Sizing and the bill are in US units, so a metric job's figures are converted on the way in,
 * while its prices stay per metre and per millimetre size.
 */
#include "job/JobNetwork.hpp"

#include "core/MetricUnits.hpp"
#include "job/JobError.hpp"
#include "job/NetworkFaultText.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>

namespace drainage::job {

namespace {

bool Metric(const Job& job) {
    return job.units == UnitSystem::Si;
}

// A run below the minimum velocity still has a pipe. One that was not worked out, or that no
// diameter carries, has none, and gives no fittings.
bool HasPipe(const RunResult& result) {
    return result.state == RunResult::State::WorkedOut &&
           result.answer.verdict != SizingVerdict::NoDiameterCarries;
}

// A diameter of the job (inch or mm) as the bill's (inch): equal within the
// last bits a conversion may leave.
bool SameDiameter(double a, double b) {
    // The tolerance is relative: for a 4 inch pipe it is 4e-9 inch, far below the gap between two
    // sizes, and two zeros compare equal.
    return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

} // namespace

// A missing drainage coefficient becomes 0, and an unset minimum velocity or empty diameter list
// stays so for the caller to settle.
NetworkFigures FiguresOf(const Job& job) {
    const bool metric = Metric(job);
    NetworkFigures figures;
    const double dc = job.design.dc.value_or(0);
    figures.dc = static_cast<float>(metric ? ToUs(Quantity::DepthPerDay, dc) : dc);
    for (const double diameter : job.design.diameters) {
        figures.diameters.push_back(metric ? ToUs(Quantity::Diameter, diameter) : diameter);
    }
    if (job.design.minVelocity) {
        figures.minVelocity =
            metric ? ToUs(Quantity::Velocity, *job.design.minVelocity) : *job.design.minVelocity;
    }
    return figures;
}

// Writes the soil's spacing into the caller's runs, not into a copy: Fittings and the sheets later
// tell a lateral from a main by whether its spacing is set, so this must come before them.
std::vector<RunResult> SizeJobRuns(const Job& job, const std::optional<JobSpacing>& spacing,
                                   const DrainageNetwork& network, JobRuns& runs) {
    if (!runs.soilRuns.empty() && !spacing) {
        // Only the first run that asks for the soil's spacing is named, by its line in the runs
        // file.
        throw JobError(runs.fileName + ":" + std::to_string(runs.lines[runs.soilRuns.front()]) +
                       ": spacing \"soil\" needs the spacing from the soil, and " + job.fileName +
                       " has no [soil]");
    }
    for (const std::size_t run : runs.soilRuns) {
        runs.runs[run].spacing = spacing->spacingFeet;
    }
    const NetworkFigures figures = FiguresOf(job);
    const std::vector<double> diameters =
        figures.diameters.empty() ? ListedDiameters({}) : figures.diameters;
    return SizeNetwork(network, runs.runs, figures.dc, diameters, figures.minVelocity);
}

// Each run with a pipe is looked at from its upper end: one run above may continue it in line, the
// others join by the job's junction, and a run nothing continues gets an end cap. A 6 inch main
// continued by a 4 inch main and joined by a 3 inch lateral gives a 6 × 4 reducer and a 6 × 3
// junction.
std::vector<FittingLine> Fittings(const Job& job, const DrainageNetwork& network,
                                  std::span<const PipeRun> runs,
                                  std::span<const RunResult> results) {
    const std::size_t count = runs.size();
    // The reverse of Downstream: for each run, the runs emptying into it, in run order.
    std::vector<std::vector<std::size_t>> upstream(count);
    for (std::size_t run = 0; run < count; ++run) {
        if (network.Downstream(run) != DrainageNetwork::Outlet) {
            upstream[network.Downstream(run)].push_back(run);
        }
    }
    const FittingKind junction =
        job.design.junction == Junction::Wye ? FittingKind::Wye : FittingKind::Tee;
    // Keyed so that like fittings fall together, and the lines come out ordered by kind, then
    // diameter, then branch.
    std::map<std::tuple<FittingKind, double, double>, int> counted;
    const auto add = [&counted](FittingKind kind, double diameter, double branch) {
        ++counted[{kind, diameter, branch}];
    };
    for (std::size_t run = 0; run < count; ++run) {
        if (!HasPipe(results[run])) {
            continue;
        }
        const double diameter = results[run].answer.pipe.diameter;
        const bool lateral = runs[run].spacing.has_value();
        std::optional<std::size_t> inLine;
        for (const std::size_t above : upstream[run]) {
            // A lateral can continue only another lateral; into a main it joins from the side,
            // however much it drains.
            if (!HasPipe(results[above]) || (runs[above].spacing && !lateral)) {
                continue;
            }
            // On equal areas the run listed first is kept, since a later one must drain strictly
            // more.
            if (!inLine || results[above].drainedAcres > results[*inLine].drainedAcres) {
                inLine = above;
            }
        }
        for (const std::size_t above : upstream[run]) {
            if (!HasPipe(results[above])) {
                continue;
            }
            const double branch = results[above].answer.pipe.diameter;
            // With nothing in line the empty optional equals no index, so each run above with a
            // pipe takes a junction.
            if (above == inLine) {
                if (branch != diameter) {
                    // The larger size goes first whichever way the pipe narrows, so both
                    // directions count as one kind of reducer.
                    add(FittingKind::Reducer, std::max(diameter, branch),
                        std::min(diameter, branch));
                }
            } else {
                add(junction, diameter, branch);
            }
        }
        // A main fed only by laterals also gets its cap here, as none of them continues it.
        if (!inLine) {
            add(FittingKind::EndCap, diameter, 0);
        }
        if (network.Downstream(run) == DrainageNetwork::Outlet) {
            add(FittingKind::Outlet, diameter, 0);
        }
    }
    std::vector<FittingLine> lines;
    for (const auto& [key, number] : counted) {
        const auto& [kind, diameter, branch] = key;
        lines.push_back(
            {kind, diameter, branch > 0 ? std::optional<double>(branch) : std::nullopt, number});
    }
    return lines;
}

// Costs and prices are pushed once for each bill line, in the same order, so they are read by the
// line's index. Without prices the function returns before any cost or total is set.
JobBill BillOf(const Job& job, const DrainageNetwork& network, std::span<const PipeRun> runs,
               std::span<const RunResult> results) {
    JobBill bill;
    bill.pipe = BillOfMaterials(runs, results);
    bill.fittings = Fittings(job, network, runs, results);
    if (!job.prices) {
        return bill;
    }
    const bool metric = Metric(job);
    double total = 0;
    for (const BillLine& line : bill.pipe) {
        std::optional<double> cost;
        std::optional<double> each;
        // There is no break, so where two prices match a line the later one counts.
        for (const PipePrice& price : job.prices->pipe) {
            const double diameter =
                metric ? ToUs(Quantity::Diameter, price.diameter) : price.diameter;
            if (price.material == line.material && SameDiameter(diameter, line.diameter)) {
                // The bill's feet go to metres before the metric price is applied: 1000 ft at 2 a
                // metre is 304.8 × 2 = 609.6.
                cost =
                    (metric ? ToMetric(Quantity::Length, line.length) : line.length) * price.price;
                each = price.price;
            }
        }
        bill.pipeCost.push_back(cost);
        bill.pipePrice.push_back(each);
        // One line without a price makes this false for good, while the total goes on adding up
        // the lines that have one.
        bill.allPriced = bill.allPriced && cost.has_value();
        total += cost.value_or(0);
    }
    for (const FittingLine& line : bill.fittings) {
        const auto price = job.prices->fittings.find(line.kind);
        const std::optional<double> cost = price != job.prices->fittings.end()
                                               ? std::optional<double>(price->second * line.count)
                                               : std::nullopt;
        bill.fittingCost.push_back(cost);
        bill.allPriced = bill.allPriced && cost.has_value();
        total += cost.value_or(0);
    }
    bill.total = total;
    return bill;
}

std::vector<std::size_t> SlowRuns(std::span<const RunResult> results) {
    std::vector<std::size_t> slow;
    for (std::size_t run = 0; run < results.size(); ++run) {
        if (results[run].state == RunResult::State::WorkedOut &&
            results[run].answer.verdict == SizingVerdict::BelowMinimumVelocity) {
            slow.push_back(run);
        }
    }
    return slow;
}

JobNetwork WorkNetwork(const Job& job, const std::optional<JobSpacing>& spacing, JobRuns runs) {
    // These are views into the strings of the runs, so the runs must stay where they are until the
    // network and its fault text are done with them.
    std::vector<std::string_view> ids(runs.ids.begin(), runs.ids.end());
    std::vector<std::string_view> tos(runs.tos.begin(), runs.tos.end());
    const DrainageNetwork network(ids, tos);
    if (!network.IsNetwork()) {
        // Only the first fault is reported, even where the network has several.
        throw JobError(runs.fileName + ", " +
                       NetworkFaultText(network.Faults().front(), ids, tos, runs.lines));
    }
    JobNetwork answer;
    answer.results = SizeJobRuns(job, spacing, network, runs);
    answer.bill = BillOf(job, network, runs.runs, answer.results);
    answer.slowRuns = SlowRuns(answer.results);
    // Moved last, since the sizing, the bill and the views above all read the runs.
    answer.runs = std::move(runs);
    return answer;
}

} // namespace drainage::job
