#include "report/ReportContent.hpp"

#include "core/LateralCalculation.hpp"
#include "core/LateralDetails.hpp"
#include "core/NumericText.hpp"
#include "core/Sediment.hpp"
#include "drainage/ProgramInfo.hpp"

#include <algorithm>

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
    LateralTexts typed;
    typed.dc = design.dc;
    typed.spacing = design.spacing;
    typed.n = design.n;
    typed.diameter = design.diameter;
    typed.slope = design.slope;
    typed.sediment = design.sediment;
    typed.area = design.area;
    return CalculateLateral(typed, design.material, design.units);
}

bool Metric(UnitSystem units) {
    return units == UnitSystem::Si;
}

// The list with the text added where no item reads as the same number.
std::vector<std::string> WithValue(std::vector<std::string> items, const std::string& text) {
    const double value = TextToNumber(text);
    const bool present = std::any_of(items.begin(), items.end(), [value](const std::string& item) {
        return TextToNumber(item) == value;
    });
    if (!present) {
        items.push_back(text);
        std::stable_sort(items.begin(), items.end(),
                         [](const std::string& a, const std::string& b) {
                             return TextToNumber(a) < TextToNumber(b);
                         });
    }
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
        metric ? MetricDetailsOf(*result.steps, *result.maxLength, design.spacing)
               : DetailsOf(*result.steps, *result.maxLength);
    return {
        {std::string(ManningNLabel), details.n},
        {std::string(metric ? MetricFlowAreaLabel : FlowAreaLabel), details.flowArea},
        {std::string(metric ? MetricCapacityLabel : CapacityLabel), details.capacity},
        // A section with no flow area to speak of has no velocity.
        {std::string(metric ? MetricVelocityLabel : VelocityLabel),
         details.velocity.empty() ? "-" : details.velocity},
        {std::string(metric ? MetricLateralAreaLabel : LateralAreaLabel), details.acres},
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
    table.dc = design.dc;
    table.spacing = design.spacing;
    table.material = design.material;
    table.n = design.n;
    table.sediment = design.sediment;
    table.diameters = std::move(diameters);
    table.slopes = std::move(slopes);
    table.units = design.units;
    return table;
}

ChartModel DesignTableChart(const TableDesign& table) {
    ChartModel chart;
    chart.title = {"Maximum lateral length: " + std::string(MaterialCaption(table.material)),
                   ChartTitleDetail(table)};
    chart.xLabel = "Grade (%)";
    chart.yLabel =
        Metric(table.units) ? "Maximum lateral length (m)" : "Maximum lateral length (feet)";
    for (const std::string& diameter : table.diameters) {
        LateralDesign cell;
        cell.dc = table.dc;
        cell.spacing = table.spacing;
        cell.diameter = diameter;
        cell.sediment = table.sediment;
        // A chart has no area; with none, the required length cannot fail.
        cell.area = "0";
        cell.material = table.material;
        cell.n = table.n;
        cell.units = table.units;
        // Plastic tubing's n by the diameter in inches, as the calculation takes it.
        const std::string inches =
            Metric(table.units) ? UsText(Quantity::Diameter, diameter) : diameter;
        ChartSeries series;
        series.label = diameter + std::string(DiameterUnit(table.units)) + ", n " +
                       RoughnessText(table.material, inches, table.n);
        for (const std::string& slope : table.slopes) {
            cell.slope = slope;
            const LateralResult result = Calculated(cell);
            if (!result.failure) {
                series.points.push_back({TextToNumber(slope), TextToNumber(*result.maxLength)});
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
    // The sediment as its box holds it once left, and as the drawing shows it.
    const std::string sediment = SignedText(HeldSediment(design.sediment));
    const std::string maxLength = WithoutSignPosition(*result.maxLength);
    ReportModel report;
    report.title = "Subsurface drainage lateral: design";
    const bool metric = Metric(design.units);
    report.subtitle = std::string(MaterialCaption(design.material)) + ", " + design.diameter +
                      std::string(DiameterUnit(design.units)) + " at " + design.slope + " %";
    report.inputs = {
        {std::string(metric ? MetricDrainageCoefficientLabel : DrainageCoefficientLabel),
         design.dc},
        {std::string(metric ? MetricSpacingLabel : SpacingLabel), design.spacing},
        {std::string(metric ? MetricDiameterLabel : DiameterLabel), design.diameter},
        {std::string(SlopeLabel), design.slope},
        {std::string(metric ? MetricAreaLabel : AreaLabel), design.area},
        {std::string(SedimentLabel), WithoutSignPosition(sediment)},
        {std::string(MaterialsLabel), std::string(MaterialCaption(design.material))},
    };
    report.results = {
        {std::string(metric ? MetricMaxLengthLabel : MaxLengthLabel), maxLength},
        {std::string(metric ? MetricRequiredLengthLabel : RequiredLengthLabel),
         *result.requiredLengthText},
    };
    report.details = Details(design, result);
    report.rounding = metric ? MetricRoundingSentence : RoundingSentence;
    // The drawing is to scale, in inches whichever units it is dimensioned in.
    report.diameterInches =
        TextToNumber(metric ? UsText(Quantity::Diameter, design.diameter) : design.diameter);
    report.metric = metric;
    report.sedimentPercent = DrawnSediment(sediment);

    const TableDesign table =
        TableOf(design, WithValue(ChartDiametersIn(design.units), design.diameter),
                WithValue(ChartSlopes, design.slope));
    report.chart = DesignTableChart(table);
    report.chart.title = {"Design chart: " + std::string(MaterialCaption(design.material)),
                          ChartTitleDetail(table)};
    report.chart.mark = ChartMark{{TextToNumber(design.slope), TextToNumber(maxLength)},
                                  "This design: " + maxLength + (metric ? " m at " : " ft at ") +
                                      design.slope + " %"};
    report.footer =
        std::string(ProgramName) + " " + std::string(ProgramVersion) + ", " + std::string(date);
    return report;
}

std::string ReportBaseName(const LateralDesign& design) {
    return "lateral-" + PlainText(TextToNumber(design.diameter)) +
           (Metric(design.units) ? "mm-" : "in-") + PlainText(TextToNumber(design.slope)) + "pct";
}

} // namespace drainage::report
