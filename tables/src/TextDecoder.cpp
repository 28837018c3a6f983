/*
 * Turns bytes in UTF-8, UTF-16, Windows-1252 or Latin-1 into one stream of UTF-8, handed out
 * through Read. The first Read settles form_ from the named encoding and the byte order mark;
 * later ones refill decoded_ from raw_, while UTF-8 bypasses both buffers once its first bytes are
 * out. Input that contradicts its encoding leaves the byte 0xFF, which valid UTF-8 never contains,
 * so the error travels within the text and decoding goes on.
 */
#include "tables/TextDecoder.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace drainage::cli {

namespace {

constexpr std::size_t PieceSize = 64 * 1024;
constexpr char NotText = '\xFF';

// Writes one code point as one to four bytes: 0x20AC gives E2 82 AC. Nothing is checked, so
// callers must pass no surrogate and nothing above 0x10FFFF; DecodeUtf16 sorts surrogates out
// first.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Windows-1252's 0x80 to 0x9F, where it differs from Latin-1; 0 where it
// defines no character.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

// Hyphens, underscores and case do not count, so "ISO-8859-1" is looked up as "iso88591". A name
// with a blank in it, or an empty one, gives nullopt.
std::optional<TextEncoding> EncodingNamed(std::string_view name) {
    std::string plain;
    for (const char c : name) {
        if (c != '-' && c != '_') {
            plain.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    if (plain == "utf8") {
        return TextEncoding::Utf8;
    }
    if (plain == "utf16") {
        return TextEncoding::Utf16;
    }
    if (plain == "windows1252" || plain == "cp1252") {
        return TextEncoding::Windows1252;
    }
    if (plain == "latin1" || plain == "iso88591") {
        return TextEncoding::Latin1;
    }
    return std::nullopt;
}

TextDecoder::TextDecoder(ByteSource& source, TextEncoding encoding)
    : source_(source), named_(encoding) {}

// Until the first Read the named encoding answers, an unnamed one counting as UTF-8; after it the
// form found does. For an unnamed source the answer can thus change to UTF-16.
std::string_view TextDecoder::Encoding() const {
    switch (form_) {
    case Form::Utf16LittleEndian:
    case Form::Utf16BigEndian:
        return "UTF-16";
    case Form::Windows1252:
        return "Windows-1252";
    case Form::Latin1:
        return "Latin-1";
    case Form::Unknown:
    case Form::Utf8:
        break;
    }
    switch (named_) {
    case TextEncoding::Utf16:
        return "UTF-16";
    case TextEncoding::Windows1252:
        return "Windows-1252";
    case TextEncoding::Latin1:
        return "Latin-1";
    case TextEncoding::Unnamed:
    case TextEncoding::Utf8:
        break;
    }
    return "UTF-8";
}

// Reads enough to see a byte order mark, and keeps what follows it.
void TextDecoder::Start() {
    char head[3];
    std::size_t have = 0;
    // A source may give fewer bytes than asked, and only a read of 0 means its end. Shorter inputs
    // leave `have` below 3.
    while (have < sizeof head) {
        const std::size_t read = source_.Read(head + have, sizeof head - have);
        if (read == 0) {
            sourceDone_ = true;
            break;
        }
        have += read;
    }
    const std::string_view start(head, have);
    const bool utf16Mark = start.substr(0, 2) == "\xFF\xFE" || start.substr(0, 2) == "\xFE\xFF";
    if (named_ == TextEncoding::Windows1252 || named_ == TextEncoding::Latin1) {
        form_ = named_ == TextEncoding::Windows1252 ? Form::Windows1252 : Form::Latin1;
        if (utf16Mark || start == "\xEF\xBB\xBF") {
            // The mark of a Unicode encoding: not this one, whatever it says.
            decoded_.push_back(NotText);
        } else {
            raw_.assign(start);
        }
        return;
    }
    if (named_ == TextEncoding::Utf8 && utf16Mark) {
        form_ = Form::Utf8;
        decoded_.push_back(NotText);
        return;
    }
    if (named_ == TextEncoding::Utf16 && !utf16Mark) {
        form_ = Form::Utf16LittleEndian;
        raw_.assign(start);
        return;
    }
    if (start.substr(0, 2) == "\xFF\xFE") {
        form_ = Form::Utf16LittleEndian;
        raw_.assign(start.substr(2));
    } else if (start.substr(0, 2) == "\xFE\xFF") {
        form_ = Form::Utf16BigEndian;
        raw_.assign(start.substr(2));
    } else {
        form_ = Form::Utf8;
        // Without a mark these bytes are text already taken from the source, so they must go out
        // before Read passes the rest through.
        decoded_.assign(start == "\xEF\xBB\xBF" ? std::string_view() : start);
    }
}

// Adds a piece to raw_ behind the bytes kept from Start or from half a UTF-16 unit, then decodes.
// True may come with nothing decoded, as when a single byte of UTF-16 arrives: Read then calls
// again, since returning 0 would end the text.
bool TextDecoder::DecodeMore() {
    if (!sourceDone_) {
        const std::size_t kept = raw_.size();
        raw_.resize(kept + PieceSize);
        const std::size_t read = source_.Read(raw_.data() + kept, PieceSize);
        raw_.resize(kept + read);
        // Set before decoding, because DecodeUtf16 treats a leftover byte or high surrogate as cut
        // off only once the source has ended.
        sourceDone_ = read == 0;
    }
    if (form_ == Form::Windows1252 || form_ == Form::Latin1) {
        DecodeSingleBytes();
    } else {
        DecodeUtf16();
    }
    return !decoded_.empty() || !sourceDone_;
}

void TextDecoder::DecodeSingleBytes() {
    for (const char byte : raw_) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            decoded_.push_back(byte);
        } else if (b < 0xA0 && form_ == Form::Windows1252) {
            // b is 0x80 to 0x9F here, so the index stays within 0 to 31: 0x80 finds 0x20AC, and
            // 0x81 finds 0.
            const char16_t c = Windows1252High[b - 0x80];
            if (c == 0) {
                decoded_.push_back(NotText);
            } else {
                AppendUtf8(decoded_, c);
            }
        } else {
            // Latin-1's 0x80 to 0x9F are the C1 controls, which the reader
            // refuses as it refuses them in any encoding.
            AppendUtf8(decoded_, b);
        }
    }
    raw_.clear();
}

void TextDecoder::DecodeUtf16() {
    const bool little = form_ == Form::Utf16LittleEndian;
    std::size_t i = 0;
    for (; i + 1 < raw_.size(); i += 2) {
        const auto first = static_cast<unsigned char>(raw_[i]);
        const auto second = static_cast<unsigned char>(raw_[i + 1]);
        const auto unit = static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
        if (highSurrogate_ != 0) {
            if (IsLowSurrogate(unit)) {
                // 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                AppendUtf8(decoded_,
                           0x10000 + ((char32_t{highSurrogate_} - 0xD800) << 10) + (unit - 0xDC00));
                highSurrogate_ = 0;
                continue;
            }
            // The waiting surrogate has no partner, but the unit in hand is still judged below: it
            // may be plain text or a new high surrogate.
            decoded_.push_back(NotText);
            highSurrogate_ = 0;
        }
        if (IsHighSurrogate(unit)) {
            highSurrogate_ = unit;
        } else if (IsLowSurrogate(unit)) {
            decoded_.push_back(NotText);
        } else {
            AppendUtf8(decoded_, unit);
        }
    }
    // An odd last byte stays at the front of raw_, where the next piece completes its unit.
    raw_.erase(0, i);
    if (sourceDone_) {
        if (highSurrogate_ != 0 || !raw_.empty()) {
            decoded_.push_back(NotText);
        }
        highSurrogate_ = 0;
        raw_.clear();
    }
}

std::size_t TextDecoder::Read(char* buffer, std::size_t size) {
    if (form_ == Form::Unknown) {
        Start();
    }
    while (handedOut_ == decoded_.size()) {
        decoded_.clear();
        handedOut_ = 0;
        if (form_ == Form::Utf8) {
            // UTF-8 goes straight through once the bytes read for the mark are out.
            return sourceDone_ ? 0 : source_.Read(buffer, size);
        }
        if (!DecodeMore()) {
            return 0;
        }
    }
    // A piece can decode to more than the caller's buffer holds, 64 KiB of 0x80 in Windows-1252
    // becoming 192 KiB, so handedOut_ keeps the place between calls.
    const std::size_t n = std::min(size, decoded_.size() - handedOut_);
    std::memcpy(buffer, decoded_.data() + handedOut_, n);
    handedOut_ += n;
    return n;
}

} // namespace drainage::cli
