#pragma once

#include "layout/PlanPoint.hpp"

#include <ogr_geometry.h>
#include <ogr_spatialref.h>

#include <memory>
#include <string>

namespace drainage::layout {

struct TransformationDeleter {
    void operator()(OGRCoordinateTransformation* transformation) const;
};
using Transformation = std::unique_ptr<OGRCoordinateTransformation, TransformationDeleter>;

// The plan's coordinate system for a field: its own when projected, the UTM
// zone of its centroid when geographic; lengths worked in that system's own
// unit and given in feet or metres.
class FieldFrame {
public:
    // `outline` in the field's system. Raises LayoutError (2) for a system that
    // is neither projected nor geographic.
    FieldFrame(const OGRSpatialReference& field, const OGRGeometry& outline, bool metric);

    const OGRSpatialReference& Plan() const { return plan_; }
    // Feet or metres per unit of the plan's system.
    double Scale() const { return scale_; }
    // A geometry of another system (`from`) in the plan's, or of the plan's
    // own. Raises LayoutError (2) when it cannot be transformed.
    std::unique_ptr<OGRGeometry> IntoPlan(const OGRGeometry& geometry,
                                          const OGRSpatialReference& from,
                                          const std::string& what) const;
    // A point of the plan's system in the field's.
    PlanPoint ToField(PlanPoint point) const;
    // A point of the plan's system in feet or metres, as the plan draws it.
    PlanPoint Scaled(PlanPoint point) const { return {point.x * scale_, point.y * scale_}; }
    std::string PlanName() const;

private:
    OGRSpatialReference field_;
    OGRSpatialReference plan_;
    double scale_ = 1;
    Transformation toField_; // null when the field is in the plan's system
};

} // namespace drainage::layout
