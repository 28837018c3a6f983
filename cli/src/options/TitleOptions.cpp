#include "cli/options/TitleOptions.hpp"

#include "cli/options/CommonOptions.hpp"
#include "drainage/ProgramInfo.hpp"

#include <CLI/CLI.hpp>

#include <array>
#include <ctime>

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

std::string SheetDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d", &local);
    return text.data();
}

std::string SheetProgram() {
    return std::string(ProgramName) + " " + std::string(ProgramVersion);
}

} // namespace drainage::cli
