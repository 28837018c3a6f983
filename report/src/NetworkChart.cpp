#include "report/NetworkChart.hpp"

#include "core/CalculationFailure.hpp"
#include "core/NumericText.hpp"
#include "core/PipeSizing.hpp"
#include "core/Sediment.hpp"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

namespace drainage::report {

namespace {

// The table's grades, and beyond them the least and greatest of the runs', so
// that every run stands over or under each line.
std::vector<double> LineGrades(const std::vector<ChartedRun>& runs) {
    std::vector<double> grades;
    for (std::string_view slope : TableSlopes) {
        grades.push_back(TextToNumber(slope));
    }
    for (const ChartedRun& run : runs) {
        if (run.slope > 0 && (run.slope < grades.front() || run.slope > grades.back())) {
            grades.push_back(run.slope);
            std::sort(grades.begin(), grades.end());
        }
    }
    return grades;
}

} // namespace

ChartModel NetworkChart(const NetworkDesign& network) {
    ChartModel chart;
    const std::int16_t sediment = HeldSediment(network.sediment);
    chart.title = {"Pipe capacity: " + std::string(MaterialCaption(network.material)),
                   "Flowing full above " + std::to_string(sediment) +
                       " % sediment; each run at its grade and design flow (drainage "
                       "coefficient " +
                       network.dc + " inch/day)"};
    chart.xLabel = "Grade (%)";
    chart.yLabel = "Capacity flowing full (ft³/s)";
    LaidPipe pipe;
    pipe.material = network.material;
    pipe.otherN = TextToNumber(network.n.empty() ? OtherRoughnessDefault : network.n);
    pipe.sediment = sediment;
    const std::vector<double> grades = LineGrades(network.runs);
    for (const double diameter : ListedDiameters(network.diameters)) {
        ChartSeries series;
        for (const double grade : grades) {
            pipe.slope = grade;
            series.label = PlainText(diameter) + " in, n " + PlainText(ManningN(pipe, diameter));
            try {
                series.points.push_back({grade, CapacityOf(pipe, diameter).Q});
            } catch (const CalculationFailure&) {
                // A pipe that cannot be worked out (a diameter of 0) has no line.
            }
        }
        chart.series.push_back(std::move(series));
    }
    // Runs alike (the laterals of a field) stand at one point under one label.
    std::map<std::pair<double, double>, std::size_t> alike;
    for (const ChartedRun& run : network.runs) {
        const auto [at, added] =
            alike.try_emplace({run.slope, run.designFlow}, chart.points.size());
        if (added) {
            chart.points.push_back({{run.slope, run.designFlow}, run.id});
        } else {
            chart.points[at->second].label += ", " + run.id;
        }
    }
    return chart;
}

} // namespace drainage::report
