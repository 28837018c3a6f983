#pragma once

#include "cli/ByteSource.hpp"
#include "cli/OutputBuffer.hpp"

#include <ostream>
#include <string_view>

namespace drainage::cli {

// The column names of a CSV batch, in the order of the window's inputs.
inline constexpr std::string_view CsvInputColumns[] = {"dc",       "spacing", "diameter", "slope",
                                                       "sediment", "area",    "material", "n"};

// The statuses of a row; an invalid one is the core's text naming what failed.
inline constexpr std::string_view StatusOk = "ok";
inline constexpr std::string_view StatusUnknownMaterial = "unknown material";

// Reads laterals from CSV, one a row under a header row that names its columns,
// and writes each row back in order with its results (and details when asked
// for) added as further columns. A missing column takes the window's start
// value; n is read only where the material is "other". Rows stream through one
// at a time, so a file of any length runs in constant memory.
//
// Gives the exit status: Done, also when some rows were invalid; Malformed when
// the file is not a well-formed batch, after a message on `errors` that names
// `sourceName` and the line (the rows before it have been written). A source
// that cannot be read raises InputOutputError.
int RunCsvBatch(ByteSource& source, std::string_view sourceName, OutputBuffer& out,
                std::ostream& errors, bool withDetails);

} // namespace drainage::cli
