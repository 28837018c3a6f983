#pragma once

#include "core/DesignFacts.hpp"
#include "core/DrainageNetwork.hpp"
#include "core/MetricUnits.hpp"
#include "core/NetworkSizing.hpp"
#include "core/Roughness.hpp"
#include "job/JobNetwork.hpp"
#include "tables/ByteSource.hpp"
#include "tables/CsvColumns.hpp"
#include "tables/OutputBuffer.hpp"
#include "work/RowBatch.hpp"

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

// The columns of a network file, one row a pipe run, with the units they are
// read in.
inline constexpr std::array<CsvColumn, 11> NetworkColumns = {{
    {"id", ""},
    {"to", ""},
    {"length", "ft"},
    {"slope", "%"},
    {"material", ""},
    {"n", ""},
    {"sediment", "%"},
    {"diameter", "in"},
    {"diameters", "in"},
    {"area", "acres"},
    {"spacing", "ft"},
}};

// The same read in metric units.
inline constexpr std::array<CsvColumn, 11> MetricNetworkColumns = {{
    {"id", ""},
    {"to", ""},
    {"length", "m"},
    {"slope", "%"},
    {"material", ""},
    {"n", ""},
    {"sediment", "%"},
    {"diameter", "mm"},
    {"diameters", "mm"},
    {"area", "ha"},
    {"spacing", "m"},
}};

// What a network takes from the command line: how its file is read, the
// drainage coefficient of the whole system, and the defaults of the columns a
// file lacks or leaves empty.
struct NetworkRequest {
    BatchSettings settings; // its defaults are not read: the fields below are
    std::string dc{StartDrainageCoefficient};
    Material material = StartMaterial;
    std::string n; // for material other
    std::string sediment{StartSediment};
    std::vector<std::string> diameters; // empty for the standard list
    std::optional<std::string> minVelocity;
    // In metric units the texts above and the file's columns are metric
    // (mm/day, mm, m/s; MetricNetworkColumns), and so are the results and the
    // bill (ha, L/s, mm, m/s, m).
    UnitSystem units = UnitSystem::Us;
    // A job's runs: a lateral's spacing cell may read `soil` (the job's
    // spacing), and the runs are worked out by `sizer`, which may raise
    // job::JobError, rather than by the figures above.
    bool soilSpacing = false;
    std::function<std::vector<RunResult>(const DrainageNetwork&, job::JobRuns&)> sizer{};
};

// Reads a network of pipe runs (id, to, length, slope and the rest) as a batch
// reads its file (RunRowBatch: separators, decimal commas, units in headers,
// strict numbers, other columns passed through), works out every run upstream
// first, and writes each row back in its order with its drained acres, design
// flow and pipe; with `bill`, also the bill of materials there as CSV text in
// the file's separator and decimal mark, for the caller to write once the
// answer is whole. Every row is read before any is written, so a file that is
// not a network writes nothing: it stops with Malformed after a message on
// `errors` naming `sourceName` and the lines.
// With `points`, also each run worked out there, in input order, for the
// network's chart. Without `points` or a `sizer` (the network command's own
// work), the input is copied to a temporary file and read from there again,
// and only a few figures a run are held, however long the file.
struct NetworkRunPoint {
    std::string id;
    double slope = 0;      // percent
    double designFlow = 0; // cubic foot per second
    double diameter = 0;   // inches: the pipe given or sized
    bool slow = false;     // below the least velocity asked
};
BatchOutcome RunNetwork(ByteSource& source, std::string_view sourceName,
                        const NetworkRequest& request, OutputBuffer& out, std::string* bill,
                        std::ostream& errors, std::vector<NetworkRunPoint>* points = nullptr);

} // namespace drainage::cli
