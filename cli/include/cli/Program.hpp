#pragma once

#include "tables/ByteSink.hpp"
#include "tables/ByteSource.hpp"

#include <ostream>

namespace drainage::cli {

// The whole command-line program: reads its arguments, works out one lateral, a
// CSV batch or a design table, writes the answer to `standardOutput` and its
// messages to `standardError`, and gives the exit status (ExitStatus).
// `standardInput` is read for "--csv -".
int RunProgram(int argc, const char* const* argv, ByteSource& standardInput,
               ByteSink& standardOutput, std::ostream& standardError);

} // namespace drainage::cli
