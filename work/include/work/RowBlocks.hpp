#pragma once

#include "tables/CsvReader.hpp"
#include "tables/OutputBuffer.hpp"
#include "work/RowBatch.hpp"
#include "work/RowLoop.hpp"
#include "work/RowTally.hpp"

#include <cstddef>

namespace drainage::cli {

// Works out the rows `reader` reads from its next on as WorkRows does, and
// writes the same bytes: this thread cuts the input into blocks of whole
// records (of about `blockSize` bytes), up to `jobs` threads (at most four for
// each core the process may use) work blocks out at once, each with its own
// copy of `work` (RowWork::Copy), and one more writes them to `out` in their
// order. A fixed number of blocks is in flight, whatever the input's length.
// Where a thread or a block cannot be had, it goes on with those it has, down
// to this thread alone; an input all of one block is worked here without a
// thread. The first fault of the input (CsvFormatError) or failure of a block
// is raised after the rows before it have gone to `out`, as WorkRows raises
// it; a write's failure, as `out` raises it.
void WorkRowsInBlocks(CsvReader& reader, const RowContext& context, RowWork& work,
                      OutputBuffer& out, RowTally& tally, unsigned jobs, std::size_t blockSize);

} // namespace drainage::cli
