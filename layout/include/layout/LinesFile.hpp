#pragma once

#include "layout/FieldLayout.hpp"

#include <ogr_spatialref.h>

#include <string>
#include <vector>

namespace drainage::layout {

// The laid runs as a GIS layer, "runs", in the field's coordinate system, each
// line with its run's attributes: a GeoPackage (.gpkg) or GeoJSON (.geojson,
// .json) by the file's name. `lines` holds each run's points in the field's
// system. Written beside the path and put in place whole, so that a file that
// stood there is kept unless the new one is complete. Raises LayoutError: 2
// for a name of another kind, 1 when it cannot be written.
void WriteLines(const std::string& path, const std::vector<LaidRun>& runs,
                const std::vector<std::vector<PlanPoint>>& lines, const OGRSpatialReference& system,
                bool metric);

} // namespace drainage::layout
