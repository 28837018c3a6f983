#pragma once

#include "tables/ByteSource.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace drainage::cli {

// The encoding a file is read in. Unnamed reads UTF-8, or the UTF-8 or UTF-16
// its byte order mark names; the others are what --encoding names, and the file
// is read in that encoding alone, never another guessed from its bytes.
enum class TextEncoding { Unnamed, Utf8, Utf16, Windows1252, Latin1 };

// The encoding a name stands for (utf-8, utf-16, windows-1252 or cp1252,
// latin-1 or iso-8859-1; in any letter case, the hyphen optional), or nothing.
std::optional<TextEncoding> EncodingNamed(std::string_view name);

// The text of a source as UTF-8, whatever of the encodings spreadsheets write it
// is in: UTF-8 with or without its byte order mark (the mark is dropped), or
// UTF-16 of either byte order with its mark ("Unicode text"), turned into UTF-8
// as it streams through; or, named, Windows-1252 (what a spreadsheet saves as
// "Western Europe" text) and Latin-1. A UTF-16 code unit that is not text (a
// surrogate without its pair, an odd byte at the end), and a byte Windows-1252
// leaves undefined, comes out as the byte 0xFF, which no UTF-8 text holds, so
// that the reader refuses it on its own line.
//
// Named UTF-16 without a mark is read little-endian, as Windows writes it.
// Named UTF-8 drops its mark too. A file in a single-byte encoding that begins
// with a mark of UTF-8 or UTF-16 gives 0xFF too: it was saved as the other.
class TextDecoder : public ByteSource {
public:
    explicit TextDecoder(ByteSource& source, TextEncoding encoding = TextEncoding::Unnamed);

    std::size_t Read(char* buffer, std::size_t size) override;
    // "UTF-8", "UTF-16", "Windows-1252" or "Latin-1", known after the first Read.
    std::string_view Encoding() const;
    // Whether the encoding was named rather than taken as UTF-8 by default.
    bool Named() const { return named_ != TextEncoding::Unnamed; }

private:
    enum class Form { Unknown, Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1252, Latin1 };

    void Start();
    // Turns the next piece of the source into decoded_; false at its end.
    bool DecodeMore();
    void DecodeUtf16();
    void DecodeSingleBytes();

    ByteSource& source_;
    TextEncoding named_;
    Form form_ = Form::Unknown;
    std::string raw_;     // bytes read and not yet decoded
    std::string decoded_; // UTF-8 not yet handed out
    std::size_t handedOut_ = 0;
    char16_t highSurrogate_ = 0; // the first half of a pair, waiting for its second
    bool sourceDone_ = false;
};

} // namespace drainage::cli
