#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

// Scans of a run of bytes eight at a time, for the CSV reader's hot paths;
// inline, as each runs once a record.
namespace drainage::cli {

namespace detail {

inline unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

// The bytes equal to `c` in every byte of a word: the high bit of each such
// byte set, exactly (no borrow crosses bytes).
inline std::uint64_t BytesEqual(std::uint64_t word, char c) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t x = word ^ (ones * Byte(c));
    return ~(((x & lows) + lows) | x) & ~lows;
}

// How many high bits are set in a word of BytesEqual.
inline std::size_t HighBits(std::uint64_t found) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    return static_cast<std::size_t>(((found >> 7) * ones) >> 56);
}

} // namespace detail

// The bytes of a word that are not printable ASCII or are the quote: the high
// bit of each such byte set, and of some bytes after the first such one. The
// first such byte is found exactly (a borrow or carry between bytes starts
// only at a byte that is itself found, and runs on only to later ones).
inline std::uint64_t NotPlainPrintable(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    const std::uint64_t belowBlank = (word - ones * 0x20) & ~word;
    const std::uint64_t fromDelete = (word + ones) | word;
    const std::uint64_t quotes = word ^ (ones * '"');
    const std::uint64_t quote = (quotes - ones) & ~quotes;
    return (belowBlank | fromDelete | quote) & highs;
}

// Whether every byte of bytes..end is printable ASCII other than the quote, as
// most records' are; tested eight bytes at a time. (Each test of a word is
// exact as to whether any of its bytes is such.)
inline bool AllPlainPrintable(const char* bytes, const char* end) {
    for (; end - bytes >= 8; bytes += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        if (NotPlainPrintable(word) != 0) {
            return false;
        }
    }
    for (; bytes != end; ++bytes) {
        if (detail::Byte(*bytes) < 0x20 || detail::Byte(*bytes) >= 0x7F || *bytes == '"') {
            return false;
        }
    }
    return true;
}

// The quotes and the LFs in bytes..end, eight bytes at a time.
inline std::pair<std::size_t, std::size_t> CountQuotesAndLineFeeds(const char* bytes,
                                                                   const char* end) {
    std::size_t quotes = 0;
    std::size_t lineFeeds = 0;
    for (; end - bytes >= 8; bytes += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        quotes += detail::HighBits(detail::BytesEqual(word, '"'));
        lineFeeds += detail::HighBits(detail::BytesEqual(word, '\n'));
    }
    for (; bytes != end; ++bytes) {
        quotes += *bytes == '"' ? 1 : 0;
        lineFeeds += *bytes == '\n' ? 1 : 0;
    }
    return {quotes, lineFeeds};
}

inline std::size_t CountLineFeeds(const char* bytes, const char* end) {
    return static_cast<std::size_t>(std::count(bytes, end, '\n'));
}

} // namespace drainage::cli
