/*
 * Places laterals square to the main at even spacing and clips them to the region to drain. For
 * each chainage and side, LayLaterals casts a ray from the junction, and CollectPieces turns its
 * intersection with the region into distances along it. The nearest piece sets the lateral's
 * length and the rest are totalled as cut off. The laid line is then compared with the whole field
 * to find how much of it lies outside. Everything here is in plan units.
 */
#include "layout/LateralPattern.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace drainage::layout {

namespace {

// A piece of the lateral's line, as distances from the junction.
struct Piece {
    double from = 0;
    double to = 0;
};

// The projection of the point on the direction, which is a distance only while the direction has
// length 1.
double Along(const OGRPoint& point, PlanPoint origin, PlanPoint direction) {
    return (point.getX() - origin.x) * direction.x + (point.getY() - origin.y) * direction.y;
}

void CollectPieces(const OGRGeometry* geometry, PlanPoint origin, PlanPoint direction,
                   std::vector<Piece>& pieces) {
    if (geometry == nullptr || geometry->IsEmpty()) {
        return;
    }
    const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
    if (type == wkbLineString) {
        const auto* line = geometry->toLineString();
        OGRPoint start;
        OGRPoint end;
        line->StartPoint(&start);
        line->EndPoint(&end);
        double from = Along(start, origin, direction);
        double to = Along(end, origin, direction);
        // The clipped line may run either way, and the sorting and lengths below need from to be
        // the smaller.
        if (from > to) {
            std::swap(from, to);
        }
        pieces.push_back({from, to});
    } else if (type == wkbMultiLineString || type == wkbGeometryCollection) {
        for (const OGRGeometry* part : *geometry->toGeometryCollection()) {
            CollectPieces(part, origin, direction, pieces);
        }
    }
    // A point where the line only touches the outline is no piece to lay.
}

double InsideLength(const OGRGeometry* geometry) {
    if (geometry == nullptr || geometry->IsEmpty()) {
        return 0;
    }
    const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
    if (type == wkbLineString) {
        return geometry->toLineString()->get_Length();
    }
    double length = 0;
    if (type == wkbMultiLineString || type == wkbGeometryCollection) {
        for (const OGRGeometry* part : *geometry->toGeometryCollection()) {
            length += InsideLength(part);
        }
    }
    return length;
}

OGRLineString Segment(PlanPoint from, PlanPoint to) {
    OGRLineString line;
    line.addPoint(from.x, from.y);
    line.addPoint(to.x, to.y);
    return line;
}

} // namespace

LateralPattern LayLaterals(const MainLine& main, double entry, const OGRGeometry& region,
                           const OGRGeometry& field, double spacing,
                           const std::vector<int>& sides) {
    OGREnvelope box;
    region.getEnvelope(&box);
    field.getEnvelope(&box);
    // Far enough to cross the whole field from anywhere along the main.
    double reach = std::hypot(box.MaxX - box.MinX, box.MaxY - box.MinY);
    for (const PlanPoint& point : main.Points()) {
        reach = std::max(reach, std::hypot(point.x - box.MinX, point.y - box.MinY));
        reach = std::max(reach, std::hypot(point.x - box.MaxX, point.y - box.MaxY));
        reach = std::max(reach, std::hypot(point.x - box.MinX, point.y - box.MaxY));
        reach = std::max(reach, std::hypot(point.x - box.MaxX, point.y - box.MinY));
    }
    reach *= 2;
    // Lengths below this are the clipping's rounding, not pipe.
    const double speck = reach * 1e-12;

    LateralPattern pattern;
    // Each chainage counted from the entry rather than added up, so that the
    // hundredth lateral lies where the spacing puts it.
    for (long k = 0;; ++k) {
        // The first lateral lies half a spacing past the entry: an entry of 10 and a spacing of 50
        // give 35, 85 and 135. One that falls exactly on the main's end is not laid.
        const double chainage = entry + spacing * (0.5 + static_cast<double>(k));
        if (!(chainage < main.Length())) {
            break;
        }
        const PlanPoint junction = main.At(chainage);
        const PlanPoint along = main.Direction(chainage);
        for (const int side : sides) {
            // The main's direction turned a quarter: for (1,0), side 1 gives (0,1), to the left,
            // and side -1 gives (0,-1).
            const PlanPoint square{-along.y * side, along.x * side};
            const OGRLineString ray =
                Segment(junction, {junction.x + square.x * reach, junction.y + square.y * reach});
            const std::unique_ptr<OGRGeometry> clipped(ray.Intersection(&region));
            std::vector<Piece> pieces;
            CollectPieces(clipped.get(), junction, square, pieces);
            std::erase_if(pieces,
                          [speck](const Piece& piece) { return piece.to - piece.from <= speck; });
            if (pieces.empty()) {
                continue;
            }
            std::sort(pieces.begin(), pieces.end(),
                      [](const Piece& a, const Piece& b) { return a.from < b.from; });
            // The lateral starts at the junction even if the first piece begins further out, as
            // pipe has to cross that gap. Pieces 5 to 40 and 60 to 90 give a lateral 40 long and
            // one cut-off piece of 30.
            const double length = pieces.front().to;
            const PlanPoint end{junction.x + square.x * length, junction.y + square.y * length};
            for (std::size_t i = 1; i < pieces.size(); ++i) {
                ++pattern.cutOffPieces;
                pattern.cutOffLength += pieces[i].to - pieces[i].from;
            }
            const OGRLineString laid = Segment(junction, end);
            const std::unique_ptr<OGRGeometry> inside(laid.Intersection(&field));
            // Measured against the field and not the region, so pipe crossing the setback strip
            // does not count as outside.
            const double outside = length - InsideLength(inside.get());
            if (outside > speck) {
                pattern.outsideLength += outside;
            }
            pattern.laterals.push_back({chainage, side, junction, end, length});
        }
    }
    return pattern;
}

} // namespace drainage::layout
