#pragma once

#include "tables/ByteSink.hpp"
#include "tables/ByteSource.hpp"

#include <cstddef>
#include <string>
#include <string_view>

// A text read in pieces of at most `piece` bytes, so that a test can make every
// record cross the end of a read.
class StringSource : public drainage::cli::ByteSource {
public:
    explicit StringSource(std::string text, std::size_t piece = 1 << 20)
        : text_(std::move(text)), piece_(piece) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::string text_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

class StringSink : public drainage::cli::ByteSink {
public:
    void Write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};
