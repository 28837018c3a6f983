/*
 * Answers one pipe question: works out the figures, puts the inputs they rest on in front, and
 * writes them as labelled text or as CSV. Both forms are made from one list of PipeFigure, the
 * label serving the text, the column the CSV header and the text both, so they show the same
 * values in the same order. Nothing goes to the output until the whole list is ready, so a
 * CalculationFailure leaves only a message and InvalidInput.
 */
#include "work/PipeSizingCommand.hpp"

#include "core/CalculationFailure.hpp"
#include "core/NumericText.hpp"
#include "work/CommandName.hpp"
#include "work/ExitStatus.hpp"
#include "work/MaterialName.hpp"
#include "work/TextLayout.hpp"

#include <string_view>

namespace drainage::cli {

namespace {

std::string TextAnswer(const std::vector<PipeFigure>& figures, Material material) {
    std::vector<LabelledValue> lines;
    for (const PipeFigure& figure : figures) {
        lines.emplace_back(figure.label, figure.text);
    }
    std::string text(MaterialCaption(material));
    text += '\n';
    AppendLabelledLines(text, lines);
    return text;
}

// Cells are joined without quoting, so no column name or text may hold a comma, a quote or a line
// break. Texts 10 and 20 under dc_mm_per_day and spacing_m give "dc_mm_per_day,spacing_m" above
// "10,20".
std::string CsvAnswer(const std::vector<PipeFigure>& figures) {
    std::string header;
    std::string row;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (i > 0) {
            header += ',';
            row += ',';
        }
        header += figures[i].column;
        row += figures[i].text;
    }
    return header + '\n' + row + '\n';
}

} // namespace

int RunPipeSizing(const PipeSizingRequest& request, OutputBuffer& out, std::ostream& errors) {
    std::vector<PipeFigure> figures;
    try {
        figures = AnswerPipeQuestion(request).figures;
    } catch (const CalculationFailure& failure) {
        // A level pipe is a fair question with no answer; anything else is
        // what the window warns of.
        if (std::string_view(failure.what()) == LevelPipeFailure) {
            errors << CommandName << ": invalid input: " << LevelPipeFailure << '\n';
        } else {
            errors << CommandName << ": " << InvalidInputWarning << '\n';
        }
        return InvalidInput;
    }
    // The flow's own inputs first, as they were read: the answer shows what
    // it was worked out for.
    const bool metric = request.units == UnitSystem::Si;
    std::vector<PipeFigure> used;
    used.push_back(metric ? PipeFigure{"Drainage coefficient (mm/day)", "dc_mm_per_day", {}}
                          : PipeFigure{"Drainage coefficient (inch/day)", "dc_in_per_day", {}});
    used.back().text = PlainText(TextToNumber(request.dc));
    // Spacing is listed only when the request has a length.
    if (request.length) {
        used.push_back(metric ? PipeFigure{"Spacing (m)", "spacing_m", {}}
                              : PipeFigure{"Spacing (feet)", "spacing_ft", {}});
        used.back().text = PlainText(TextToNumber(request.spacing));
    }
    figures.insert(figures.begin(), used.begin(), used.end());
    out.Append(request.csv ? CsvAnswer(figures) : TextAnswer(figures, request.material));
    out.Flush();
    return Done;
}

} // namespace drainage::cli
