/*
 * Builds small vector and raster datasets on disk through GDAL, reads line layers back into plain
 * structs, and gives tests scratch folders to keep them in. The vector writers allocate their
 * geometries on the heap and pass them to one shared routine, which hands each to a feature that
 * frees it. The file's suffix picks the driver, and the EPSG code becomes a reference-counted
 * spatial reference that is released once the dataset has it. A dataset is flushed and closed when
 * its owning pointer goes out of scope, so a file is ready to read only after its writer returns.
 * Failures to create a vector file, write data or open a file for reading are thrown as
 * runtime_error.
 */
#include "LayoutFixtures.hpp"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <unistd.h>

namespace {

GDALDriver* DriverFor(const std::string& path) {
    const std::string suffix = std::filesystem::path(path).extension().string();
    // The match is exact and includes the dot, so "a.tif" gives GTiff, while "a.TIF" or a name
    // without a suffix falls through to GeoJSON.
    const char* name = suffix == ".gpkg"  ? "GPKG"
                       : suffix == ".shp" ? "ESRI Shapefile"
                       : suffix == ".tif" ? "GTiff"
                                          : "GeoJSON";
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(name);
    if (driver == nullptr) {
        throw std::runtime_error(std::string("no GDAL driver ") + name);
    }
    return driver;
}

// The caller owns one reference to the result and must Release it; a code of 0 gives null, which
// leaves the dataset without a system.
OGRSpatialReference* SystemOf(System system) {
    if (system.epsg == 0) {
        return nullptr;
    }
    auto* reference = new OGRSpatialReference();
    reference->importFromEPSG(system.epsg);
    // Without this, GDAL follows the authority's axis order, and for EPSG:4326 would take x as
    // latitude.
    reference->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return reference;
}

void WriteGeometries(const std::string& path, System system, OGRwkbGeometryType type,
                     const std::vector<OGRGeometry*>& geometries) {
    // Some drivers refuse to create over an existing file; removing a path that isn't there is no
    // error.
    std::filesystem::remove(path);
    GDALDatasetUniquePtr dataset(
        DriverFor(path)->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!dataset) {
        throw std::runtime_error("cannot make " + path);
    }
    OGRSpatialReference* reference = SystemOf(system);
    OGRLayer* layer = dataset->CreateLayer("field", reference, type, nullptr);
    // The layer keeps its own hold on the system, so only the reference taken here is dropped.
    if (reference != nullptr) {
        reference->Release();
    }
    OGRFieldDefn name("name", OFTString);
    layer->CreateField(&name);
    for (OGRGeometry* geometry : geometries) {
        OGRFeature feature(layer->GetLayerDefn());
        feature.SetField("name", "test");
        // The feature takes ownership and frees the geometry at the end of the iteration, so
        // callers must not delete or reuse it.
        feature.SetGeometryDirectly(geometry);
        if (layer->CreateFeature(&feature) != OGRERR_NONE) {
            throw std::runtime_error("cannot write a feature to " + path);
        }
    }
}

OGRLinearRing* RingOf(const Outline& outline) {
    auto* ring = new OGRLinearRing();
    for (const XY& point : outline) {
        ring->addPoint(point.x, point.y);
    }
    // Appends the first point again if the outline is open, so the four corners from Rectangle
    // become a ring of five points.
    ring->closeRings();
    return ring;
}

} // namespace

void WritePolygons(const std::string& path, System system,
                   const std::vector<std::vector<Outline>>& polygons) {
    std::vector<OGRGeometry*> geometries;
    for (const std::vector<Outline>& rings : polygons) {
        auto* polygon = new OGRPolygon();
        for (const Outline& outline : rings) {
            // The polygon takes the ring over, and the first one added becomes its exterior.
            polygon->addRingDirectly(RingOf(outline));
        }
        geometries.push_back(polygon);
    }
    WriteGeometries(path, system, wkbPolygon, geometries);
}

void WriteLine(const std::string& path, System system, const Outline& points) {
    auto* line = new OGRLineString();
    for (const XY& point : points) {
        line->addPoint(point.x, point.y);
    }
    WriteGeometries(path, system, wkbLineString, {line});
}

void WriteRaster(const std::string& path, System system, double west, double north, double cell,
                 int columns, int rows, const std::function<double(double, double)>& elevation,
                 const std::string& unit) {
    std::filesystem::remove(path);
    GDALDatasetUniquePtr dataset(
        DriverFor(path)->Create(path.c_str(), columns, rows, 1, GDT_Float64, nullptr));
    // Rows run from north to south, hence the origin at the north edge and the negative cell
    // height.
    double transform[6] = {west, cell, 0, north, 0, -cell};
    dataset->SetGeoTransform(transform);
    if (OGRSpatialReference* reference = SystemOf(system)) {
        dataset->SetSpatialRef(reference);
        reference->Release();
    }
    GDALRasterBand* band = dataset->GetRasterBand(1);
    constexpr double NoData = -9999;
    band->SetNoDataValue(NoData);
    if (!unit.empty()) {
        band->SetUnitType(unit.c_str());
    }
    std::vector<double> values;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Half a cell is added to reach the centre: with west 100, north 200 and cell 10, the
            // first value is taken at (105, 195).
            const double z = elevation(west + (column + 0.5) * cell, north - (row + 0.5) * cell);
            values.push_back(std::isnan(z) ? NoData : z);
        }
    }
    if (band->RasterIO(GF_Write, 0, 0, columns, rows, values.data(), columns, rows, GDT_Float64, 0,
                       0, nullptr) != CE_None) {
        throw std::runtime_error("cannot write " + path);
    }
}

Outline Rectangle(double west, double south, double east, double north) {
    return {{west, south}, {east, south}, {east, north}, {west, north}};
}

XY Transformed(XY point, int fromEpsg, int toEpsg) {
    OGRSpatialReference from;
    OGRSpatialReference to;
    from.importFromEPSG(fromEpsg);
    to.importFromEPSG(toEpsg);
    from.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    to.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformation* transformation = OGRCreateCoordinateTransformation(&from, &to);
    // Overwrites the coordinates in place; point is the function's own copy, so the caller's stays
    // as it was.
    transformation->Transform(1, &point.x, &point.y);
    OGRCoordinateTransformation::DestroyCT(transformation);
    return point;
}

std::string ReadFeature::Text(const std::string& name) const {
    for (const auto& [key, value] : texts) {
        if (key == name) {
            return value;
        }
    }
    // A missing attribute gives a visible marker such as "(no edge)", so a failed comparison shows
    // which name was absent.
    return "(no " + name + ")";
}

double ReadFeature::Real(const std::string& name) const {
    for (const auto& [key, value] : reals) {
        if (key == name) {
            return value;
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

ReadLayer ReadLines(const std::string& path) {
    GDALAllRegister();
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR));
    if (!dataset) {
        throw std::runtime_error("cannot read " + path);
    }
    OGRLayer* layer = dataset->GetLayer(0);
    ReadLayer read;
    if (const OGRSpatialReference* reference = layer->GetSpatialRef()) {
        read.systemName = reference->GetName();
        const char* code = reference->GetAuthorityCode(nullptr);
        // A system without an authority code reads as 0, the same value that stands for no system.
        read.epsg = code != nullptr ? std::stoi(code) : 0;
    }
    for (const auto& feature : *layer) {
        ReadFeature out;
        if (const OGRGeometry* geometry = feature->GetGeometryRef()) {
            // This is a cast, not a conversion, so the layer's geometries must already be line
            // strings.
            for (const OGRPoint& point : *geometry->toLineString()) {
                out.points.push_back({point.getX(), point.getY()});
            }
        }
        for (int i = 0; i < feature->GetFieldCount(); ++i) {
            const OGRFieldDefn* field = feature->GetFieldDefnRef(i);
            // Unset and null fields are left out, which is what makes Text give its marker and
            // Real give NaN for them.
            if (!feature->IsFieldSetAndNotNull(i)) {
                continue;
            }
            if (field->GetType() == OFTReal) {
                out.reals.emplace_back(field->GetNameRef(), feature->GetFieldAsDouble(i));
            } else {
                // Whatever is not a real is kept as text, integers included: an integer 20 is
                // found by Text as "20", and not by Real.
                out.texts.emplace_back(field->GetNameRef(), feature->GetFieldAsString(i));
            }
        }
        read.features.push_back(std::move(out));
    }
    return read;
}

namespace {

// Every test's folder, in one of the test program's own that goes at its end.
// Kept to the very end (never destroyed) for the exit handler that removes it.
const std::filesystem::path& ProgramFolder() {
    static const auto* folder = [] {
        // The process id keeps test programs running at the same time out of each other's folders.
        // Only the path is made here; TestFolder creates the directory.
        auto* made = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                               ("drainage-layout-" + std::to_string(::getpid())));
        std::atexit([] { std::filesystem::remove_all(ProgramFolder()); });
        return made;
    }();
    return *folder;
}

} // namespace

std::string TestFolder(const std::string& name) {
    const std::filesystem::path folder = ProgramFolder() / name;
    // Clears what an earlier call with the same name left, so a second call within one test would
    // delete the first one's files.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The trailing slash lets callers append a file name directly.
    return folder.string() + "/";
}
