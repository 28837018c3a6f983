#pragma once

#include <stdexcept>

namespace drainage::cli {

// A command line that is not well formed: the program says why, points to
// --help and ends with the status Malformed.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace drainage::cli
