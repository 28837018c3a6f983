#pragma once

#include <functional>
#include <string>
#include <vector>

// Fields, mains and elevation models made for the tests with GDAL itself.

struct XY {
    double x = 0;
    double y = 0;
};
using Outline = std::vector<XY>;

// A coordinate system by its EPSG code, or none (0).
struct System {
    int epsg = 0;
};

// One feature a polygon, its outline first and then its holes, in a vector
// file of the driver its name ends with (.geojson, .gpkg, .shp).
void WritePolygons(const std::string& path, System system,
                   const std::vector<std::vector<Outline>>& polygons);

// One feature a line string.
void WriteLine(const std::string& path, System system, const Outline& points);

// A GeoTIFF of `columns` × `rows` cells `cell` wide from the west and north
// edges given, each cell's value the elevation at its centre; the band's
// unit text given (or none), and `noData` cells where the function gives NaN.
void WriteRaster(const std::string& path, System system, double west, double north, double cell,
                 int columns, int rows, const std::function<double(double, double)>& elevation,
                 const std::string& unit);

// A rectangle's outline, anticlockwise from its south-west corner.
Outline Rectangle(double west, double south, double east, double north);

// A point of one system in another, longitude before latitude.
XY Transformed(XY point, int fromEpsg, int toEpsg);

// The features' line strings of a vector file, with each one's text
// attributes (by name) and real ones.
struct ReadFeature {
    std::vector<XY> points;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<std::string, double>> reals;
    std::string Text(const std::string& name) const;
    double Real(const std::string& name) const; // NaN when unset
};
struct ReadLayer {
    std::string systemName;
    int epsg = 0;
    std::vector<ReadFeature> features;
};
ReadLayer ReadLines(const std::string& path);

// A fresh folder for one test's files.
std::string TestFolder(const std::string& name);
