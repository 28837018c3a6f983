#pragma once

#include "job/Job.hpp"
#include "job/JobSpacing.hpp"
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

// The names of the main's edges, the outlet's ends, the laterals' sides and
// the elevations' units,
// as the command line and the job file write them, with the request's codes.
const std::map<std::string, int>& LayoutEdges();
const std::map<std::string, int>& LayoutOutlets();
const std::map<std::string, int>& LayoutSides();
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

// The plan as the layout command and a job's report draw it: titled with the
// field's file and what was laid in it, its notes the coordinate system's and
// then `notes` (what standard error said).
report::PlanModel LaidPlan(const DrainageLayout& layout, const std::string& field,
                           const std::vector<std::string>& notes, const std::string& unit);

// A job's runs laid out across its field ([layout]): the runs as the network
// reads them, what standard error says of the layout, and its plan.
struct LaidJob {
    std::string runs;
    std::vector<std::string> notes;
    report::PlanModel plan;
};

// Lays the runs of a job with [layout] out at the spacing worked out from its
// soil, its files found from the job file's folder, for the job command and
// the design window alike. Done with `laid` filled, or the layout's status
// with its message on `errors`.
int LayJob(const job::Job& job, const job::JobSpacing& spacing, const std::string& jobPath,
           LaidJob& laid, std::ostream& errors);

} // namespace drainage::cli
