// The design window's work on each edit of a large network: the table's
// 100,000 runs written as the runs file's text, read by the command line's
// reader, sized through the job's chain and made into the job's report, as
// its worker thread does it. The time should grow with the number of runs and
// no faster; it is the time the busy bar shows.
#include "job/JobFile.hpp"
#include "job/JobSheets.hpp"
#include "window/design/RunsWork.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace drainage;

const char* const Job = R"([job]
project = "Bench"

[soil]
k = 0.8
drain_depth = 3.5
water_table = 1
barrier_depth = 8
drain_radius = 0.2

[design]
dc = 0.375
diameters = [4, 5, 6, 8, 10, 12, 15, 18, 24, 30, 36]

[network]
runs = "runs.csv"
)";

// Twelve laterals at the soil's spacing into each submain, the submains into
// one main.
window::RunsCells Field(std::size_t runs) {
    window::RunsCells cells;
    cells.columns = {"id", "to", "length", "slope", "spacing", "note"};
    cells.rows.push_back({"M", "", "800", "0.3", "", "outlet"});
    std::size_t submain = 0;
    while (cells.rows.size() < runs) {
        const std::string id = "S" + std::to_string(submain++);
        cells.rows.push_back({id, "M", "400", "0.2", "", ""});
        for (int l = 0; l < 12 && cells.rows.size() < runs; ++l) {
            cells.rows.push_back({id + "L" + std::to_string(l), id, "660", "0.2", "soil", ""});
        }
    }
    return cells;
}

void BM_WorkRuns(benchmark::State& state) {
    const job::Job job = job::ReadJob(Job, "bench.toml");
    const std::optional<job::JobSpacing> spacing = job::WorkSpacing(job);
    const window::RunsCells cells = Field(static_cast<std::size_t>(state.range(0)));
    const job::TitleBlock title = job::TitleBlockOf(job.title, "2027-01-03", "bench");
    for (auto _ : state) {
        window::RunsWorked worked = window::WorkRuns(job, spacing, cells, "runs.csv", title);
        benchmark::DoNotOptimize(worked.sized.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorkRuns)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
