#include "report/ReportContent.hpp"

#include "core/CalculationFailure.hpp"
#include "core/LateralCalculation.hpp"
#include "core/LateralDetails.hpp"
#include "core/NumericText.hpp"
#include "core/PipeSizing.hpp"
#include "core/Sediment.hpp"
#include "core/SheetFigures.hpp"
#include "drainage/ProgramInfo.hpp"

#include <algorithm>
#include <cmath>

namespace drainage::report {

namespace {

constexpr std::string_view MetricRoundingSentence =
    "The maximum length is rounded down to a whole 5 m, so that it never reaches beyond the "
    "pipe's capacity, and the amount required up to a whole metre, so that it is never short; "
    "the figures are worked in US units from the metric inputs converted exactly.";

constexpr std::string_view RoundingSentence =
    "Both lengths are stepped to the next multiple of 10 feet above the exact figure, so the "
    "maximum length can be up to 10 feet longer than the pipe's exact capacity; a length "
    "already a whole multiple of 10 feet stays when its number of tens is even and goes up "
    "10 when it is odd.";

std::string WithoutSignPosition(std::string text) {
    if (!text.empty() && text.front() == ' ') {
        text.erase(0, 1);
    }
    return text;
}

// Calculate's answer for the design's texts as a user typed them.
LateralResult Calculated(const LateralDesign& design) {
    return CalculateLateral(design.texts, design.material, design.units);
}

// Within this share of a listed diameter, the design's own takes its place on
// the chart: two lines that close cannot be told apart, nor their labels read.
constexpr double SameLineShare = 0.03;

bool Metric(UnitSystem units) {
    return units == UnitSystem::Si;
}

// The list with the text in it, in order: in place of an item within
// SameLineShare of it, else added.
std::vector<std::string> WithValue(std::vector<std::string> items, const std::string& text) {
    const double value = TextToNumber(text);
    std::erase_if(items, [value](const std::string& item) {
        return std::abs(TextToNumber(item) - value) <= SameLineShare * value;
    });
    items.push_back(text);
    std::stable_sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        return TextToNumber(a) < TextToNumber(b);
    });
    return items;
}

std::string ChartTitleDetail(const TableDesign& table) {
    const bool metric = Metric(table.units);
    return "Drainage coefficient " + table.dc +
           (metric ? " mm/day, spacing " : " inch/day, spacing ") + table.spacing +
           (metric ? " m, sediment " : " feet, sediment ") +
           std::to_string(HeldSediment(table.sediment)) + " %";
}

std::vector<LabelledValue> Details(const LateralDesign& design, const LateralResult& result) {
    const bool metric = Metric(design.units);
    const LateralDetails details =
        metric ? MetricDetailsOf(*result.steps, *result.maxLength, design.texts.spacing)
               : DetailsOf(*result.steps, *result.maxLength);
    const auto significant = [](const std::string& text) {
        return SheetFigure(text, FigureKind::Significant);
    };
    return {
        {std::string(ManningNLabel), significant(details.n)},
        {std::string(metric ? MetricFlowAreaLabel : FlowAreaLabel), significant(details.flowArea)},
        {std::string(metric ? MetricCapacityLabel : CapacityLabel), significant(details.capacity)},
        // A section with no flow area to speak of has no velocity.
        {std::string(metric ? MetricVelocityLabel : VelocityLabel),
         details.velocity.empty() ? "-" : significant(details.velocity)},
        {std::string(metric ? MetricLateralAreaLabel : LateralAreaLabel),
         SheetFigure(details.acres, FigureKind::Hundredth)},
    };
}

// The diameter's unit as a chart's line and the report's subtitle write it.
std::string_view DiameterUnit(UnitSystem units) {
    return Metric(units) ? " mm" : " in";
}

} // namespace

const std::vector<std::string> ChartDiameters(TableDiameters.begin(), TableDiameters.end());
const std::vector<std::string> ChartSlopes(TableSlopes.begin(), TableSlopes.end());
const std::vector<std::string> MetricChartDiameters(MetricTableDiameters.begin(),
                                                    MetricTableDiameters.end());

const std::vector<std::string>& ChartDiametersIn(UnitSystem units) {
    return Metric(units) ? MetricChartDiameters : ChartDiameters;
}

TableDesign TableOf(const LateralDesign& design, std::vector<std::string> diameters,
                    std::vector<std::string> slopes) {
    TableDesign table;
    table.dc = design.texts.dc;
    table.spacing = design.texts.spacing;
    table.material = design.material;
    table.n = design.texts.n;
    table.sediment = design.texts.sediment;
    table.diameters = std::move(diameters);
    table.slopes = std::move(slopes);
    table.units = design.units;
    return table;
}

ChartModel DesignTableChart(const TableDesign& table) {
    ChartModel chart;
    chart.title = {"Lateral length at capacity: " + std::string(MaterialCaption(table.material)),
                   ChartTitleDetail(table)};
    chart.xLabel = "Grade (%)";
    chart.yLabel = Metric(table.units) ? "Length at capacity, unrounded (m)"
                                       : "Length at capacity, unstepped (feet)";
    for (const std::string& diameter : table.diameters) {
        LateralDesign cell;
        cell.texts.dc = table.dc;
        cell.texts.spacing = table.spacing;
        cell.texts.diameter = diameter;
        cell.texts.sediment = table.sediment;
        // A chart has no area; with none, the required length cannot fail.
        cell.texts.area = "0";
        cell.material = table.material;
        cell.texts.n = table.n;
        cell.units = table.units;
        // Plastic tubing's n by the diameter in inches, as the calculation takes it.
        const std::string inches =
            Metric(table.units) ? UsText(Quantity::Diameter, diameter) : diameter;
        ChartSeries series;
        series.label = diameter + std::string(DiameterUnit(table.units)) + ", n " +
                       FourFigures(TextToNumber(RoughnessText(table.material, inches, table.n)));
        for (const std::string& slope : table.slopes) {
            cell.texts.slope = slope;
            const LateralResult result = Calculated(cell);
            if (!result.failure && result.capacityLength) {
                series.points.push_back({TextToNumber(slope), *result.capacityLength});
            }
        }
        chart.series.push_back(std::move(series));
    }
    return chart;
}

ChartModel DrainedAreaChart(const TableDesign& table) {
    const bool metric = Metric(table.units);
    ChartModel chart;
    chart.title = {"Area drained at capacity: " + std::string(MaterialCaption(table.material)),
                   "Drainage coefficient " + table.dc +
                       (metric ? " mm/day, sediment " : " inch/day, sediment ") +
                       std::to_string(HeldSediment(table.sediment)) +
                       " %; each pipe flowing full as a main"};
    chart.xLabel = "Grade (%)";
    chart.yLabel = metric ? "Area drained at capacity (ha)" : "Area drained at capacity (acres)";
    const std::string dc = metric ? UsText(Quantity::DepthPerDay, table.dc) : table.dc;
    LaidPipe pipe;
    pipe.material = table.material;
    pipe.otherN = TextToNumber(table.n.empty() ? OtherRoughnessDefault : table.n);
    pipe.sediment = HeldSediment(table.sediment);
    for (const std::string& diameter : table.diameters) {
        const double inches =
            TextToNumber(metric ? UsText(Quantity::Diameter, diameter) : diameter);
        ChartSeries series;
        series.label = diameter + std::string(DiameterUnit(table.units)) + ", n " +
                       FourFigures(ManningN(pipe, inches));
        for (const std::string& slope : table.slopes) {
            pipe.slope = TextToNumber(slope);
            try {
                // The acres whose design flow is the pipe's capacity.
                const double acres = CapacityOf(pipe, inches).Q /
                                     MainDesignFlow(static_cast<float>(TextToNumber(dc)), 1);
                series.points.push_back(
                    {pipe.slope, metric ? ToMetric(Quantity::Area, acres) : acres});
            } catch (const CalculationFailure&) {
                // A pipe or a drainage coefficient that cannot be worked out.
            }
        }
        chart.series.push_back(std::move(series));
    }
    return chart;
}

std::optional<ReportModel> DesignReport(const LateralDesign& design, std::string_view date) {
    const LateralResult result = Calculated(design);
    if (result.failure) {
        return std::nullopt;
    }
    const LateralTexts& texts = design.texts;
    // The sediment as its box holds it once left, and as the drawing shows it.
    const std::string sediment = SignedText(HeldSediment(texts.sediment));
    const std::string maxLength = WithoutSignPosition(*result.maxLength);
    const std::string diameter(texts.diameter);
    const std::string slope(texts.slope);
    ReportModel report;
    report.title = "Subsurface drainage lateral: design";
    const bool metric = Metric(design.units);
    report.subtitle = std::string(MaterialCaption(design.material)) + ", " + diameter +
                      std::string(DiameterUnit(design.units)) + " at " + slope + " %";
    // The inputs as given, but for the area, to the hundredth as every area.
    report.inputs = {
        {std::string(metric ? MetricDrainageCoefficientLabel : DrainageCoefficientLabel),
         std::string(texts.dc)},
        {std::string(metric ? MetricSpacingLabel : SpacingLabel), std::string(texts.spacing)},
        {std::string(metric ? MetricDiameterLabel : DiameterLabel), diameter},
        {std::string(SlopeLabel), slope},
        {std::string(metric ? MetricAreaLabel : AreaLabel),
         SheetFigure(texts.area, FigureKind::Hundredth)},
        {std::string(SedimentLabel), WithoutSignPosition(sediment)},
        {std::string(MaterialsLabel), std::string(MaterialCaption(design.material))},
    };
    const double capacityLength = *result.capacityLength;
    report.results = {
        {std::string(metric ? MetricMaxLengthLabel : MaxLengthLabel), maxLength},
        {std::string(metric ? MetricRequiredLengthLabel : RequiredLengthLabel),
         *result.requiredLengthText},
        {std::string(metric ? MetricCapacityLengthLabel : CapacityLengthLabel),
         Tenths(capacityLength)},
    };
    report.details = Details(design, result);
    report.rounding = metric ? MetricRoundingSentence : RoundingSentence;
    // The drawing is to scale, in inches whichever units it is dimensioned in.
    report.diameterInches = TextToNumber(metric ? UsText(Quantity::Diameter, diameter) : diameter);
    report.metric = metric;
    report.sedimentPercent = DrawnSediment(sediment);

    const TableDesign table = TableOf(design, WithValue(ChartDiametersIn(design.units), diameter),
                                      WithValue(ChartSlopes, slope));
    report.chart = DesignTableChart(table);
    report.chart.title = {"Design chart: " + std::string(MaterialCaption(design.material)),
                          ChartTitleDetail(table)};
    // On its pipe's line, under the length the window shows.
    report.chart.mark =
        ChartMark{{TextToNumber(slope), capacityLength},
                  "This design: " + maxLength + (metric ? " m at " : " ft at ") + slope + " %",
                  std::nullopt,
                  false};
    report.footer = SheetFooter(date);
    report.name = ReportBaseName(design);
    return report;
}

std::string SheetFooter(std::string_view date) {
    return std::string(ProgramName) + " " + std::string(ProgramVersion) + ", " + std::string(date);
}

std::string ReportBaseName(const LateralDesign& design) {
    return "lateral-" + PlainText(TextToNumber(design.texts.diameter)) +
           (Metric(design.units) ? "mm-" : "in-") + PlainText(TextToNumber(design.texts.slope)) +
           "pct";
}

} // namespace drainage::report
