// Feeds arbitrary bytes to the command line's CSV batch and checks what must
// hold for any file a user hands it: the batch returns (no crash, no hang, no
// exception of its own), and no row is lost. Either every record is answered,
// or the batch stops with status 2 and a message naming the line, after
// answering every record before the one it stopped at. The output is itself
// CSV that reads back whole: a header, then one row for each data record of
// the input (a line with nothing on it is no record under a header of two or
// more columns). For an input of plain ASCII lines with no quote in them, the
// records are also counted as lines, independently of the reader.
//
// Input layout: the first byte chooses the settings (bit 0 details, bit 1 the
// window's reading, bit 2 decimal commas, bit 3 a record limit of 64 bytes,
// bit 4 no pipe given beside the file: without it the diameter and slope are
// given as options would give them, so that a file lacking their columns is
// still answered row by row);
// the second the size of each read the source hands over (1 to 256 bytes, as a
// pipe may); the rest is the file.

#include "cli/CsvBatch.hpp"
#include "tables/CsvFormatError.hpp"
#include "tables/CsvReader.hpp"
#include "work/ExitStatus.hpp"
#include "work/LateralCells.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace drainage::cli;

namespace {

[[noreturn]] void Violated(const char* property, std::string_view detail = {}) {
    std::fprintf(stderr, "property violated: %s [%.*s]\n", property,
                 static_cast<int>(std::min<std::size_t>(detail.size(), 200)), detail.data());
    std::abort();
}

void Require(bool holds, const char* property, std::string_view detail = {}) {
    if (!holds) {
        Violated(property, detail);
    }
}

// Hands the bytes over in reads of at most `piece` bytes.
class PieceSource : public ByteSource {
public:
    PieceSource(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min({size, piece_, bytes_.size()});
        std::copy_n(bytes_.data(), n, buffer);
        bytes_.remove_prefix(n);
        return n;
    }

private:
    std::string_view bytes_;
    std::size_t piece_;
};

class StringSink : public ByteSink {
public:
    void Write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

// The records a reader finds: the header's field count, the data records the
// batch answers, and whether it read to the end.
struct Records {
    std::size_t headerSize = 0;
    char separator = 0;
    std::size_t answered = 0;
    bool complete = false;
};

Records CountRecords(std::string_view bytes, std::size_t piece, CsvReaderOptions options) {
    PieceSource source(bytes, piece);
    CsvReader reader(source, options);
    Records records;
    try {
        bool any = reader.Next();
        while (any && reader.Blank()) {
            any = reader.Next();
        }
        if (!any) {
            return records;
        }
        records.headerSize = reader.Fields().size();
        records.separator = reader.Separator();
        while (reader.Next()) {
            if (!(reader.Blank() && records.headerSize > 1)) {
                ++records.answered;
            }
        }
        records.complete = true;
    } catch (const CsvFormatError&) {
    }
    return records;
}

// For text of printable ASCII and line ends with no quote: the records after
// the first non-blank line, blank lines left out where the header has more
// than one field.
std::optional<std::size_t> LinesAfterHeader(std::string_view text, char separator) {
    std::string opening(text.substr(0, 4));
    std::transform(opening.begin(), opening.end(), opening.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    if (opening == "sep=" || text.find('"') != std::string_view::npos) {
        return std::nullopt;
    }
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (!(u >= 0x20 && u < 0x7F) && c != '\n' && c != '\r' && c != '\t') {
            return std::nullopt;
        }
    }
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    auto line =
        std::find_if(lines.begin(), lines.end(), [](std::string_view l) { return !l.empty(); });
    if (line == lines.end()) {
        return std::nullopt;
    }
    const bool manyColumns = line->find(separator) != std::string_view::npos;
    return static_cast<std::size_t>(std::count_if(
        line + 1, lines.end(), [&](std::string_view l) { return !(manyColumns && l.empty()); }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const std::size_t piece = std::size_t{data[1]} + 1;
    const std::string_view file(reinterpret_cast<const char*>(data + 2), size - 2);
    BatchSettings settings;
    const bool details = (choice & 1) != 0;
    settings.windowReading = (choice & 2) != 0;
    settings.decimalComma = (choice & 4) != 0;
    if ((choice & 8) != 0) {
        settings.reader.maxRecordSize = 64;
    }
    if ((choice & 16) == 0) {
        settings.defaults.resize(LateralColumns.size());
        settings.defaults[2] = "3";    // diameter
        settings.defaults[3] = "0.05"; // slope
    }

    StringSink sink;
    std::ostringstream errors;
    BatchOutcome outcome;
    {
        PieceSource source(file, piece);
        OutputBuffer out(sink);
        try {
            outcome = RunCsvBatch(source, "fuzz", out, errors, settings, details);
        } catch (const std::exception& e) {
            Violated("the batch raised", e.what());
        }
    }
    const std::string message = errors.str();

    // On threads, in blocks as small as the pieces, the same bytes, messages and status.
    {
        StringSink threadedSink;
        std::ostringstream threadedErrors;
        PieceSource source(file, piece);
        OutputBuffer out(threadedSink);
        BatchSettings threaded = settings;
        threaded.jobs = 3;
        threaded.blockSize = piece;
        BatchOutcome threadedOutcome;
        try {
            threadedOutcome = RunCsvBatch(source, "fuzz", out, threadedErrors, threaded, details);
        } catch (const std::exception& e) {
            Violated("the batch on threads raised", e.what());
        }
        Require(threadedSink.text == sink.text, "on threads the same output", threadedSink.text);
        Require(threadedErrors.str() == message, "on threads the same messages",
                threadedErrors.str());
        Require(threadedOutcome.status == outcome.status, "on threads the same status");
    }
    const Records input = CountRecords(file, piece, settings.reader);
    if (!outcome.complete) {
        Require(outcome.status == Malformed, "a stopped batch ends with status 2");
        Require(message.find("fuzz, line ") != std::string::npos, "a stop names the line", message);
    } else {
        Require(input.complete, "the batch read to the end where the reader stops");
    }
    if (sink.text.empty() && !outcome.complete) {
        return 0; // stopped in or at the header, which names no column it can read
    }

    // The output reads back whole: header and one row for each data record.
    PieceSource written(sink.text, sink.text.size() + 1);
    CsvReaderOptions back;
    back.separator = input.separator;
    back.maxRecordSize = std::size_t{1} << 30;
    CsvReader reader(written, back);
    std::size_t rows = 0;
    try {
        Require(reader.Next(), "the output has its header", sink.text);
        while (reader.Next()) {
            ++rows;
        }
    } catch (const CsvFormatError& error) {
        Violated("the output reads back as CSV", error.what());
    }
    Require(rows == input.answered, "one output row for each data record", sink.text);
    if (outcome.complete) {
        const auto lines = LinesAfterHeader(file, input.separator);
        Require(!lines || *lines == rows, "one output row for each line", sink.text);
    }
    return 0;
}
