#include "cli/TextDecoder.hpp"

#include <algorithm>
#include <cstring>

namespace drainage::cli {

namespace {

constexpr std::size_t PieceSize = 64 * 1024;
constexpr char NotText = '\xFF';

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

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

TextDecoder::TextDecoder(ByteSource& source) : source_(source) {}

std::string_view TextDecoder::Encoding() const {
    return form_ == Form::Utf16LittleEndian || form_ == Form::Utf16BigEndian ? "UTF-16" : "UTF-8";
}

// Reads enough to see a byte order mark, and keeps what follows it.
void TextDecoder::Start() {
    char head[3];
    std::size_t have = 0;
    while (have < sizeof head) {
        const std::size_t read = source_.Read(head + have, sizeof head - have);
        if (read == 0) {
            sourceDone_ = true;
            break;
        }
        have += read;
    }
    const std::string_view start(head, have);
    if (start.substr(0, 2) == "\xFF\xFE") {
        form_ = Form::Utf16LittleEndian;
        raw_.assign(start.substr(2));
    } else if (start.substr(0, 2) == "\xFE\xFF") {
        form_ = Form::Utf16BigEndian;
        raw_.assign(start.substr(2));
    } else {
        form_ = Form::Utf8;
        decoded_.assign(start == "\xEF\xBB\xBF" ? std::string_view() : start);
    }
}

bool TextDecoder::DecodeMore() {
    if (!sourceDone_) {
        const std::size_t kept = raw_.size();
        raw_.resize(kept + PieceSize);
        const std::size_t read = source_.Read(raw_.data() + kept, PieceSize);
        raw_.resize(kept + read);
        sourceDone_ = read == 0;
    }
    const bool little = form_ == Form::Utf16LittleEndian;
    std::size_t i = 0;
    for (; i + 1 < raw_.size(); i += 2) {
        const auto first = static_cast<unsigned char>(raw_[i]);
        const auto second = static_cast<unsigned char>(raw_[i + 1]);
        const auto unit = static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
        if (highSurrogate_ != 0) {
            if (IsLowSurrogate(unit)) {
                AppendUtf8(decoded_,
                           0x10000 + ((char32_t{highSurrogate_} - 0xD800) << 10) + (unit - 0xDC00));
                highSurrogate_ = 0;
                continue;
            }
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
    raw_.erase(0, i);
    if (sourceDone_) {
        if (highSurrogate_ != 0 || !raw_.empty()) {
            decoded_.push_back(NotText);
        }
        highSurrogate_ = 0;
        raw_.clear();
    }
    return !decoded_.empty() || !sourceDone_;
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
    const std::size_t n = std::min(size, decoded_.size() - handedOut_);
    std::memcpy(buffer, decoded_.data() + handedOut_, n);
    handedOut_ += n;
    return n;
}

} // namespace drainage::cli
