#pragma once

#include "job/Job.hpp"
#include "job/JobNetwork.hpp"
#include "job/JobReport.hpp"
#include "job/JobSpacing.hpp"
#include "window/design/RunsFile.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The runs of the window's table worked out as the command line's job command
// works out a job's runs file: the same reader, the same figures standing for
// missing columns, the same chain. Plain C++, so that a worker thread can run
// it on a copy of the table.
namespace drainage::window {

struct RunFault {
    std::size_t row = 0;
    int column = -1; // the cell to mark; -1: the row as a whole
    std::string reason;
};

// One worked-out run's point on the network's chart.
struct RunPoint {
    std::string id;
    double slope = 0;      // percent
    double designFlow = 0; // cubic foot per second
};

struct RunsWorked {
    // The columns the network adds, and each row's cells under them, as the
    // command line writes them (every digit).
    std::vector<std::string> sizedColumns;
    std::vector<std::vector<std::string>> sized;
    std::vector<RunFault> faults;
    // Why the runs are not worked out at all, as the command line says it
    // (a loop, a `to` naming no run, a missing column); empty when they are.
    std::string refused;
    job::JobBill bill;
    std::string billCsv;
    std::vector<RunPoint> points;
    // The job's report, as the job command makes it from the same network
    // (made even when the runs are refused: its other sheets stand).
    job::JobReport report;
};

// `runsName` is how messages name the runs file; `title` is the report's
// title block.
RunsWorked WorkRuns(const job::Job& job, const std::optional<job::JobSpacing>& spacing,
                    const RunsCells& cells, const std::string& runsName,
                    const job::TitleBlock& title);

} // namespace drainage::window
