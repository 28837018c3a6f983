#pragma once

#include "job/FileError.hpp"

namespace drainage::cli {

// A file or stream that could not be opened, read or written; the text names it
// and gives the system's reason. The job layer's, so that its atomic writer's
// faults reach the command line's one handler.
using InputOutputError = job::FileError;

} // namespace drainage::cli
