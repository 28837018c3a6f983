#pragma once

#include "layout/FieldFrame.hpp"
#include "layout/FieldLayout.hpp"
#include "layout/PlanPoint.hpp"

#include <gdal_priv.h>

#include <array>
#include <string>

namespace drainage::layout {

// The ground's elevation from a raster GDAL reads, at any point of the plan:
// the 2 × 2 cells around it read and weighted bilinearly between their
// centres (and on across the outer half cell at the raster's edges).
class ElevationModel {
public:
    // Raises LayoutError: 1 when the file cannot be read, 2 when it has no
    // coordinate system, no vertical unit (and `given` names none) or one
    // other than `given`.
    ElevationModel(const std::string& path, const FieldFrame& frame, VerticalUnit given);

    // Metres per unit of the elevations.
    double MetresPerUnit() const { return metresPerUnit_; }
    // The elevation at a point of the plan's system, in the raster's unit.
    // Raises LayoutError (2) outside the raster or where a cell has no value.
    double At(PlanPoint point) const;

private:
    std::string path_;
    GDALDatasetUniquePtr dataset_;
    GDALRasterBand* band_ = nullptr;
    Transformation toRaster_; // null when the raster is in the plan's system
    std::array<double, 6> toPixel_{};
    double metresPerUnit_ = 1;
};

} // namespace drainage::layout
