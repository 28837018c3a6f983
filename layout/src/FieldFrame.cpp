/*
 * Chooses the flat coordinate system a field is planned in and moves geometries and points between
 * it and others. The constructor settles the plan's system, the scale to feet or metres and, for a
 * geographic field, the way back. IntoPlan brings input in, and ToField takes plan points out
 * again. Both work in the plan system's own unit; only Scaled applies the scale.
 */
#include "layout/FieldFrame.hpp"

#include "layout/FieldLayout.hpp"
#include "layout/GdalMessages.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace drainage::layout {

namespace {

constexpr double MetresPerFoot = 0.3048;

Transformation Between(const OGRSpatialReference& from, const OGRSpatialReference& to) {
    return Transformation(OGRCreateCoordinateTransformation(&from, &to));
}

} // namespace

void TransformationDeleter::operator()(OGRCoordinateTransformation* transformation) const {
    OGRCoordinateTransformation::DestroyCT(transformation);
}

FieldFrame::FieldFrame(const OGRSpatialReference& field, const OGRGeometry& outline, bool metric)
    : field_(field) {
    // Fixes x as longitude or easting, whatever order the system's definition gives. The centroid
    // below is read that way.
    field_.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (field_.IsGeographic()) {
        OGRPoint centroid;
        if (outline.Centroid(&centroid) != OGRERR_NONE) {
            throw LayoutError(2, "the field's centroid cannot be found");
        }
        const double longitude = centroid.getX();
        const double latitude = centroid.getY();
        // The negated form also refuses a NaN centroid.
        if (!(std::fabs(longitude) <= 180 && latitude >= -80 && latitude <= 84)) {
            char where[96];
            std::snprintf(where, sizeof where, "longitude %.10g, latitude %.10g", longitude,
                          latitude);
            throw LayoutError(2, "the field's centroid (" + std::string(where) +
                                     ") lies outside the UTM zones, between 80° S and 84° N; a "
                                     "GeoJSON file without a crs member is read in longitude "
                                     "and latitude");
        }
        // Zones are 6 degrees wide, counted from 180° W: longitude -93.5 gives floor(14.4) + 1 =
        // 15, hence EPSG 32615 in the north. Longitude 180 would give 61, so it is held to 60.
        const int zone = std::min(60, static_cast<int>(std::floor((longitude + 180) / 6)) + 1);
        plan_.importFromEPSG((latitude >= 0 ? 32600 : 32700) + zone);
        plan_.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        toField_ = Between(plan_, field_);
        if (!toField_) {
            throw LayoutError(2, "the field's coordinate system cannot be projected to UTM");
        }
    } else if (field_.IsProjected() || field_.IsLocal()) {
        // `toField_` stays null here, which ToField takes to mean that points need no change.
        plan_ = field_;
    } else {
        throw LayoutError(2, "the field's coordinate system is neither projected nor geographic");
    }
    // For a plan in metres this is 1 when metric, otherwise 1 / 0.3048, about 3.28 feet per unit.
    scale_ = plan_.GetLinearUnits() / (metric ? 1.0 : MetresPerFoot);
}

std::unique_ptr<OGRGeometry> FieldFrame::IntoPlan(const OGRGeometry& geometry,
                                                  const OGRSpatialReference& from,
                                                  const std::string& what) const {
    // Works on a copy, so the caller's geometry keeps its heights and its system; the caller owns
    // the result.
    std::unique_ptr<OGRGeometry> copy(geometry.clone());
    copy->flattenTo2D();
    copy->assignSpatialReference(nullptr);
    OGRSpatialReference source(from);
    // Set before the comparison and the transformation, so that both see `from` with x first, like
    // the plan.
    source.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (source.IsSame(&plan_)) {
        return copy;
    }
    // Made before the transformation, so that a failure to create it or to apply it can be quoted.
    const GdalMessages messages;
    const Transformation into = Between(source, plan_);
    if (!into || copy->transform(into.get()) != OGRERR_NONE) {
        throw LayoutError(2, what + " cannot be transformed into the plan's coordinate system" +
                                 messages.LastError());
    }
    return copy;
}

PlanPoint FieldFrame::ToField(PlanPoint point) const {
    if (toField_) {
        toField_->Transform(1, &point.x, &point.y);
    }
    return point;
}

std::string FieldFrame::PlanName() const {
    const char* name = plan_.GetName();
    return name != nullptr ? name : "the field's own system";
}

} // namespace drainage::layout
