#include "RatioReporter.hpp"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace drainage::bench {

namespace {

constexpr const char* wholePrefix = "Whole/";
constexpr const char* floorPrefix = "Floor/";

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
    bool first = true;
    for (const auto& [name, whole] : median) {
        if (name.rfind(wholePrefix, 0) != 0) {
            continue;
        }
        const std::string inputs = name.substr(std::char_traits<char>::length(wholePrefix));
        const auto floor = median.find(floorPrefix + inputs);
        if (floor == median.end()) {
            continue;
        }
        if (first) {
            std::printf("\nWhole text-to-text calculation against its arithmetic floor "
                        "(per calculation, medians of %lld runs):\n",
                        static_cast<long long>(std::max<std::int64_t>(repetitions_, 1)));
            first = false;
        }
        std::printf("  %-14s whole %9.1f ns   floor %9.1f ns   ratio %.2f\n", inputs.c_str(), whole,
                    floor->second, whole / floor->second);
    }
    std::fflush(stdout);
}

} // namespace drainage::bench
