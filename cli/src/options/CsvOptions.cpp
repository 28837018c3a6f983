#include "cli/options/CsvOptions.hpp"

#include "cli/CsvReader.hpp"
#include "cli/options/CommonOptions.hpp"
#include "cli/options/OptionText.hpp"

#include <CLI/CLI.hpp>

namespace drainage::cli {

void AddCsvReading(CLI::App& command, CsvReading& reading, CLI::Option* file) {
    CLI::Option* options[] = {
        AddText(command, "--delimiter", reading.delimiter,
                "The CSV file's separator: \",\", \";\" or \"tab\" (found from its header "
                "when not given)")
            ->type_name("SEP"),
        AddText(command, "--max-record-size", reading.maxRecordSize,
                "The longest CSV record read, in bytes, with K, M or G for 2^10, 2^20, 2^30")
            ->type_name("SIZE")
            ->default_str(std::string(DefaultMaxRecordSizeText)),
    };
    if (file != nullptr) {
        for (CLI::Option* option : options) {
            option->needs(file);
        }
    }
}

CLI::Option* AddCsvFile(CLI::App& command, std::optional<std::string>& file) {
    return AddText(command, "--csv", file,
                   "Work out each row of a CSV file (\"-\" for standard input)")
        ->type_name("FILE");
}

BatchSettings ReadingSettings(const CsvReading& reading, const CommonOptions& common) {
    BatchSettings settings;
    settings.reader.separator = Separator(reading.delimiter.value_or(""));
    settings.reader.maxRecordSize =
        SizeOption(reading.maxRecordSize.value_or(std::string(DefaultMaxRecordSizeText)));
    settings.decimalComma = common.decimalComma;
    settings.windowReading = common.windowReading;
    return settings;
}

} // namespace drainage::cli
