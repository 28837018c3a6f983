#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace drainage::bench {

// The console report, then one line per pair of benchmarks named "Whole/X" and
// "Floor/X", "Lateral/X" and "Floor/X", "Lateral/X" and "Formula/X": the
// median time of each over its repetitions and how many times its floor it takes.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // In colour only on a terminal.
    RatioReporter();

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // Real time per calculation in nanoseconds, by benchmark name: of each run,
    // and the median the library works out when it reports aggregates only.
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
    std::int64_t repetitions_ = 0;
};

} // namespace drainage::bench
