#pragma once

#include "tables/ByteSource.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace drainage::cli {

// Bytes already held, read as a file would be; the text must outlive it.
class HeldSource : public ByteSource {
public:
    explicit HeldSource(const std::string& bytes) : bytes_(bytes) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min(size, bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, count);
        at_ += count;
        return count;
    }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

} // namespace drainage::cli
