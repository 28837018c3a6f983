/*
 * Builds the model of a chart of pipe capacity against grade, with a line for each diameter and a
 * point for each group of like runs. NetworkDesignOf turns the job's data into the NetworkDesign
 * that NetworkChart takes. The runs help to choose the grades and diameters, so the lines are
 * worked out first and the points then refer to them by index. Diameters are handled in inches and
 * flows in cubic feet throughout, and become metric only as they are written into the chart.
 */
#include "report/NetworkChart.hpp"

#include "core/CalculationFailure.hpp"
#include "core/NumericText.hpp"
#include "core/PipeSizing.hpp"
#include "core/Sediment.hpp"
#include "core/SheetFigures.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <tuple>
#include <utility>

namespace drainage::report {

namespace {

bool Metric(UnitSystem units) {
    return units == UnitSystem::Si;
}

// The table's grades, and beyond them the least and greatest of the runs', so
// that every run stands over or under each line.
std::vector<double> LineGrades(const std::vector<ChartedRun>& runs) {
    std::vector<double> grades;
    for (std::string_view slope : TableSlopes) {
        grades.push_back(TextToNumber(slope));
    }
    for (const ChartedRun& run : runs) {
        // The first and last grades serve as limits, so the table must be in rising order and not
        // empty, and each addition is sorted in at once. If the table ended at 2, runs at 3 and
        // then 2.5 would add just 3, while the other order would add both. Grades of 0 or less
        // have no place on a log scale and are passed over.
        if (run.slope > 0 && (run.slope < grades.front() || run.slope > grades.back())) {
            grades.push_back(run.slope);
            std::sort(grades.begin(), grades.end());
        }
    }
    return grades;
}

// The diameters in inches: the listed ones (metric texts read as mm), and any
// a run was given that is not among them.
std::vector<double> LineDiameters(const NetworkDesign& network) {
    std::vector<std::string> texts = network.diameters;
    if (Metric(network.units)) {
        for (std::string& text : texts) {
            text = UsText(Quantity::Diameter, text);
        }
    }
    std::vector<double> diameters = ListedDiameters(texts);
    for (const ChartedRun& run : network.runs) {
        // The match is exact, so a diameter differing in its last digit gets a line of its own.
        // That lets NetworkChart look up a run's line by the same number.
        if (run.diameter > 0 &&
            std::find(diameters.begin(), diameters.end(), run.diameter) == diameters.end()) {
            diameters.push_back(run.diameter);
        }
    }
    std::sort(diameters.begin(), diameters.end());
    return diameters;
}

std::string DiameterText(double inches, UnitSystem units) {
    return Metric(units) ? PlainText(ToMetric(Quantity::Diameter, inches)) + " mm"
                         : PlainText(inches) + " in";
}

double FlowIn(double cubicFeet, UnitSystem units) {
    return Metric(units) ? ToMetric(Quantity::Flow, cubicFeet) : cubicFeet;
}

} // namespace

ChartModel NetworkChart(const NetworkDesign& network) {
    ChartModel chart;
    const bool metric = Metric(network.units);
    const std::int16_t sediment = HeldSediment(network.sediment);
    chart.title = {"Pipe capacity: " + std::string(MaterialCaption(network.material)),
                   "Flowing full above " + std::to_string(sediment) +
                       " % sediment; each run at its grade and design flow (drainage "
                       "coefficient " +
                       network.dc + (metric ? " mm/day)" : " inch/day)")};
    chart.xLabel = "Grade (%)";
    chart.yLabel = metric ? "Capacity flowing full (L/s)" : "Capacity flowing full (ft³/s)";
    LaidPipe pipe;
    pipe.material = network.material;
    // An empty roughness text stands for the default, as the conversion needs a number to read.
    pipe.otherN = TextToNumber(network.n.empty() ? OtherRoughnessDefault : network.n);
    pipe.sediment = sediment;
    const std::vector<double> grades = LineGrades(network.runs);
    const std::vector<double> diameters = LineDiameters(network);
    std::map<double, std::size_t> lineOf;
    for (const double diameter : diameters) {
        ChartSeries series;
        series.label =
            DiameterText(diameter, network.units) + ", n " + FourFigures(ManningN(pipe, diameter));
        for (const double grade : grades) {
            // One pipe serves all the lines; its slope is set anew before each capacity is worked
            // out.
            pipe.slope = grade;
            try {
                series.points.push_back(
                    {grade, FlowIn(CapacityOf(pipe, diameter).Q, network.units)});
            } catch (const CalculationFailure&) {
                // A pipe that cannot be worked out (a diameter of 0) has no line.
            }
        }
        // The index is taken before the push, so it is the place this series is about to fill. A
        // series without points is still added, which keeps the indices in step.
        lineOf[diameter] = chart.series.size();
        chart.series.push_back(std::move(series));
    }
    // Runs alike (the laterals of a field) stand at one point under one label.
    std::map<std::tuple<double, double, double, bool>, std::size_t> alike;
    bool anySlow = false;
    for (const ChartedRun& run : network.runs) {
        // The size passed in is the index the new point will get if the key is new; otherwise `at`
        // leads to the earlier point. Three laterals A, B and C with equal figures become one
        // point labelled "A, B, C".
        const auto [at, added] = alike.try_emplace(
            {run.slope, run.designFlow, run.diameter, run.slow}, chart.points.size());
        if (added) {
            ChartMark point{
                {run.slope, FlowIn(run.designFlow, network.units)}, run.id, std::nullopt, run.slow};
            // A run whose diameter has no line, such as an unlisted 0, keeps its point but refers
            // to no series.
            if (const auto line = lineOf.find(run.diameter); line != lineOf.end()) {
                point.series = line->second;
            }
            chart.points.push_back(std::move(point));
        } else {
            chart.points[at->second].label += ", " + run.id;
        }
        anySlow = anySlow || run.slow;
    }
    // Added after all the ids are joined, so that the mark ends the label: "A, B (slow)" and not
    // "A (slow), B".
    for (ChartMark& point : chart.points) {
        if (point.slow) {
            point.label += " (slow)";
        }
    }
    // Said under the chart; where no least velocity was asked, no run is slow.
    if (network.minVelocity) {
        // With a least velocity of 0.3 in metric units, the second sentence reads "No run is below
        // the least velocity asked, 0.3 m/s." or, if some run is slow, "A red ring: below the
        // least velocity asked, 0.3 m/s, where fine soil may settle."
        chart.note = "Each run is drawn in the colour and marker of its diameter's line. " +
                     std::string(anySlow ? "A red ring: " : "No run is ") +
                     "below the least velocity asked, " + *network.minVelocity +
                     (metric ? " m/s" : " ft/s") +
                     (anySlow ? ", where fine soil may settle." : ".");
    } else {
        chart.note = "Each run is drawn in the colour and marker of its diameter's line.";
    }
    return chart;
}

// Copies the figures without converting them, so flows must come in cubic feet and run diameters
// in inches even for a metric chart.
NetworkDesign NetworkDesignOf(const job::NetworkChartData& chart) {
    NetworkDesign design;
    design.dc = chart.dc;
    design.material = chart.material;
    design.n = chart.n;
    design.sediment = chart.sediment;
    design.diameters = chart.diameters;
    // An unset velocity stays unset, which leaves the sentence about slow runs out of the note.
    if (chart.minVelocity) {
        design.minVelocity = PlainText(*chart.minVelocity);
    }
    design.units = chart.units;
    for (const job::ChartedRun& run : chart.runs) {
        // The values go in by position, so their order must follow that of the fields in
        // ChartedRun.
        design.runs.push_back({run.id, run.slope, run.designFlow, run.diameter, run.slow});
    }
    return design;
}

} // namespace drainage::report
