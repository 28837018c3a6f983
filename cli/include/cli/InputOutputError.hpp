#pragma once

#include <stdexcept>

namespace drainage::cli {

// A file or stream that could not be opened, read or written; the text names it
// and gives the system's reason.
class InputOutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace drainage::cli
