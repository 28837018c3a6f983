#pragma once

#include "tables/CsvColumns.hpp"
#include "tables/CsvReader.hpp"
#include "tables/OutputBuffer.hpp"
#include "work/RowBatch.hpp"
#include "work/RowTally.hpp"

#include <span>
#include <string_view>
#include <vector>

namespace drainage::cli {

// What the rows of a batch are worked with, once its header is read.
struct RowContext {
    const BatchSettings* settings = nullptr;
    std::span<const CsvColumn> schema;
    CsvHeader header;
    std::size_t headerSize = 0;
    bool decimalComma = false;
};

// Writes the header row of a batch: the file's own cells (after its "sep="
// line, where it had one), then the names of the work's result columns.
void WriteHeaderRow(OutputBuffer& out, const CsvReader& reader,
                    const std::vector<std::string_view>& names,
                    std::span<const ResultColumn> results);

// Works out every record `reader` reads from its next on, each row written back
// to `out` in its place with its results and counted in `tally`. Raises
// CsvFormatError where the reader does, after the rows before.
void WorkRows(CsvReader& reader, const RowContext& context, RowWork& work, OutputBuffer& out,
              RowTally& tally);

} // namespace drainage::cli
