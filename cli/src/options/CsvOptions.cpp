/*
 * Declares the options for reading a CSV batch and turns their texts into BatchSettings. The Add
 * functions only store what was typed; ReadingSettings checks it after the parse, throwing
 * UsageError at the first bad value, and leaves the columns' defaults for the command to fill in.
 */
#include "cli/options/CsvOptions.hpp"

#include "cli/options/CommonOptions.hpp"
#include "cli/options/OptionText.hpp"
#include "tables/CsvReader.hpp"
#include "tables/ShownText.hpp"
#include "tables/TextDecoder.hpp"
#include "work/UsableCores.hpp"
#include "work/UsageError.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <system_error>

namespace drainage::cli {

void AddCsvReading(CLI::App& command, CsvReading& reading, CLI::Option* file) {
    CLI::Option* options[] = {
        AddText(command, "--delimiter", reading.delimiter,
                "The CSV file's separator: \",\", \";\" or \"tab\" (found from its header "
                "when not given)")
            ->type_name("SEP"),
        AddText(command, "--encoding", reading.encoding,
                "The CSV file's encoding: utf-8, utf-16, windows-1252 or latin-1 (UTF-8, or "
                "what its byte order mark says, when not given; never guessed)")
            ->type_name("NAME"),
        AddText(command, "--max-record-size", reading.maxRecordSize,
                "The longest CSV record read, in bytes, with K, M or G for 2^10, 2^20, 2^30")
            ->type_name("SIZE")
            ->default_str(std::string(DefaultMaxRecordSizeText)),
    };
    // With a null file the options stand on their own; otherwise the parser refuses them unless
    // that option is given too.
    if (file != nullptr) {
        for (CLI::Option* option : options) {
            option->needs(file);
        }
    }
}

// file must not be null here: it is passed to needs without a test.
void AddCsvJobs(CLI::App& command, CsvReading& reading, CLI::Option* file) {
    AddText(command, "--jobs", reading.jobs,
            "Threads that work out the CSV rows, the output the same whatever their number "
            "(one for each core the program may use unless told)")
        ->type_name("N")
        ->needs(file);
}

CLI::Option* AddCsvFile(CLI::App& command, std::optional<std::string>& file) {
    return AddText(command, "--csv", file,
                   "Work out each row of a CSV file (\"-\" for standard input)")
        ->type_name("FILE");
}

namespace {

// Unnamed is not a failure: it leaves the choice of encoding to the reader. A name that is given
// but not known throws.
TextEncoding EncodingOption(const std::optional<std::string>& name) {
    if (!name) {
        return TextEncoding::Unnamed;
    }
    if (const std::optional<TextEncoding> encoding = EncodingNamed(*name)) {
        return *encoding;
    }
    throw UsageError("--encoding " + ShownText(*name) +
                     ": name utf-8, utf-16, windows-1252 or latin-1");
}

unsigned JobsOption(const std::string& text) {
    unsigned jobs = 0;
    const char* const end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, jobs);
    // from_chars must use up the whole text: "4x" stops before end, "-1" yields no number for an
    // unsigned type, and a value too large for unsigned comes back as an error.
    if (error != std::errc() || at != end || jobs == 0) {
        throw UsageError("--jobs: " + Quoted(text) + " is not a number of threads (1 or more)");
    }
    return jobs;
}

} // namespace

BatchSettings ReadingSettings(const CsvReading& reading, const CommonOptions& common) {
    BatchSettings settings;
    settings.reader.separator = Separator(reading.delimiter.value_or(""));
    // The default size is a text too and goes through SizeOption like a typed one, so it must be
    // valid there.
    settings.reader.maxRecordSize =
        SizeOption(reading.maxRecordSize.value_or(std::string(DefaultMaxRecordSizeText)));
    settings.reader.encoding = EncodingOption(reading.encoding);
    settings.decimalComma = common.decimalComma;
    settings.windowReading = common.windowReading;
    // UsableCores is asked only when --jobs was left out.
    settings.jobs = reading.jobs ? JobsOption(*reading.jobs) : UsableCores();
    return settings;
}

} // namespace drainage::cli
