#pragma once

#include <QPointF>

#include <string>
#include <vector>

namespace drainage::report {

// A lateral or a run of the main on the plan, from its downstream end.
struct PlanLine {
    std::string id;
    bool main = false;
    std::vector<QPointF> points;
};

// What the plan of a field's layout shows: coordinates of a projected system
// in one unit of length, north up.
struct PlanModel {
    std::string title;
    std::vector<std::string> notes;
    std::string unit;                        // "m" or "ft"
    std::vector<std::vector<QPointF>> field; // the outline, then any holes
    std::vector<std::vector<QPointF>> excluded;
    std::vector<PlanLine> lines;
    QPointF outlet;
};

} // namespace drainage::report
