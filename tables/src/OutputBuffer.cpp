#include "tables/OutputBuffer.hpp"

namespace drainage::cli {

OutputBuffer::OutputBuffer(ByteSink& sink) : sink_(sink) {
    pending_.reserve(BlockSize + 1024);
}

void OutputBuffer::Flush() {
    if (!pending_.empty()) {
        sink_.Write(pending_);
        pending_.clear();
    }
}

void OutputBuffer::AppendLarge(std::string_view text) {
    Flush();
    sink_.Write(text);
}

} // namespace drainage::cli
