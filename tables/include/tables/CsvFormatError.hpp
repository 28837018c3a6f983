#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace drainage::cli {

// A CSV file that is not well formed, with the line (from 1) where it goes wrong.
class CsvFormatError : public std::runtime_error {
public:
    CsvFormatError(std::size_t line, const std::string& what)
        : std::runtime_error(what), line_(line) {}
    std::size_t Line() const { return line_; }

private:
    std::size_t line_;
};

} // namespace drainage::cli
