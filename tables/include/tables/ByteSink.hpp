#pragma once

#include <string_view>

namespace drainage::cli {

// Where output bytes go: standard output, a file, or a text in a test.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes all of `bytes`; raises InputOutputError when they cannot be written.
    virtual void Write(std::string_view bytes) = 0;
};

} // namespace drainage::cli
