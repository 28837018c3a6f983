#pragma once

#include "layout/MainLine.hpp"
#include "layout/PlanPoint.hpp"

#include <ogr_geometry.h>

#include <cstddef>
#include <vector>

namespace drainage::layout {

// A lateral laid: where it joins the main, on which side (+1 left, -1 right,
// facing away from the outlet), and its far end; lengths in the plan's unit.
struct PatternLateral {
    double chainage = 0;
    int side = 1;
    PlanPoint junction;
    PlanPoint end;
    double length = 0;
};

struct LateralPattern {
    std::vector<PatternLateral> laterals; // by chainage, left before right
    std::size_t cutOffPieces = 0;
    double cutOffLength = 0;
    double outsideLength = 0;
};

// Laterals square to the main at `spacing`, the first half a spacing past
// `entry` (where the main enters the field), on each of `sides`, each from
// the main to where it first leaves `region` (the field less its setback and
// what is left out). The pieces of a lateral the region's outline cuts off
// from the main beyond that are not laid but counted; the length of laid
// laterals outside `field` itself (between a main and the field) is summed.
LateralPattern LayLaterals(const MainLine& main, double entry, const OGRGeometry& region,
                           const OGRGeometry& field, double spacing, const std::vector<int>& sides);

} // namespace drainage::layout
