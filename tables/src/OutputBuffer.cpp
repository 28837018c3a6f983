#include "tables/OutputBuffer.hpp"

namespace drainage::cli {

// Below a block pends, and a text or a room of less than a block more fits.
OutputBuffer::OutputBuffer(ByteSink& sink)
    : sink_(sink), block_(std::make_unique_for_overwrite<char[]>(2 * BlockSize)) {}

void OutputBuffer::Flush() {
    if (size_ > 0) {
        sink_.Write(std::string_view(block_.get(), size_));
        size_ = 0;
    }
}

void OutputBuffer::AppendLarge(std::string_view text) {
    Flush();
    sink_.Write(text);
}

} // namespace drainage::cli
