#pragma once

#include "cli/options/TitleOptions.hpp"

#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace drainage::cli {

// The pictures a command draws beside its answer: a chart, or the one-page
// report on its paper with its title block.
struct PictureOptions {
    std::optional<std::string> chart;
    std::optional<std::string> report;
    std::optional<std::string> paper;
    TitleOptions title;
};

CLI::Option* AddChart(CLI::App& command, PictureOptions& pictures, const std::string& whose);
CLI::Option* AddReport(CLI::App& command, PictureOptions& pictures, const std::string& whose);

// Whether the report is on A4 paper; raises UsageError for a paper not known.
bool A4Paper(const PictureOptions& pictures);

} // namespace drainage::cli
