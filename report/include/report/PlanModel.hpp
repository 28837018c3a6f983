#pragma once

#include <string>
#include <vector>

namespace drainage::report {

// A point of the plan: coordinates of a projected system in one unit of
// length, north up.
struct PlanPoint {
    double x = 0;
    double y = 0;
};

// A lateral or a run of the main on the plan, from its downstream end.
struct PlanLine {
    std::string id;
    bool main = false;
    std::vector<PlanPoint> points;
};

// What the plan of a field's layout shows, finished: its title and notes, the
// unit of its scale bar, the field (its outline, then any holes), the areas
// left out, the runs and the outlet.
struct PlanModel {
    std::string title;
    std::vector<std::string> notes;
    std::string unit; // "m" or "ft"
    std::vector<std::vector<PlanPoint>> field;
    std::vector<std::vector<PlanPoint>> excluded;
    std::vector<PlanLine> lines;
    PlanPoint outlet;
};

} // namespace drainage::report
