#pragma once

#include "tables/ByteSink.hpp"

#include <cstring>
#include <memory>
#include <string_view>

namespace drainage::cli {

// Collects output and hands it to its sink in large pieces, so that a batch of
// a million rows costs a few hundred writes and keeps one block in memory.
class OutputBuffer {
public:
    // The most a caller may write at once through Room.
    static constexpr std::size_t RoomMost = 1024;

    // Nothing is written until Flush or a full block: whoever fills the buffer
    // flushes it at the end, where a write failure can still be reported.
    explicit OutputBuffer(ByteSink& sink);
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void Append(std::string_view text) {
        if (text.size() >= BlockSize) {
            AppendLarge(text);
            return;
        }
        // Below a block pends, so a text below a block fits. (An empty text
        // may view nothing, which memcpy may not be handed.)
        if (!text.empty()) {
            std::memcpy(block_.get() + size_, text.data(), text.size());
        }
        Wrote(size_ + text.size());
    }
    void Append(char c) {
        block_[size_] = c;
        Wrote(size_ + 1);
    }
    // Room for at most RoomMost bytes at the end, for the caller to write
    // into and hand back with Wrote, where what it wrote ends: digits written
    // in place rather than made into a text first.
    char* Room() { return block_.get() + size_; }
    void Wrote(char* end) { Wrote(static_cast<std::size_t>(end - block_.get())); }
    // Writes what is pending; raises InputOutputError as the sink does.
    void Flush();

private:
    static constexpr std::size_t BlockSize = 64 * 1024;
    void Wrote(std::size_t size) {
        size_ = size;
        if (size_ >= BlockSize) {
            Flush();
        }
    }
    // A text of a block or more goes to the sink as it is, not copied.
    void AppendLarge(std::string_view text);
    ByteSink& sink_;
    std::unique_ptr<char[]> block_;
    std::size_t size_ = 0;
};

} // namespace drainage::cli
