#pragma once

#include <cstddef>

namespace drainage::cli {

// Where input bytes come from: a file, standard input, or a text in a test.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills up to `size` bytes and says how many; 0 only at the end of the input.
    // Raises InputOutputError when the input cannot be read.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

} // namespace drainage::cli
