// A million laterals through the command line's CSV batch, from a file on disk
// to a file on disk, beside the core's own rate for the same rows: the share of
// the core's rate that reading, writing and the window's box rules leave.
#include "cli/CsvBatch.hpp"
#include "core/CalculationFailure.hpp"
#include "core/LateralLength.hpp"
#include "core/NumericText.hpp"
#include "core/Roughness.hpp"
#include "core/Sediment.hpp"
#include "tables/FileSink.hpp"
#include "tables/FileSource.hpp"
#include "tables/OutputBuffer.hpp"
#include "work/DesignTable.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::size_t RowCount = 1'000'000;

struct Row {
    std::string dc, spacing, diameter, slope, sediment, area, material, n;
};

// A field's worth of laterals: every material, pipe size and grade, some silt.
// The file repeats these rows, so the core can be timed on the very same ones.
const std::vector<Row>& DistinctRows() {
    static const std::vector<Row> rows = [] {
        const std::array<const char*, 3> dc = {"0.25", "0.375", "0.5"};
        const std::array<const char*, 4> spacing = {"50", "66", "80", "100"};
        const std::array<const char*, 8> diameter = {"3", "4", "5", "6", "8", "10", "12", "15"};
        const std::array<const char*, 6> slope = {"0.05", "0.1", "0.2", "0.3", "0.5", "1.0"};
        const std::array<const char*, 5> sediment = {"0", "5", "10", "20", "30"};
        const std::array<const char*, 4> area = {"1", "2.5", "10", "40"};
        const std::array<const char*, 4> material = {"plastic", "clay", "smooth", "other"};
        std::minstd_rand pick(1);
        const auto any = [&pick](const auto& choices) { return choices[pick() % choices.size()]; };
        std::vector<Row> made;
        for (int i = 0; i < 4096; ++i) {
            const char* const m = any(material);
            // n is read only for "other": a sheet has it only there.
            made.push_back({any(dc), any(spacing), any(diameter), any(slope), any(sediment),
                            any(area), m, std::string_view(m) == "other" ? "0.012" : ""});
        }
        return made;
    }();
    return rows;
}

std::string BenchPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("drainage-cli-bench-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

const std::string& MillionRowFile() {
    static const std::string path = [] {
        const std::string made = BenchPath("in.csv");
        std::ofstream out(made, std::ios::binary);
        out << "dc,spacing,diameter,slope,sediment,area,material,n\n";
        const std::vector<Row>& rows = DistinctRows();
        for (std::size_t i = 0; i < RowCount; ++i) {
            const Row& r = rows[i % rows.size()];
            out << r.dc << ',' << r.spacing << ',' << r.diameter << ',' << r.slope << ','
                << r.sediment << ',' << r.area << ',' << r.material << ',' << r.n << '\n';
        }
        return made;
    }();
    return path;
}

// One row as the window's handlers and its Calculate call the core.
void CalculateAsTheWindowDoes(const Row& r) {
    const drainage::Material material =
        r.material == "plastic"  ? drainage::Material::CorrugatedPlastic
        : r.material == "clay"   ? drainage::Material::ClayConcreteTile
        : r.material == "smooth" ? drainage::Material::SmoothWall
                                 : drainage::Material::Other;
    try {
        const std::string n = drainage::RoughnessText(material, r.diameter, r.n);
        const std::string sediment = drainage::SignedText(drainage::HeldSediment(r.sediment));
        const drainage::CapacitySteps k =
            drainage::CapacityLengthSteps(r.dc, r.spacing, n, r.diameter, r.slope, sediment);
        benchmark::DoNotOptimize(drainage::CapacityLengthText(k.L));
        benchmark::DoNotOptimize(
            drainage::RequiredLengthText(drainage::RequiredLength(r.area, k.spacing)));
    } catch (const drainage::CalculationFailure&) {
    }
}

double CoreRowsPerSecond() {
    static const double rate = [] {
        const std::vector<Row>& rows = DistinctRows();
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < RowCount; ++i) {
            CalculateAsTheWindowDoes(rows[i % rows.size()]);
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return RowCount / took.count();
    }();
    return rate;
}

double PeakResidentMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void BM_CoreRowsAsTheWindowCalculates(benchmark::State& state) {
    const std::vector<Row>& rows = DistinctRows();
    std::size_t i = 0;
    for (auto _ : state) {
        CalculateAsTheWindowDoes(rows[i++ % rows.size()]);
    }
    state.counters["rows_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CoreRowsAsTheWindowCalculates);

// The million rows file to file, with details (state.range(0) = 1) or without.
void BM_CsvMillionRowsFileToFile(benchmark::State& state) {
    const bool withDetails = state.range(0) != 0;
    const std::string& in = MillionRowFile();
    const std::string outPath = BenchPath("out.csv");
    // The core's rate first, so that its rows weigh nothing in the growth below.
    const double coreRowsPerSecond = CoreRowsPerSecond();
    const double residentBefore = PeakResidentMiB();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        drainage::cli::FileSource source(in);
        const int descriptor = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        drainage::cli::FileSink sink(descriptor, outPath);
        drainage::cli::OutputBuffer out(sink);
        std::ostringstream errors;
        benchmark::DoNotOptimize(
            drainage::cli::RunCsvBatch(source, in, out, errors, {}, withDetails).status);
        ::close(descriptor);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double rowsPerSecond = RowCount * static_cast<double>(state.iterations()) / took.count();
    state.counters["rows_per_second"] = rowsPerSecond;
    state.counters["share_of_core_rate"] = rowsPerSecond / coreRowsPerSecond;
    // Growth of the peak resident memory over the batches: a constant-memory
    // stream stays within its buffers whatever the length of the file.
    state.counters["peak_rss_growth_MiB"] = PeakResidentMiB() - residentBefore;
    std::filesystem::remove(outPath);
}
BENCHMARK(BM_CsvMillionRowsFileToFile)
    ->ArgName("details")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Bytes handed over as a pipe hands them: at most 64 KiB a read.
class PipeLikeSource : public drainage::cli::ByteSource {
public:
    explicit PipeLikeSource(const std::string& text) : text_(text) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min({size, std::size_t{64} << 10, text_.size() - at_});
        std::copy_n(text_.data() + at_, n, buffer);
        at_ += n;
        return n;
    }

private:
    const std::string& text_;
    std::size_t at_ = 0;
};

class NullSink : public drainage::cli::ByteSink {
public:
    void Write(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
};

// One field of 40 MB arriving in pipe-sized reads: the reader searches each byte
// once, however many reads the record takes.
void BM_CsvFortyMegabyteFieldFromAPipe(benchmark::State& state) {
    static const std::string csv = "dc,notes\n0.375,\"" + std::string(40u << 20, 'x') + "\"\n";
    drainage::cli::BatchSettings settings;
    settings.reader.maxRecordSize = std::size_t{64} << 20;
    for (auto _ : state) {
        PipeLikeSource source(csv);
        NullSink sink;
        drainage::cli::OutputBuffer out(sink);
        std::ostringstream errors;
        benchmark::DoNotOptimize(
            drainage::cli::RunCsvBatch(source, "a pipe", out, errors, settings, false).status);
    }
    state.counters["MB_per_second"] = benchmark::Counter(
        static_cast<double>(csv.size()) * static_cast<double>(state.iterations()) / 1e6,
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CsvFortyMegabyteFieldFromAPipe)->Unit(benchmark::kMillisecond)->UseRealTime();

// A text design table of 1000 diameters by 1000 slopes: laid out in two passes
// with a width a column, in memory that does not grow with its cells.
void BM_TextTableThousandByThousand(benchmark::State& state) {
    drainage::cli::DesignTableRequest request;
    request.diameters.clear();
    request.slopes.clear();
    for (int i = 1; i <= 1000; ++i) {
        request.diameters.push_back(std::to_string(i));
        request.slopes.push_back(std::to_string(i) + "e-3");
    }
    const double residentBefore = PeakResidentMiB();
    for (auto _ : state) {
        NullSink sink;
        drainage::cli::OutputBuffer out(sink);
        benchmark::DoNotOptimize(drainage::cli::WriteDesignTable(request, out));
        out.Flush();
    }
    state.counters["cells_per_second"] = benchmark::Counter(
        1e6 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_growth_MiB"] = PeakResidentMiB() - residentBefore;
}
BENCHMARK(BM_TextTableThousandByThousand)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
