#include "ByteStrings.hpp"

#include <algorithm>
#include <cstring>

std::size_t StringSource::Read(char* buffer, std::size_t size) {
    const std::size_t n = std::min({size, piece_, text_.size() - at_});
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    return n;
}
