#pragma once

#include "cli/options/CommonOptions.hpp"
#include "work/RowBatch.hpp"

#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace drainage::cli {

// How a CSV file is read: its separator, its encoding and the longest record
// taken (its decimal mark is the command's, CommonOptions::decimalComma).
struct CsvReading {
    std::optional<std::string> delimiter;
    std::optional<std::string> encoding;
    std::optional<std::string> maxRecordSize;
    // The threads of a batch whose rows stand alone; none: the usable cores.
    std::optional<std::string> jobs;
};

// Adds the reading options; where `file` is given (a command whose file is
// optional), each of them needs it.
void AddCsvReading(CLI::App& command, CsvReading& reading, CLI::Option* file = nullptr);

// Adds --jobs N, the batch's threads, which needs `file`.
void AddCsvJobs(CLI::App& command, CsvReading& reading, CLI::Option* file);

// Adds --csv FILE, the batch's file.
CLI::Option* AddCsvFile(CLI::App& command, std::optional<std::string>& file);

// How a batch reads its file, from the options.
BatchSettings ReadingSettings(const CsvReading& reading, const CommonOptions& common);

} // namespace drainage::cli
