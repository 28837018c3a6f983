#pragma once

#include "core/DesignFacts.hpp"
#include "core/Roughness.hpp"
#include "report/ChartModel.hpp"

#include <string>
#include <vector>

namespace drainage::report {

// A run of a network that was worked out, as its chart shows it.
struct ChartedRun {
    std::string id;
    double slope = 0;      // percent
    double designFlow = 0; // cubic foot per second
};

// The network's pipe, the diameters it is sized from, and its runs.
struct NetworkDesign {
    std::string dc{StartDrainageCoefficient};
    Material material = StartMaterial;
    std::string n; // read only for Material::Other; empty for the prompt's default
    std::string sediment{StartSediment};
    std::vector<std::string> diameters; // inches; empty for the standard sizing list
    std::vector<ChartedRun> runs;
};

// The chart of a network: capacity flowing full above the sediment (ft³/s)
// against grade (%), one line for each diameter of the network's material
// labelled with it and its n, over the table's grades and every run's, and
// each run a point at its grade and design flow labelled with its id, so that
// a run near the line of its pipe is near its limit.
ChartModel NetworkChart(const NetworkDesign& network);

} // namespace drainage::report
