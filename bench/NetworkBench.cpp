// Whole drainage systems of 100,000 and 1,000,000 pipe runs: joining the runs
// and summing their acres, sizing every run, and the command line's --network
// from a file on disk to a file on disk. The time should grow with the number
// of runs and no faster.
#include "core/DrainageNetwork.hpp"
#include "core/NetworkSizing.hpp"
#include "tables/FileSink.hpp"
#include "tables/FileSource.hpp"
#include "tables/OutputBuffer.hpp"
#include "work/NetworkCommand.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// One run as a row of the file gives it.
struct Row {
    std::string id, to;
    int length = 0;
    double spacing = 0; // a lateral when above 0
    double slope = 0;
};

// Fields of twelve laterals at 66 ft into a submain, ten submains into a main,
// and the mains one after another into the outlet, as a valley's system
// drains; `chain` gives every run into the next instead. The rows are
// shuffled: a file need not list a system in any order.
std::vector<Row> MakeSystem(std::size_t runs, bool chain) {
    std::vector<Row> rows;
    rows.reserve(runs);
    if (chain) {
        for (std::size_t i = 0; i < runs; ++i) {
            rows.push_back({"r" + std::to_string(i),
                            i + 1 < runs ? "r" + std::to_string(i + 1) : "", 100, 0, 0.5});
        }
    } else {
        std::size_t main = 0;
        std::size_t submain = 0;
        rows.push_back({"m0", "", 500, 0, 0.2});
        while (rows.size() < runs) {
            const std::string submainId = "s" + std::to_string(submain);
            rows.push_back({submainId, "m" + std::to_string(main), 400, 0, 0.1});
            for (int l = 0; l < 12 && rows.size() < runs; ++l) {
                rows.push_back({submainId + "l" + std::to_string(l), submainId, 660, 66, 0.2});
            }
            if (++submain % 10 == 0 && rows.size() < runs) {
                ++main;
                rows.push_back(
                    {"m" + std::to_string(main), "m" + std::to_string(main - 1), 500, 0, 0.2});
            }
        }
    }
    std::shuffle(rows.begin(), rows.end(), std::minstd_rand(18));
    return rows;
}

const std::vector<Row>& System(std::size_t runs, bool chain) {
    static std::map<std::pair<std::size_t, bool>, std::vector<Row>> made;
    auto& rows = made[{runs, chain}];
    if (rows.empty()) {
        rows = MakeSystem(runs, chain);
    }
    return rows;
}

struct CoreInputs {
    std::vector<std::string_view> ids, tos;
    std::vector<drainage::PipeRun> runs;
    std::vector<std::optional<double>> acres;
};

CoreInputs InputsOf(const std::vector<Row>& rows) {
    CoreInputs in;
    for (const Row& row : rows) {
        in.ids.push_back(row.id);
        in.tos.push_back(row.to);
        drainage::PipeRun run;
        run.length = row.length;
        if (row.spacing > 0) {
            run.spacing = static_cast<float>(row.spacing);
        }
        run.pipe.slope = row.slope;
        in.runs.push_back(run);
        in.acres.push_back(drainage::OwnAcres(run));
    }
    return in;
}

void BM_JoinAndSumAcres(benchmark::State& state) {
    const CoreInputs in = InputsOf(System(state.range(0), state.range(1) != 0));
    for (auto _ : state) {
        const drainage::DrainageNetwork network(in.ids, in.tos);
        benchmark::DoNotOptimize(network.DrainedAcres(in.acres));
    }
    state.counters["runs_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}

void BM_SizeEveryRun(benchmark::State& state) {
    const CoreInputs in = InputsOf(System(state.range(0), state.range(1) != 0));
    for (auto _ : state) {
        const drainage::DrainageNetwork network(in.ids, in.tos);
        benchmark::DoNotOptimize(
            drainage::SizeNetwork(network, in.runs, 0.375f, drainage::SizingDiameters));
    }
    state.counters["runs_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}

std::string BenchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("drainage-network-bench-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

void BM_CommandLineFileToFile(benchmark::State& state) {
    const std::vector<Row>& rows = System(state.range(0), state.range(1) != 0);
    const std::string in = BenchPath("in.csv");
    {
        std::ofstream file(in, std::ios::binary);
        file << "id,to,length,spacing,slope\n";
        for (const Row& row : rows) {
            file << row.id << ',' << row.to << ',' << row.length << ',';
            if (row.spacing > 0) {
                file << row.spacing;
            }
            file << ',' << row.slope << '\n';
        }
    }
    const std::string outPath = BenchPath("out.csv");
    for (auto _ : state) {
        drainage::cli::FileSource source(in);
        const int descriptor = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        drainage::cli::FileSink sink(descriptor, outPath);
        drainage::cli::OutputBuffer out(sink);
        std::ostringstream errors;
        std::string bill;
        benchmark::DoNotOptimize(
            drainage::cli::RunNetwork(source, in, {}, out, &bill, errors).status);
        ::close(descriptor);
    }
    state.counters["runs_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
    std::filesystem::remove(in);
    std::filesystem::remove(outPath);
}

// Arguments: the number of runs, and 1 for one chain of them.
void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({100'000, 0})->Args({1'000'000, 0})->Args({100'000, 1});
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_JoinAndSumAcres)->Apply(Sizes);
BENCHMARK(BM_SizeEveryRun)->Apply(Sizes);
BENCHMARK(BM_CommandLineFileToFile)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
