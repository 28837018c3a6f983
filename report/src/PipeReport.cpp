#include "report/PipeReport.hpp"

#include "core/CalculationFailure.hpp"
#include "core/NumericText.hpp"
#include "core/Sediment.hpp"
#include "core/SheetFigures.hpp"
#include "report/NetworkChart.hpp"
#include "report/ReportContent.hpp"

#include <algorithm>
#include <string>

namespace drainage::report {

namespace {

constexpr double SquareFeetPerAcre = 43560;
constexpr double SquareMetresPerHectare = 10000;
constexpr double SquareCentimetresPerSquareFoot = 929.0304;

// The labels of the inputs the window has no box for, in metric units.
constexpr std::string_view MetricLengthLabel = "Length of the lateral (m)";
constexpr std::string_view MetricDiametersLabel = "Diameters listed (mm)";
constexpr std::string_view MetricMinVelocityLabel = "Least velocity asked (m/s)";
constexpr std::string_view MetricDrainedAreaLabel = "Area drained (ha)";

constexpr std::string_view FlowSentence =
    "The design flow is the drainage coefficient over the area drained (a lateral's length "
    "times its spacing); the capacity is the pipe's flowing full above its sediment by "
    "Manning's equation, and a pipe fits when the design flow is no more than it.";

bool Metric(const PipeQuestionTexts& texts) {
    return texts.units == UnitSystem::Si;
}

std::string Label(const PipeQuestionTexts& texts, std::string_view us, std::string_view metric) {
    return std::string(Metric(texts) ? metric : us);
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ", ") + item;
    }
    return text;
}

// The diameters a size is chosen from, as the user gave them or the standard
// list in the units asked for.
std::string ListedText(const PipeQuestionTexts& texts) {
    if (!texts.diameters.empty()) {
        return Joined(texts.diameters);
    }
    std::vector<std::string> items;
    for (const double inches : ListedDiameters({})) {
        items.push_back(Metric(texts) ? PlainText(ToMetric(Quantity::Diameter, inches))
                                      : PlainText(inches));
    }
    return Joined(items);
}

std::string DrainedArea(const PipeQuestionTexts& texts) {
    const double area = texts.length
                            ? TextToNumber(*texts.length) * TextToNumber(texts.spacing) /
                                  (Metric(texts) ? SquareMetresPerHectare : SquareFeetPerAcre)
                            : TextToNumber(*texts.area);
    return Hundredths(area);
}

std::vector<LabelledValue> Inputs(const PipeQuestionTexts& texts, const std::string& sediment) {
    std::vector<LabelledValue> inputs = {
        {Label(texts, DrainageCoefficientLabel, MetricDrainageCoefficientLabel), texts.dc}};
    if (texts.length) {
        inputs.push_back({Label(texts, SpacingLabel, MetricSpacingLabel), texts.spacing});
        inputs.push_back({Label(texts, LengthLabel, MetricLengthLabel), *texts.length});
    } else {
        inputs.push_back({Label(texts, AreaLabel, MetricAreaLabel),
                          SheetFigure(*texts.area, FigureKind::Hundredth)});
    }
    if (texts.question == PipeQuestion::Check) {
        inputs.push_back({Label(texts, DiameterLabel, MetricDiameterLabel), texts.diameter});
    } else {
        inputs.push_back({Label(texts, DiametersLabel, MetricDiametersLabel), ListedText(texts)});
    }
    inputs.push_back({std::string(SlopeLabel), texts.slope});
    inputs.push_back({std::string(SedimentLabel), sediment});
    inputs.push_back({std::string(MaterialsLabel), std::string(MaterialCaption(texts.material))});
    if (texts.minVelocity) {
        inputs.push_back(
            {Label(texts, MinVelocityLabel, MetricMinVelocityLabel), *texts.minVelocity});
    }
    return inputs;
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
    const bool metric = Metric(texts);
    const std::string sediment = std::to_string(HeldSediment(texts.sediment));
    const bool check = texts.question == PipeQuestion::Check;

    ReportModel report;
    report.title = check ? "Drainage pipe: a planned pipe checked"
                         : "Drainage pipe: the smallest listed that carries the flow";
    const std::string length = metric ? " m" : " feet";
    report.subtitle =
        std::string(MaterialCaption(texts.material)) + ", " +
        (texts.length ? "a lateral of " + *texts.length + length + " at " + texts.spacing + length +
                            " spacing"
                      : "a main draining " + SheetFigure(*texts.area, FigureKind::Hundredth) +
                            (metric ? " ha" : " acres")) +
        ", at " + texts.slope + " %";
    report.inputs = Inputs(texts, sediment);
    for (const PipeFigure& figure : answered.figures) {
        report.results.push_back(
            {std::string(figure.label), SheetFigure(figure.text, KindOfColumn(figure.column))});
    }
    report.details = {
        {metric ? std::string(MetricFlowAreaLabel) : std::string(FlowAreaLabel),
         FourFigures(metric ? answer.pipe.A * SquareCentimetresPerSquareFoot : answer.pipe.A)},
        {Label(texts, DrainedAreaLabel, MetricDrainedAreaLabel), DrainedArea(texts)},
    };
    report.rounding = FlowSentence;
    report.diameterInches = answer.pipe.diameter;
    report.metric = metric;
    report.sedimentPercent = DrawnSediment(SignedText(HeldSediment(texts.sediment)));

    NetworkDesign pipes;
    pipes.dc = texts.dc;
    pipes.material = texts.material;
    pipes.n = texts.n;
    pipes.sediment = texts.sediment;
    pipes.diameters = texts.diameters;
    pipes.units = texts.units;
    // The design stands as a run would, so that the lines reach its grade and
    // the pipe answered has its line.
    pipes.runs = {{"", TextToNumber(texts.slope), answer.designFlow, answer.pipe.diameter, false}};
    report.chart = NetworkChart(pipes);
    report.chart.points.clear();
    report.chart.note.clear();
    report.chart.title.front() = "Capacity chart: " + std::string(MaterialCaption(texts.material));
    report.chart.title.back() =
        "Flowing full above " + sediment + " % sediment; the design at its grade and design flow";
    const double flow = metric ? ToMetric(Quantity::Flow, answer.designFlow) : answer.designFlow;
    report.chart.mark = ChartMark{{TextToNumber(texts.slope), flow},
                                  "This design: " + FourFigures(flow) +
                                      (metric ? " L/s at " : " ft³/s at ") + texts.slope + " %",
                                  std::nullopt,
                                  false};
    report.footer = SheetFooter(date);
    report.name = std::string(check ? "check-" : "size-") + PlainText(answer.pipe.diameter) + "in";
    return report;
}

} // namespace drainage::report
