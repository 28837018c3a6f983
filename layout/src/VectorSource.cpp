#include "layout/VectorSource.hpp"

#include "layout/FieldLayout.hpp"
#include "layout/GdalMessages.hpp"

#include <sys/stat.h>

namespace drainage::layout {

VectorSource::VectorSource(const std::string& path, const std::string& layer,
                           const std::string& what)
    : name_(what + " (" + path + ")") {
    const GdalMessages messages;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        throw LayoutError(1, "cannot open " + name_ + ": no such file");
    }
    dataset_.reset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    if (!dataset_) {
        throw LayoutError(1,
                          "cannot read " + name_ + " as a GIS vector file" + messages.LastError());
    }
    if (dataset_->GetLayerCount() == 0) {
        throw LayoutError(2, name_ + " has no layer");
    }
    if (layer.empty()) {
        layer_ = dataset_->GetLayer(0);
        return;
    }
    layer_ = dataset_->GetLayerByName(layer.c_str());
    if (layer_ == nullptr) {
        std::string names;
        for (int i = 0; i < dataset_->GetLayerCount(); ++i) {
            names += (i == 0 ? "" : ", ") + std::string(dataset_->GetLayer(i)->GetName());
        }
        throw LayoutError(2, name_ + " has no layer \"" + layer + "\" (its layers: " + names + ")");
    }
}

OGRSpatialReference VectorSource::SpatialReference() const {
    const OGRSpatialReference* reference = layer_->GetSpatialRef();
    if (reference == nullptr) {
        throw LayoutError(2, name_ + " has no coordinate system, so its distances are unknown");
    }
    OGRSpatialReference copy(*reference);
    copy.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return copy;
}

} // namespace drainage::layout
