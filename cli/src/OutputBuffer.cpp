#include "cli/OutputBuffer.hpp"

#include <algorithm>

namespace drainage::cli {

OutputBuffer::OutputBuffer(ByteSink& sink)
    : sink_(sink), pending_(std::make_unique_for_overwrite<char[]>(BlockSize + RoomSize)) {}

void OutputBuffer::Flush() {
    if (size_ > 0) {
        sink_.Write(std::string_view(pending_.get(), size_));
        size_ = 0;
    }
}

void OutputBuffer::AppendLong(std::string_view text) {
    if (text.size() >= BlockSize) {
        Flush();
        sink_.Write(text);
        return;
    }
    while (!text.empty()) {
        const std::size_t part = std::min(text.size(), BlockSize + RoomSize - size_);
        std::memcpy(pending_.get() + size_, text.data(), part);
        text.remove_prefix(part);
        Wrote(part);
    }
}

} // namespace drainage::cli
