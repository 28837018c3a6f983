#pragma once

namespace drainage::layout {

// A point of the plan: the field projected, in the layout's unit of length.
struct PlanPoint {
    double x = 0;
    double y = 0;
};

} // namespace drainage::layout
