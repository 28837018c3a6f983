#pragma once

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <string>

namespace drainage::layout {

// One layer of a vector file GDAL reads (GeoJSON, Shapefile, GeoPackage, KML
// and the rest): the one named, or the first. `what` names the file in
// messages ("the field"). Raises LayoutError: 1 when the file cannot be read,
// 2 when it has no such layer.
class VectorSource {
public:
    VectorSource(const std::string& path, const std::string& layer, const std::string& what);

    OGRLayer& Layer() const { return *layer_; }
    // The layer's coordinate system, in longitude-latitude order where it is
    // geographic. Raises LayoutError (2) when the layer has none.
    OGRSpatialReference SpatialReference() const;
    // "the field (field.geojson)", for messages.
    const std::string& Name() const { return name_; }

private:
    GDALDatasetUniquePtr dataset_;
    OGRLayer* layer_ = nullptr;
    std::string name_;
};

} // namespace drainage::layout
