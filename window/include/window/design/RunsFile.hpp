#pragma once

#include "tables/ByteSink.hpp"
#include "tables/ByteSource.hpp"

#include <string>
#include <vector>

// The runs file as the design window's table holds it: every cell as its text,
// read by the command line's CSV reader (its separators, quotes and
// encodings) and written back in the file's separator, so that columns the
// network does not read, and figures written with a decimal comma, stay as
// they were. Plain C++: the window's thread and its worker both use it.
namespace drainage::window {

struct RunsCells {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    char separator = ',';
};

// The first record is the header. Raises cli::CsvFormatError for a file that
// is not well formed and cli::InputOutputError where it cannot be read.
RunsCells ReadRunsCells(cli::ByteSource& source);

// The cells as CSV text (UTF-8), each field quoted where it must be; a row
// shorter than the header is filled with empty cells. With `rowLines`, also
// the line each row starts on (a cell may hold line breaks).
std::string RunsCellsText(const RunsCells& cells, std::vector<std::size_t>* rowLines = nullptr);

// Bytes written into a text in memory.
class TextSink : public cli::ByteSink {
public:
    explicit TextSink(std::string& text) : text_(text) {}
    void Write(std::string_view bytes) override { text_.append(bytes); }

private:
    std::string& text_;
};

// Bytes held in memory, read as a file.
class HeldBytes : public cli::ByteSource {
public:
    explicit HeldBytes(const std::string& bytes) : bytes_(bytes) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

} // namespace drainage::window
