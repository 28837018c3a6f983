#pragma once

#include "core/DrainageNetwork.hpp"
#include "core/NetworkSizing.hpp"
#include "job/Job.hpp"
#include "job/JobSpacing.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The job's network worked out: its runs sized or checked at the job's
// drainage coefficient with [design]'s figures standing for what the runs
// leave out, the runs too slow for the minimum velocity, and the bill with the
// fittings and, given [prices], the cost.
namespace drainage::job {

// The runs file as its reader gives it, figures in US units, in file order.
struct JobRuns {
    std::string fileName; // as messages name it: "runs.csv"
    std::vector<std::string> ids;
    std::vector<std::string> tos;
    std::vector<std::size_t> lines;
    // A run whose spacing cell reads `soil` has no spacing yet: it takes the
    // job's. A run's own list of diameters is a view, held by its reader.
    std::vector<PipeRun> runs;
    std::vector<std::size_t> soilRuns; // those runs, by index
};

// The job's figures the network reads, in US units: the drainage coefficient
// (inch/day), the diameters to size from (empty: the standard list) and the
// minimum velocity (ft/s).
struct NetworkFigures {
    float dc = 0;
    std::vector<double> diameters;
    std::optional<double> minVelocity;
};
NetworkFigures FiguresOf(const Job& job);

// Gives each `soil` run the job's spacing, and sizes or checks every run of the
// network upstream first, as the network command does. Raises JobError naming
// the runs file's line of the first `soil` run when the job has no spacing.
std::vector<RunResult> SizeJobRuns(const Job& job, const std::optional<JobSpacing>& spacing,
                                   const DrainageNetwork& network, JobRuns& runs);

// A fitting of the bill: at `diameter` (inch), and for a junction or a
// reducer the branch's or smaller run's diameter too.
struct FittingLine {
    FittingKind kind = FittingKind::Tee;
    double diameter = 0;
    std::optional<double> branch;
    int count = 0;
};

// The fittings a contractor orders besides the pipe, for the runs worked out
// with a pipe: where a run empties into another, the run that continues it in
// line (of the runs emptying there that are not laterals, or any for a
// lateral, the one draining the most acres) joins by a reducer when its
// diameter differs and every other run by a tee or wye ([design] junction);
// a run nothing continues in line has a closed upper end, an end cap; and each
// outlet run ends in an outlet pipe. By kind, then diameter, then branch.
std::vector<FittingLine> Fittings(const Job& job, const DrainageNetwork& network,
                                  std::span<const PipeRun> runs,
                                  std::span<const RunResult> results);

// The bill: the pipe by material and diameter (core's bill), the fittings,
// and with [prices] each line's cost (none where the job has no price for it)
// and the total of the lines priced.
struct JobBill {
    std::vector<BillLine> pipe;
    std::vector<std::optional<double>> pipeCost;  // one for each pipe line
    std::vector<std::optional<double>> pipePrice; // its price a foot (metre), as the job gives it
    std::vector<FittingLine> fittings;
    std::vector<std::optional<double>> fittingCost; // one for each fitting line
    std::optional<double> total;                    // with [prices]
    bool allPriced = true;
};
JobBill BillOf(const Job& job, const DrainageNetwork& network, std::span<const PipeRun> runs,
               std::span<const RunResult> results);

// The runs worked out whose velocity is below the minimum, in file order.
std::vector<std::size_t> SlowRuns(std::span<const RunResult> results);

// The whole network of a job at once: for a front end that has its runs read.
struct JobNetwork {
    JobRuns runs; // the `soil` runs given the job's spacing
    std::vector<RunResult> results;
    JobBill bill;
    std::vector<std::size_t> slowRuns;
};
// Raises JobError for a set of runs that is not a network (naming the lines)
// and as SizeJobRuns does.
JobNetwork WorkNetwork(const Job& job, const std::optional<JobSpacing>& spacing, JobRuns runs);

} // namespace drainage::job
