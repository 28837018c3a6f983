/*
 * Opens a raster once, works out how to get from plan coordinates to its cells and what unit its
 * heights are in, then answers point queries by reading four cells at a time. The constructor
 * settles everything that can be refused up front, so At relies on a band, an inverted grid and at
 * least 2 × 2 cells being there. A query goes from the plan's system to the raster's, then to
 * fractional cell positions, then to a weighted height. That height stays in the raster's unit,
 * and the caller converts it with MetresPerUnit.
 */
#include "layout/ElevationModel.hpp"

#include "layout/GdalMessages.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

namespace drainage::layout {

namespace {

constexpr double MetresPerFoot = 0.3048;
// About two parts in a million longer than the international foot, which is enough for the unit
// check in the constructor to tell them apart.
constexpr double MetresPerUsSurveyFoot = 1200.0 / 3937.0;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Metres per unit of a band's unit text; 0 for a text not known.
double MetresOfUnit(const std::string& text) {
    // Only case is evened out; the whole text must then match a name below, so "m" is known but "m
    // above sea level" gives 0.
    const std::string unit = Lower(text);
    for (const char* name : {"m", "metre", "metres", "meter", "meters"}) {
        if (unit == name) {
            return 1;
        }
    }
    for (const char* name : {"ft", "foot", "feet", "international foot"}) {
        if (unit == name) {
            return MetresPerFoot;
        }
    }
    for (const char* name : {"us survey foot", "us-ft", "ftus", "us_survey_foot"}) {
        if (unit == name) {
            return MetresPerUsSurveyFoot;
        }
    }
    return 0;
}

std::string Figure(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.12g", value);
    return text;
}

} // namespace

ElevationModel::ElevationModel(const std::string& path, const FieldFrame& frame, VerticalUnit given)
    : path_(path) {
    // Must come before the first GDAL call, since making it registers the drivers, and must live
    // to the end so that LastError has the text for the messages below.
    const GdalMessages messages;
    const std::string name = "the elevation model (" + path + ")";
    struct stat status {};
    // Asked of the file system first, so a missing file gets a plain message. Names that only GDAL
    // understands are refused here too.
    if (::stat(path.c_str(), &status) != 0) {
        throw LayoutError(1, "cannot open " + name + ": no such file");
    }
    dataset_.reset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!dataset_ || dataset_->GetRasterCount() < 1) {
        throw LayoutError(1, "cannot read " + name + " as a raster" + messages.LastError());
    }
    // Only the first band is read. It belongs to the dataset, so `dataset_` must live as long as
    // this pointer is used.
    band_ = dataset_->GetRasterBand(1);
    // At clamps its first column and row to between 0 and the size less 2, a range that would be
    // empty for a single row or column.
    if (dataset_->GetRasterXSize() < 2 || dataset_->GetRasterYSize() < 2) {
        throw LayoutError(2, name + " has fewer than 2 × 2 cells");
    }
    const OGRSpatialReference* system = dataset_->GetSpatialRef();
    if (system == nullptr) {
        throw LayoutError(2, name + " has no coordinate system");
    }
    // A copy, because the dataset owns its system and the axis order is changed here: x must be
    // the easting or longitude, as in the grid's own transform.
    OGRSpatialReference raster(*system);
    raster.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (!raster.IsSame(&frame.Plan())) {
        toRaster_.reset(OGRCreateCoordinateTransformation(&frame.Plan(), &raster));
        if (!toRaster_) {
            throw LayoutError(2, name + "'s coordinate system cannot be reached from the field's" +
                                     messages.LastError());
        }
    }
    // GDAL gives the transform from cells to coordinates; At needs the other way, so the inverse
    // is kept. A grid that cannot be inverted is refused.
    std::array<double, 6> toWorld{};
    if (dataset_->GetGeoTransform(toWorld.data()) != CE_None ||
        !GDALInvGeoTransform(toWorld.data(), toPixel_.data())) {
        throw LayoutError(2, name + " has no usable cell grid (geotransform)");
    }

    // The vertical unit: the band's, else the system's linear unit (its
    // vertical part's when it has one), else the one given.
    double found = 0;
    std::string foundFrom;
    const std::string bandUnit = band_->GetUnitType() != nullptr ? band_->GetUnitType() : "";
    if (!bandUnit.empty()) {
        // A band unit that is present but unknown ends in an error; it does not fall through to
        // the coordinate system or to `given`.
        found = MetresOfUnit(bandUnit);
        if (found == 0) {
            throw LayoutError(2, name + "'s elevations are in \"" + bandUnit +
                                     "\", a unit this program does not know");
        }
        foundFrom = "its band's unit (" + bandUnit + ")";
    } else if (raster.IsCompound()) {
        found = raster.GetTargetLinearUnits("VERT_CS");
        foundFrom = "its vertical coordinate system";
    } else if (raster.IsProjected() || raster.IsLocal()) {
        found = raster.GetLinearUnits();
        foundFrom = "its coordinate system's linear unit";
    }
    const double asked = given == VerticalUnit::Metre  ? 1
                         : given == VerticalUnit::Foot ? MetresPerFoot
                                                       : 0;
    // A raster in plain longitude and latitude with no band unit gets here with nothing found, as
    // degrees say nothing of heights.
    if (found == 0 && asked == 0) {
        throw LayoutError(2, name + " does not say what unit its elevations are in: "
                                    "give --dem-unit m or ft");
    }
    // `given` fills a gap but never overrides what the raster says. The tolerance is relative: US
    // survey feet against Foot differ by 2e-6 and are refused.
    if (found != 0 && asked != 0 && std::fabs(found - asked) > 1e-6 * asked) {
        throw LayoutError(2, name + "'s elevations are in " + Figure(found) + " m units by " +
                                 foundFrom + ", not in the --dem-unit given");
    }
    metresPerUnit_ = found != 0 ? found : asked;
}

double ElevationModel::At(PlanPoint point) const {
    double x = point.x;
    double y = point.y;
    if (toRaster_ && !toRaster_->Transform(1, &x, &y)) {
        throw LayoutError(2, "a point of the layout cannot be placed on the elevation model");
    }
    // Whole numbers fall on cell borders here, so the centre of the first cell is at 0.5, not 0.
    const double pixel = toPixel_[0] + x * toPixel_[1] + y * toPixel_[2];
    const double line = toPixel_[3] + x * toPixel_[4] + y * toPixel_[5];
    const int width = dataset_->GetRasterXSize();
    const int height = dataset_->GetRasterYSize();
    // Written as a negated range so that a NaN position fails as well; it must precede the
    // conversions to int below.
    if (!(pixel >= 0 && pixel <= width && line >= 0 && line <= height)) {
        throw LayoutError(2, "the elevation model (" + path_ + ") does not cover the point " +
                                 Figure(x) + ", " + Figure(y) + " of the layout");
    }
    // The cells whose centres surround the point; at the edges the nearest
    // pair, the weights then reaching past them across the outer half cell.
    const int column = std::clamp(static_cast<int>(std::floor(pixel - 0.5)), 0, width - 2);
    const int row = std::clamp(static_cast<int>(std::floor(line - 0.5)), 0, height - 2);
    // With pixel 3.2, column is 2 and `across` 0.7: the centres at 2.5 and 3.5 weigh 0.3 and 0.7.
    // With pixel 0.2, column is clamped to 0 and `across` is -0.3, giving weights 1.3 and -0.3.
    const double across = pixel - 0.5 - column;
    const double down = line - 0.5 - row;
    // Filled row by row: 0 and 1 are the left and right cells of `row`, 2 and 3 those of the row
    // after it.
    std::array<double, 4> cells{};
    const GdalMessages messages;
    if (band_->RasterIO(GF_Read, column, row, 2, 2, cells.data(), 2, 2, GDT_Float64, 0, 0,
                        nullptr) != CE_None) {
        throw LayoutError(1,
                          "cannot read the elevation model (" + path_ + ")" + messages.LastError());
    }
    int hasNoData = 0;
    const double noData = band_->GetNoDataValue(&hasNoData);
    // All four cells must hold a value, even one whose weight is 0. The test is on stored values,
    // before scale and offset, and NaN needs its own check because it equals nothing.
    for (const double cell : cells) {
        if (std::isnan(cell) || (hasNoData != 0 && cell == noData)) {
            throw LayoutError(2, "the elevation model (" + path_ + ") has no elevation at " +
                                     Figure(x) + ", " + Figure(y));
        }
    }
    const double value = (1 - across) * (1 - down) * cells[0] + across * (1 - down) * cells[1] +
                         (1 - across) * down * cells[2] + across * down * cells[3];
    // Scaling after weighting gives the same as scaling each cell, because the four weights sum to
    // 1.
    int hasScale = 0;
    int hasOffset = 0;
    const double scale = band_->GetScale(&hasScale);
    const double offset = band_->GetOffset(&hasOffset);
    return value * (hasScale != 0 ? scale : 1) + (hasOffset != 0 ? offset : 0);
}

} // namespace drainage::layout
