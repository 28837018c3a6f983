#include "cli/options/TitleOptions.hpp"

#include "cli/options/CommonOptions.hpp"

#include <CLI/CLI.hpp>

namespace drainage::cli {

void AddTitleOptions(CLI::App& command, TitleOptions& title, CLI::Option* report) {
    const std::pair<const char*, std::optional<std::string>*> boxes[] = {
        {"--project", &title.project},   {"--field", &title.field},     {"--owner", &title.owner},
        {"--designer", &title.designer}, {"--checker", &title.checker},
    };
    for (const auto& [name, value] : boxes) {
        AddText(command, name, *value, std::string("The report's title block: its ") + (name + 2))
            ->needs(report);
    }
}

std::optional<job::TitleBlock> TitleBlockOf(const TitleOptions& title) {
    if (!title.project && !title.field && !title.owner && !title.designer && !title.checker) {
        return std::nullopt;
    }
    return job::TitleBlock{title.project.value_or(""),
                           title.field.value_or(""),
                           title.owner.value_or(""),
                           title.designer.value_or(""),
                           title.checker.value_or(""),
                           SheetDate(),
                           SheetProgram(),
                           {}};
}

} // namespace drainage::cli
