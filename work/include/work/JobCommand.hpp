#pragma once

#include "job/Job.hpp"
#include "tables/OutputBuffer.hpp"
#include "work/NetworkCommand.hpp"

#include <ostream>
#include <string>

namespace drainage::cli {

// What the job command is asked: the job file, and where its answers go
// besides the sized runs (standard output, or `output` when given).
struct JobOptions {
    std::string file;
    std::string output; // empty: standard output
    std::string bill;   // empty: none
    std::string report; // empty: none
    bool a4 = false;    // the report on A4 rather than Letter
};

// The network command's request for the job's runs: [design]'s figures as
// the texts the network reads for the columns a runs file lacks. The design
// window works its table out through it, as this command works the file out.
NetworkRequest JobNetworkRequest(const job::Job& job);

// Works the whole job: the spacing from its [soil], the network of its runs
// file sized and checked with [design]'s figures standing for missing
// columns, the bill with its fittings and prices, and the report of every
// sheet. Gives the exit status: Malformed for a job file or runs file that
// cannot be read as one (its message naming the file and line), InvalidInput
// for a soil the spacing cannot be worked out from, and otherwise the
// network's.
int RunJob(const JobOptions& options, OutputBuffer& out, std::ostream& errors);

} // namespace drainage::cli
