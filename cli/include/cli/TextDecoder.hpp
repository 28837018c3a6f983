#pragma once

#include "cli/ByteSource.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace drainage::cli {

// The text of a source as UTF-8, whatever of the encodings spreadsheets write it
// is in: UTF-8 with or without its byte order mark (the mark is dropped), or
// UTF-16 of either byte order with its mark ("Unicode text"), turned into UTF-8
// as it streams through. A UTF-16 code unit that is not text (a surrogate
// without its pair, an odd byte at the end) comes out as the byte 0xFF, which no
// UTF-8 text holds, so that the reader refuses it on its own line.
class TextDecoder : public ByteSource {
public:
    explicit TextDecoder(ByteSource& source);

    std::size_t Read(char* buffer, std::size_t size) override;
    // "UTF-8" or "UTF-16", known after the first Read.
    std::string_view Encoding() const;

private:
    enum class Form { Unknown, Utf8, Utf16LittleEndian, Utf16BigEndian };

    void Start();
    // Turns the next piece of UTF-16 into decoded_; false at the end of it.
    bool DecodeMore();

    ByteSource& source_;
    Form form_ = Form::Unknown;
    std::string raw_;     // bytes read and not yet decoded
    std::string decoded_; // UTF-8 not yet handed out
    std::size_t handedOut_ = 0;
    char16_t highSurrogate_ = 0; // the first half of a pair, waiting for its second
    bool sourceDone_ = false;
};

} // namespace drainage::cli
