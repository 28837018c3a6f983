#pragma once

#include "job/JobReport.hpp"
#include "work/SheetStamp.hpp"

#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace drainage::cli {

// The title block of a one-page report: the job's project, field, owner and
// who designed and checked it.
struct TitleOptions {
    std::optional<std::string> project;
    std::optional<std::string> field;
    std::optional<std::string> owner;
    std::optional<std::string> designer;
    std::optional<std::string> checker;
};

// Adds --project, --field, --owner, --designer and --checker, each needing
// the report they head.
void AddTitleOptions(CLI::App& command, TitleOptions& title, CLI::Option* report);

// The report's title block, made today by this program; none when no box of
// it was given.
std::optional<job::TitleBlock> TitleBlockOf(const TitleOptions& title);

} // namespace drainage::cli
