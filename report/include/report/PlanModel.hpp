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

// A point of the main's profile: its distance from the outlet along the main,
// the ground's elevation and the drain's invert there.
struct ProfilePoint {
    double distance = 0;
    double ground = 0;
    double invert = 0;
};

// What the plan of a field's layout shows, finished: its title and notes, the
// unit of its scale bar, the field (its outline, then any holes), the areas
// left out, the runs and the outlet; and where the ground is known, the
// main's profile from the outlet.
struct PlanModel {
    std::string title;
    std::vector<std::string> notes;
    std::string unit; // "m" or "ft"
    std::vector<std::vector<PlanPoint>> field;
    std::vector<std::vector<PlanPoint>> excluded;
    std::vector<PlanLine> lines;
    PlanPoint outlet;
    std::vector<ProfilePoint> profile;
};

} // namespace drainage::report
