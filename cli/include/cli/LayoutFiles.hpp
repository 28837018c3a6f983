#pragma once

#include "layout/LayoutEntry.h"
#include "report/PlanModel.hpp"

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace drainage::cli {

// A field's layout, made by the layout library, which is loaded only here and
// only for a layout: the program itself links no GDAL. Gives `use`'s exit
// status, or CannotRead (the library missing or built out) or the library's
// own status, with a message on `errors`.
int WithLayout(const DrainageLayoutRequest& request,
               const std::function<int(const DrainageLayout&)>& use, std::ostream& errors);

// The names of the main's edges, the outlet's ends and the elevations' units,
// as the command line and the job file write them, with the request's codes.
const std::map<std::string, int>& LayoutEdges();
const std::map<std::string, int>& LayoutOutlets();
const std::map<std::string, int>& LayoutUnits();

// The runs as the network reads them, as CSV text: id, to, length, spacing,
// slope, then each run's grade status, its ends in the field's coordinate
// system and, from an elevation model, the ground and the drain at each end.
std::string LayoutRunsCsv(const DrainageLayout& layout);

// What standard error says of a layout: pieces of laterals cut off from the
// main, laterals outside the field, polygons of the field not laid out; in
// the unit given ("m" or "ft").
std::vector<std::string> LayoutNotes(const DrainageLayout& layout, const std::string& unit);

// What the plan of the layout shows, for the report library to draw.
report::PlanModel LayoutPlan(const DrainageLayout& layout, const std::string& title,
                             const std::vector<std::string>& notes, const std::string& unit);

} // namespace drainage::cli
