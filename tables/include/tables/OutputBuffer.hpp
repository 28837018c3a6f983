#pragma once

#include "tables/ByteSink.hpp"

#include <string>
#include <string_view>

namespace drainage::cli {

// Collects output and hands it to its sink in large pieces, so that a batch of
// a million rows costs a few hundred writes and keeps one block in memory.
class OutputBuffer {
public:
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
        pending_.append(text);
        if (pending_.size() >= BlockSize) {
            Flush();
        }
    }
    void Append(char c) {
        pending_.push_back(c);
        if (pending_.size() >= BlockSize) {
            Flush();
        }
    }
    // Writes what is pending; raises InputOutputError as the sink does.
    void Flush();

private:
    static constexpr std::size_t BlockSize = 64 * 1024;
    // A text of a block or more goes to the sink as it is, not copied.
    void AppendLarge(std::string_view text);
    ByteSink& sink_;
    std::string pending_;
};

} // namespace drainage::cli
