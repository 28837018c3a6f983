#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace drainage::bench {

// The console report, then one line per pair of benchmarks named "Whole/X" and
// "Floor/X": the median time of each over its repetitions and how many times
// the floor the whole takes.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // In colour only on a terminal.
    RatioReporter();

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // Real time per calculation in nanoseconds, by benchmark name.
    std::map<std::string, std::vector<double>> times_;
};

} // namespace drainage::bench
