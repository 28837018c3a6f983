#include "RatioReporter.hpp"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace drainage::bench {

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Per calculation: a benchmark that runs several in one iteration says how many
// in its counter "calculations".
double NanosecondsEach(const benchmark::BenchmarkReporter::Run& run) {
    const auto count = run.counters.find("calculations");
    const double each = count == run.counters.end() ? 1.0 : count->second.value;
    return run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit) / each;
}

} // namespace

RatioReporter::RatioReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        if (run.run_type == Run::RT_Iteration) {
            times_[run.run_name.str()].push_back(NanosecondsEach(run));
        } else if (run.aggregate_name == "median") {
            medians_[run.run_name.str()] = NanosecondsEach(run);
        }
        repetitions_ = std::max(repetitions_, run.repetitions);
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::map<std::string, double> median = medians_;
    for (const auto& [name, times] : times_) {
        median[name] = Median(times);
    }
    // Each measure beside the floors it is held to.
    const struct {
        const char* measure;
        const char* floor;
        const char* title;
    } pairs[] = {
        {"Whole/", "Floor/", "Whole text-to-text calculation against its arithmetic floor"},
        {"Lateral/", "Floor/", "CalculateLateral, the window's path, against the same floor"},
        {"Lateral/", "Formula/", "CalculateLateral against the formula alone in doubles"},
    };
    for (const auto& pair : pairs) {
        bool first = true;
        for (const auto& [name, whole] : median) {
            if (name.rfind(pair.measure, 0) != 0) {
                continue;
            }
            const std::string inputs = name.substr(std::char_traits<char>::length(pair.measure));
            const auto floor = median.find(pair.floor + inputs);
            if (floor == median.end()) {
                continue;
            }
            if (first) {
                std::printf("\n%s (per calculation, medians of %lld runs):\n", pair.title,
                            static_cast<long long>(std::max<std::int64_t>(repetitions_, 1)));
                first = false;
            }
            std::printf("  %-14s %9.1f ns   floor %9.1f ns   ratio %.2f\n", inputs.c_str(), whole,
                        floor->second, whole / floor->second);
        }
    }
    std::fflush(stdout);
}

} // namespace drainage::bench
