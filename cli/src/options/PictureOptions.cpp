#include "cli/options/PictureOptions.hpp"

#include "cli/options/CommonOptions.hpp"
#include "tables/NameMatch.hpp"
#include "tables/ShownText.hpp"
#include "work/UsageError.hpp"

#include <CLI/CLI.hpp>

namespace drainage::cli {

CLI::Option* AddChart(CLI::App& command, PictureOptions& pictures, const std::string& whose) {
    return AddText(command, "--chart", pictures.chart,
                   "Also draw " + whose + " chart into FILE (.pdf, .svg or .png)")
        ->type_name("FILE");
}

CLI::Option* AddReport(CLI::App& command, PictureOptions& pictures, const std::string& whose) {
    CLI::Option* report = AddText(command, "--report", pictures.report,
                                  "Also write the one-page design report of " + whose +
                                      " into FILE (.pdf, .svg or .png)")
                              ->type_name("FILE");
    AddText(command, "--paper", pictures.paper, "Paper of the report")
        ->type_name("TEXT:{letter,a4}")
        ->default_str("letter")
        ->needs(report);
    AddTitleOptions(command, pictures.title, report);
    return report;
}

bool A4Paper(const PictureOptions& pictures) {
    const std::string paper = pictures.paper.value_or("letter");
    if (!MatchesName(paper, "letter") && !MatchesName(paper, "a4")) {
        throw UsageError("--paper " + Quoted(paper) + ": use letter or a4");
    }
    return MatchesName(paper, "a4");
}

} // namespace drainage::cli
