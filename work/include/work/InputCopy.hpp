#pragma once

#include "tables/ByteSource.hpp"

#include <cstddef>
#include <memory>
#include <string>

namespace drainage::cli {

// The input copied once, to be read as often as needed: to a temporary file
// that no name points to (so that nothing is left behind whatever ends the
// program), or, where none can be had or it fills up, into memory.
class InputCopy {
public:
    // Reads the whole source; raises InputOutputError where it cannot be read.
    explicit InputCopy(ByteSource& source);
    ~InputCopy();
    InputCopy(const InputCopy&) = delete;
    InputCopy& operator=(const InputCopy&) = delete;

    std::size_t Size() const { return file_ >= 0 ? size_ : held_.size(); }
    // At least as many as the input has rows.
    std::size_t MostRows() const { return lineEnds_ + 1; }

    // The copy read from its start.
    std::unique_ptr<ByteSource> Open() const;

private:
    class Reading;
    void Hold();

    int file_;
    std::size_t size_ = 0;
    std::size_t lineEnds_ = 0;
    std::string held_;
};

} // namespace drainage::cli
