#include "report/PipeReport.hpp"

#include "core/CalculationFailure.hpp"
#include "core/NumericText.hpp"
#include "core/Sediment.hpp"
#include "drainage/ProgramInfo.hpp"
#include "report/NetworkChart.hpp"

#include <algorithm>
#include <string>

namespace drainage::report {

namespace {

constexpr double SquareFeetPerAcre = 43560;

constexpr std::string_view FlowSentence =
    "The design flow is the drainage coefficient over the area drained (a lateral's length "
    "times its spacing); the capacity is the pipe's flowing full above its sediment by "
    "Manning's equation, and a pipe fits when the design flow is no more than it.";

std::string Joined(const std::vector<double>& items) {
    std::string text;
    for (const double item : items) {
        text += (text.empty() ? "" : ", ") + PlainText(item);
    }
    return text;
}

std::string DrainedAcres(const PipeQuestionTexts& texts) {
    if (texts.length) {
        return PlainText(TextToNumber(*texts.length) * TextToNumber(texts.spacing) /
                         SquareFeetPerAcre);
    }
    return PlainText(TextToNumber(*texts.area));
}

std::vector<LabelledValue> Inputs(const PipeQuestionTexts& texts, const std::string& sediment) {
    std::vector<LabelledValue> inputs = {{std::string(DrainageCoefficientLabel), texts.dc}};
    if (texts.length) {
        inputs.push_back({std::string(SpacingLabel), texts.spacing});
        inputs.push_back({std::string(LengthLabel), *texts.length});
    } else {
        inputs.push_back({std::string(AreaLabel), *texts.area});
    }
    if (texts.question == PipeQuestion::Check) {
        inputs.push_back({std::string(DiameterLabel), texts.diameter});
    } else {
        inputs.push_back({std::string(DiametersLabel), Joined(ListedDiameters(texts.diameters))});
    }
    inputs.push_back({std::string(SlopeLabel), texts.slope});
    inputs.push_back({std::string(SedimentLabel), sediment});
    inputs.push_back({std::string(MaterialsLabel), std::string(MaterialCaption(texts.material))});
    if (texts.minVelocity) {
        inputs.push_back({std::string(MinVelocityLabel), *texts.minVelocity});
    }
    return inputs;
}

// The lines of the chart: the listed diameters, or for a check the standard
// ones and the pipe's own.
std::vector<std::string> ChartDiameterTexts(const PipeQuestionTexts& texts) {
    std::vector<std::string> diameters;
    for (const double diameter : ListedDiameters(texts.diameters)) {
        diameters.push_back(PlainText(diameter));
    }
    if (texts.question == PipeQuestion::Check) {
        const double own = TextToNumber(texts.diameter);
        if (std::none_of(diameters.begin(), diameters.end(),
                         [own](const std::string& d) { return TextToNumber(d) == own; })) {
            diameters.push_back(texts.diameter);
        }
    }
    return diameters;
}

} // namespace

std::optional<ReportModel> PipeReport(const PipeQuestionTexts& texts, std::string_view date) {
    if (texts.question == PipeQuestion::MinSlope) {
        return std::nullopt;
    }
    PipeQuestionAnswer answered;
    try {
        answered = AnswerPipeQuestion(texts);
    } catch (const CalculationFailure&) {
        return std::nullopt;
    }
    const SizingAnswer& answer = answered.answer;
    const std::string sediment = std::to_string(HeldSediment(texts.sediment));
    const bool check = texts.question == PipeQuestion::Check;

    ReportModel report;
    report.title = check ? "Drainage pipe: a planned pipe checked"
                         : "Drainage pipe: the smallest listed that carries the flow";
    report.subtitle = std::string(MaterialCaption(texts.material)) + ", " +
                      (texts.length ? "a lateral of " + *texts.length + " feet at " +
                                          texts.spacing + " feet spacing"
                                    : "a main draining " + *texts.area + " acres") +
                      ", at " + texts.slope + " %";
    report.inputs = Inputs(texts, sediment);
    for (const PipeFigure& figure : answered.figures) {
        report.results.push_back({std::string(figure.label), figure.text});
    }
    report.details = {
        {std::string(FlowAreaLabel), PlainText(answer.pipe.A)},
        {std::string(DrainedAreaLabel), DrainedAcres(texts)},
    };
    report.rounding = FlowSentence;
    report.diameterInches = answer.pipe.diameter;
    report.sedimentPercent = DrawnSediment(SignedText(HeldSediment(texts.sediment)));

    NetworkDesign pipes;
    pipes.dc = texts.dc;
    pipes.material = texts.material;
    pipes.n = texts.n;
    pipes.sediment = texts.sediment;
    pipes.diameters = ChartDiameterTexts(texts);
    // The design stands as a run would, so that the lines reach its grade.
    pipes.runs = {{"", TextToNumber(texts.slope), answer.designFlow}};
    report.chart = NetworkChart(pipes);
    report.chart.points.clear();
    report.chart.title.front() = "Capacity chart: " + std::string(MaterialCaption(texts.material));
    report.chart.title.back() =
        "Flowing full above " + sediment + " % sediment; the design at its grade and design flow";
    const std::string flow = PlainText(answer.designFlow);
    report.chart.mark = ChartMark{{TextToNumber(texts.slope), answer.designFlow},
                                  "This design: " + flow + " ft³/s at " + texts.slope + " %"};
    report.footer =
        std::string(ProgramName) + " " + std::string(ProgramVersion) + ", " + std::string(date);
    return report;
}

} // namespace drainage::report
