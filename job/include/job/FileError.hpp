#pragma once

#include <stdexcept>

namespace drainage::job {

// A file or stream that could not be opened, read or written; the text names it
// and gives the system's reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace drainage::job
