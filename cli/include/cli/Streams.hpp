#pragma once

#include "tables/ByteSink.hpp"
#include "tables/ByteSource.hpp"

#include <ostream>

namespace drainage::cli {

// Where a command reads and writes: standard input (for a file named "-"), the
// answer's output and the messages.
struct Streams {
    ByteSource& input;
    ByteSink& output;
    std::ostream& errors;
};

} // namespace drainage::cli
