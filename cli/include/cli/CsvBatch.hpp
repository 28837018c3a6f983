#pragma once

#include "core/MetricUnits.hpp"
#include "tables/ByteSource.hpp"
#include "tables/OutputBuffer.hpp"
#include "work/LateralCells.hpp"
#include "work/RowBatch.hpp"

#include <ostream>
#include <string_view>

namespace drainage::cli {

// Works out each row of a CSV file as one lateral (RunRowBatch): the results
// max_length_ft and required_length_ft (and the details when asked for) and a
// status. A column the file lacks takes its default or the window's start
// value; n is read only where the material is "other", an empty n standing for
// the window prompt's 0.011, and an empty sediment for 0. Rows stream through
// one at a time, so a file of any length runs in constant memory. In metric
// units the columns are read in MetricLateralColumns' units, a missing one
// takes the metric start value, and the results are max_length_m and
// required_length_m, rounded the safe way.
BatchOutcome RunCsvBatch(ByteSource& source, std::string_view sourceName, OutputBuffer& out,
                         std::ostream& errors, const BatchSettings& settings, bool withDetails,
                         UnitSystem units = UnitSystem::Us);

} // namespace drainage::cli
