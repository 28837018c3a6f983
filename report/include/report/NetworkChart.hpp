#pragma once

#include "core/DesignFacts.hpp"
#include "core/MetricUnits.hpp"
#include "core/Roughness.hpp"
#include "job/JobReport.hpp"
#include "report/ChartModel.hpp"

#include <optional>
#include <string>
#include <vector>

namespace drainage::report {

// A run of a network that was worked out, as its chart shows it.
struct ChartedRun {
    std::string id;
    double slope = 0;      // percent
    double designFlow = 0; // cubic foot per second, whatever the network's units
    double diameter = 0;   // inches: the pipe it was given or sized to
    bool slow = false;     // flowing full slower than the least velocity asked
};

// The network's pipe, the diameters it is sized from, and its runs. In metric
// units the texts are metric (mm/day, mm, m/s) and so is the chart (L/s, mm).
struct NetworkDesign {
    std::string dc{StartDrainageCoefficient};
    Material material = StartMaterial;
    std::string n; // read only for Material::Other; empty for the prompt's default
    std::string sediment{StartSediment};
    std::vector<std::string> diameters; // empty for the standard sizing list
    std::optional<std::string> minVelocity;
    std::vector<ChartedRun> runs;
    UnitSystem units = UnitSystem::Us;
};

// The chart of a network: capacity flowing full above the sediment against
// grade (%), one line for each diameter of the network's material labelled
// with it and its n (and any diameter a run was given besides), over the
// table's grades and every run's. Each run is a point at its grade and design
// flow in its diameter's colour and marker, so that a run near the line of its
// pipe is near its limit; runs at one grade, flow and diameter share one point
// and one label listing their ids, and a run slower than the least velocity
// asked is marked so.
ChartModel NetworkChart(const NetworkDesign& network);

// The network a job's report charts, in the job's units, as its sheet draws
// it: what the command line's report and the design window's page both draw.
NetworkDesign NetworkDesignOf(const job::NetworkChartData& chart);

} // namespace drainage::report
