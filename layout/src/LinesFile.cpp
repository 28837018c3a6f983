#include "layout/LinesFile.hpp"

#include "layout/GdalMessages.hpp"

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unistd.h>

namespace drainage::layout {

namespace {

std::string Suffix(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string suffix = path.substr(dot + 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return suffix;
}

void AddField(OGRLayer& layer, const char* name, OGRFieldType type) {
    OGRFieldDefn field(name, type);
    if (layer.CreateField(&field) != OGRERR_NONE) {
        throw LayoutError(1, std::string("cannot make the field ") + name + " of the lines' layer");
    }
}

} // namespace

void WriteLines(const std::string& path, const std::vector<LaidRun>& runs,
                const std::vector<std::vector<PlanPoint>>& lines, const OGRSpatialReference& system,
                bool metric) {
    const std::string suffix = Suffix(path);
    const char* driverName = suffix == "gpkg"                          ? "GPKG"
                             : suffix == "geojson" || suffix == "json" ? "GeoJSON"
                                                                       : nullptr;
    if (driverName == nullptr) {
        throw LayoutError(2, "cannot tell the format of " + path +
                                 " from its name: end it with .gpkg or .geojson");
    }
    const GdalMessages messages;
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
    if (driver == nullptr) {
        throw LayoutError(1, std::string("this GDAL has no ") + driverName + " driver");
    }
    // Beside the path, with the same ending: the drivers go by it.
    const std::string partial = path + ".part." + suffix;
    ::unlink(partial.c_str());
    {
        GDALDatasetUniquePtr dataset(
            driver->Create(partial.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!dataset) {
            throw LayoutError(1, "cannot write " + path + messages.LastError());
        }
        OGRSpatialReference layerSystem(system);
        OGRLayer* layer = dataset->CreateLayer("runs", &layerSystem, wkbLineString, nullptr);
        if (layer == nullptr) {
            ::unlink(partial.c_str());
            throw LayoutError(1, "cannot write " + path + messages.LastError());
        }
        const std::string unit = metric ? "_m" : "_ft";
        const std::string lengthName = "length" + unit;
        const std::string spacingName = "spacing" + unit;
        const std::vector<std::string> elevationNames = {
            "down_surface" + unit, "down_invert" + unit, "up_surface" + unit, "up_invert" + unit};
        AddField(*layer, "id", OFTString);
        AddField(*layer, "to", OFTString);
        AddField(*layer, "kind", OFTString);
        AddField(*layer, lengthName.c_str(), OFTReal);
        AddField(*layer, spacingName.c_str(), OFTReal);
        AddField(*layer, "slope_pct", OFTReal);
        AddField(*layer, "grade_status", OFTString);
        const bool elevations = !runs.empty() && runs.front().elevations.has_value();
        if (elevations) {
            for (const std::string& name : elevationNames) {
                AddField(*layer, name.c_str(), OFTReal);
            }
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const LaidRun& run = runs[i];
            OGRFeature feature(layer->GetLayerDefn());
            feature.SetField("id", run.id.c_str());
            feature.SetField("to", run.to.c_str());
            feature.SetField("kind", run.lateral ? "lateral" : "main");
            feature.SetField(lengthName.c_str(), run.length);
            if (run.lateral) {
                feature.SetField(spacingName.c_str(), run.spacing);
            }
            if (run.slope) {
                feature.SetField("slope_pct", *run.slope);
            }
            feature.SetField("grade_status", run.status.c_str());
            if (run.elevations) {
                const double values[] = {run.elevations->downSurface, run.elevations->downInvert,
                                         run.elevations->upSurface, run.elevations->upInvert};
                for (std::size_t k = 0; k < elevationNames.size(); ++k) {
                    feature.SetField(elevationNames[k].c_str(), values[k]);
                }
            }
            OGRLineString line;
            for (const PlanPoint& point : lines[i]) {
                line.addPoint(point.x, point.y);
            }
            feature.SetGeometry(&line);
            if (layer->CreateFeature(&feature) != OGRERR_NONE) {
                dataset.reset();
                ::unlink(partial.c_str());
                throw LayoutError(1, "cannot write " + path + messages.LastError());
            }
        }
        // Closing the file writes what is left of it.
        CPLErrorReset();
        dataset.reset();
        if (CPLGetLastErrorType() >= CE_Failure) {
            ::unlink(partial.c_str());
            throw LayoutError(1, "cannot write " + path + messages.LastError());
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        ::unlink(partial.c_str());
        throw LayoutError(1, "cannot put " + path + " in place");
    }
}

} // namespace drainage::layout
