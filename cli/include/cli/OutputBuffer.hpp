#pragma once

#include "cli/ByteSink.hpp"

#include <cstring>
#include <memory>
#include <string_view>

namespace drainage::cli {

// Collects output and hands it to its sink in large pieces, so that a batch of
// a million rows costs a few hundred writes and keeps one block in memory.
class OutputBuffer {
public:
    // What a caller may write in place at once (Room).
    static constexpr std::size_t RoomSize = 4 * 1024;

    // Nothing is written until Flush or a full block: whoever fills the buffer
    // flushes it at the end, where a write failure can still be reported.
    explicit OutputBuffer(ByteSink& sink);
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void Append(std::string_view text) {
        if (text.size() > RoomSize) {
            AppendLong(text);
            return;
        }
        std::memcpy(pending_.get() + size_, text.data(), text.size());
        Wrote(text.size());
    }
    void Append(char c) {
        pending_[size_] = c;
        Wrote(1);
    }
    // Room for RoomSize bytes after those pending, for a caller that writes
    // them in place and then keeps them with Wrote.
    char* Room() { return pending_.get() + size_; }
    void Wrote(std::size_t count) {
        size_ += count;
        if (size_ >= BlockSize) {
            Flush();
        }
    }
    // Writes what is pending; raises InputOutputError as the sink does.
    void Flush();

private:
    static constexpr std::size_t BlockSize = 64 * 1024;
    // A text of a block or more goes to the sink as it is, not copied.
    void AppendLong(std::string_view text);
    ByteSink& sink_;
    // Less than a block pending between calls, and room after it.
    std::unique_ptr<char[]> pending_;
    std::size_t size_ = 0;
};

} // namespace drainage::cli
