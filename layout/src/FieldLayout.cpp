/*
 * Turns a field polygon and a main into a drainage layout: it reads the geometry, clips the
 * laterals to the area left to drain, cuts the main into runs at the junctions and grades each
 * run. LayOut drives this in order, and the helpers above it check options, build the main and lay
 * runs. Geometry is worked in the frame's plan coordinates: lengths asked for are divided by its
 * scale, and lengths reported are multiplied by it. Each run's line starts at its downstream end,
 * which the grading relies on.
 */
#include "layout/FieldLayout.hpp"

#include "layout/ElevationModel.hpp"
#include "layout/FieldFrame.hpp"
#include "layout/GdalMessages.hpp"
#include "layout/LaidRun.hpp"
#include "layout/LateralPattern.hpp"
#include "layout/LinesFile.hpp"
#include "layout/MainLine.hpp"
#include "layout/RunGrade.hpp"
#include "layout/VectorSource.hpp"

#include <ogr_geometry.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>

namespace drainage::layout {

namespace {

using Geometry = std::unique_ptr<OGRGeometry>;

// wkbFlatten drops the Z and M flags, so a polygon that carries elevations passes as well. The
// null test comes first because a feature may have no geometry at all.
bool Polygonal(const OGRGeometry* geometry) {
    if (geometry == nullptr || geometry->IsEmpty()) {
        return false;
    }
    const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
    return type == wkbPolygon || type == wkbMultiPolygon;
}

struct FieldPolygon {
    Geometry polygon; // in the field's system
    std::size_t otherParts = 0;
};

// The first polygon of the layer: a feature's polygon, or the first part of
// its multipolygon (the parts after it counted).
FieldPolygon FirstPolygon(const VectorSource& source) {
    // The search stops at the first polygonal feature. Features after it are neither read nor
    // counted: otherParts tells only of the parts within that one feature.
    for (const auto& feature : source.Layer()) {
        const OGRGeometry* geometry = feature->GetGeometryRef();
        if (!Polygonal(geometry)) {
            continue;
        }
        FieldPolygon field;
        if (wkbFlatten(geometry->getGeometryType()) == wkbPolygon) {
            // Cloned because the geometry belongs to its feature, which the loop releases, while
            // the result outlives both.
            field.polygon.reset(geometry->clone());
        } else {
            const OGRMultiPolygon* parts = geometry->toMultiPolygon();
            field.polygon.reset(parts->getGeometryRef(0)->clone());
            // A multipolygon of three parts gives the first part as the field and 2 here.
            field.otherParts = static_cast<std::size_t>(parts->getNumGeometries() - 1);
        }
        field.polygon->flattenTo2D();
        return field;
    }
    throw LayoutError(2, source.Name() + " has no polygon (layer \"" +
                             std::string(source.Layer().GetName()) + "\")");
}

// The polygons of every feature of a layer, as one geometry of the plan.
Geometry AllPolygons(const VectorSource& source, const FieldFrame& frame) {
    // The layer's own system is passed to IntoPlan for each feature, so the areas may come in
    // another system than the field's and still line up with it.
    const OGRSpatialReference system = source.SpatialReference();
    auto all = std::make_unique<OGRMultiPolygon>();
    for (const auto& feature : source.Layer()) {
        const OGRGeometry* geometry = feature->GetGeometryRef();
        if (!Polygonal(geometry)) {
            continue;
        }
        const Geometry planned = frame.IntoPlan(*geometry, system, source.Name());
        if (wkbFlatten(planned->getGeometryType()) == wkbPolygon) {
            // addGeometry stores a copy, so planned may be released at the end of each pass.
            all->addGeometry(planned.get());
        } else {
            for (const OGRPolygon* part : *planned->toMultiPolygon()) {
                all->addGeometry(part);
            }
        }
    }
    if (all->IsEmpty()) {
        throw LayoutError(2, source.Name() + " has no polygon");
    }
    // The union merges areas that overlap or touch, so ground covered by two features is taken out
    // once and drawn as one outline.
    return Geometry(all->UnionCascaded());
}

// Drops a point equal to the one before it, so no segment has zero length: (0,0), (0,0), (5,0)
// gives two points. Only x and y are compared and kept, so two points that differ in height alone
// become one. A line whose points all coincide comes back with a single point.
std::vector<PlanPoint> LinePoints(const OGRLineString& line) {
    std::vector<PlanPoint> points;
    for (const OGRPoint& point : line) {
        if (points.empty() || point.getX() != points.back().x || point.getY() != points.back().y) {
            points.push_back({point.getX(), point.getY()});
        }
    }
    return points;
}

// The drawn main: the first line of its file, its first point the outlet.
MainLine DrawnMain(const LayoutOptions& options, const FieldFrame& frame) {
    const VectorSource source(options.main, options.mainLayer, "the main");
    const OGRSpatialReference system = source.SpatialReference();
    for (const auto& feature : source.Layer()) {
        const OGRGeometry* geometry = feature->GetGeometryRef();
        if (geometry == nullptr || geometry->IsEmpty()) {
            continue;
        }
        const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
        const OGRGeometry* line = nullptr;
        if (type == wkbLineString) {
            // A multi-line of exactly one part counts as a line. With several parts there is no
            // telling which start is the outlet, so such a feature is passed over and the search
            // goes on.
            line = geometry;
        } else if (type == wkbMultiLineString &&
                   geometry->toMultiLineString()->getNumGeometries() == 1) {
            line = geometry->toMultiLineString()->getGeometryRef(0);
        } else {
            continue;
        }
        // The points are compared after the change into the plan, so the length test below applies
        // to the coordinates the main is really built from.
        const Geometry planned = frame.IntoPlan(*line, system, source.Name());
        std::vector<PlanPoint> points = LinePoints(*planned->toLineString());
        if (points.size() < 2) {
            throw LayoutError(2, source.Name() + ": its line has no length");
        }
        return MainLine(std::move(points));
    }
    throw LayoutError(2, source.Name() + " has no line string");
}

// An outlet asked for is returned as it is, even if it does not suit the edge; EdgeMain tests
// that. Left open, it is the west end of a south or north edge and the south end of a west or east
// edge.
OutletEnd DefaultOutlet(MainEdge edge, OutletEnd outlet) {
    if (outlet != OutletEnd::Default) {
        return outlet;
    }
    return edge == MainEdge::South || edge == MainEdge::North ? OutletEnd::West : OutletEnd::South;
}

// A main along a side of the field's bounding box, from the outlet's end.
MainLine EdgeMain(MainEdge edge, OutletEnd asked, const OGREnvelope& box) {
    const OutletEnd outlet = DefaultOutlet(edge, asked);
    const bool across = edge == MainEdge::South || edge == MainEdge::North;
    // The two sides of the comparison must agree: an edge running west to east needs a west or
    // east outlet, any other a south or north one. A south edge with its outlet at north gives
    // true against false and is refused.
    if (across != (outlet == OutletEnd::West || outlet == OutletEnd::East)) {
        throw LayoutError(2, std::string("the outlet of a main along the ") +
                                 (across ? "south or north edge is at its west or east end"
                                         : "east or west edge is at its south or north end"));
    }
    if (across) {
        const double y = edge == MainEdge::South ? box.MinY : box.MaxY;
        const PlanPoint west{box.MinX, y};
        const PlanPoint east{box.MaxX, y};
        // The order of the two points carries the choice of outlet: chainage 0 is the first point,
        // and everything downstream is measured from there.
        return outlet == OutletEnd::West ? MainLine({west, east}) : MainLine({east, west});
    }
    const double x = edge == MainEdge::West ? box.MinX : box.MaxX;
    const PlanPoint south{x, box.MinY};
    const PlanPoint north{x, box.MaxY};
    return outlet == OutletEnd::South ? MainLine({south, north}) : MainLine({north, south});
}

// Where the drawn main first reaches the field, along it from the outlet.
double EntryOf(const MainLine& main, const OGRGeometry& field) {
    OGRLineString line;
    for (const PlanPoint& point : main.Points()) {
        line.addPoint(point.x, point.y);
    }
    // The intersection may be one line, a point where the main only touches the outline, or a
    // collection of such parts when the main leaves the field and comes back.
    const Geometry inside(line.Intersection(&field));
    if (!inside || inside->IsEmpty()) {
        throw LayoutError(2, "the main does not reach the field");
    }
    OGRPoint first;
    // Starts at the far end of the main so that any part found can only lower it. Parts meeting
    // the main at chainages 120 and 40 give an entry of 40.
    double entry = main.Length();
    const auto consider = [&](const OGRGeometry* part) {
        const OGRwkbGeometryType type = wkbFlatten(part->getGeometryType());
        if (type == wkbLineString) {
            part->toLineString()->StartPoint(&first);
        } else if (type == wkbPoint) {
            first = *part->toPoint();
        } else {
            return;
        }
        entry = std::min(entry, line.Project(&first));
    };
    const OGRwkbGeometryType type = wkbFlatten(inside->getGeometryType());
    if (type == wkbLineString || type == wkbPoint) {
        consider(inside.get());
    } else {
        for (const OGRGeometry* part : *inside->toGeometryCollection()) {
            consider(part);
        }
    }
    return entry;
}

// The side of the main the field lies on: that of its centroid, facing away
// from the outlet along the line from the main's first point to its last.
int FieldSide(const MainLine& main, const OGRGeometry& field) {
    // The sign of the cross product tells the side: positive is left of the line from first to
    // last point. With a main from (0,0) to (10,0) and a centroid at (5,4) it is 10 * 4 - 0 * 5 =
    // 40, so the side is 1. A centroid exactly on the line also counts as left. LayLaterals uses
    // the same signs.
    OGRPoint centroid;
    field.Centroid(&centroid);
    const PlanPoint from = main.Points().front();
    const PlanPoint to = main.Points().back();
    const double cross =
        (to.x - from.x) * (centroid.getY() - from.y) - (to.y - from.y) * (centroid.getX() - from.x);
    return cross < 0 ? -1 : 1;
}

// Gives the outer ring of each polygon followed by its holes, all in one flat list with nothing to
// mark which is which. The points are scaled here, so the result is for output and must not be
// mixed with plan geometry. Other geometry types give an empty list.
std::vector<Ring> RingsOf(const OGRGeometry& geometry, const FieldFrame& frame) {
    std::vector<Ring> rings;
    const auto addPolygon = [&](const OGRPolygon& polygon) {
        for (const OGRLinearRing* ring : polygon) {
            Ring points;
            for (const OGRPoint& point : *ring) {
                points.push_back(frame.Scaled({point.getX(), point.getY()}));
            }
            rings.push_back(std::move(points));
        }
    };
    const OGRwkbGeometryType type = wkbFlatten(geometry.getGeometryType());
    if (type == wkbPolygon) {
        addPolygon(*geometry.toPolygon());
    } else if (type == wkbMultiPolygon) {
        for (const OGRPolygon* part : *geometry.toMultiPolygon()) {
            addPolygon(*part);
        }
    }
    return rings;
}

// Whether each run is laid at one grade from its downstream invert.
bool Laying(const LayoutOptions& options) {
    // Tests whether the options are set, not their values: a least cover of 0 still asks for laid
    // runs.
    return options.minCover || options.maxDepth || options.outletInvert;
}

// The comparisons are written as !(x > 0) rather than x <= 0 so that a NaN, for which every
// comparison is false, is refused too. Later code relies on what is settled here: without an
// elevation model LayOut reads the slope unchecked, and each length asked for is a usable number.
void CheckOptions(const LayoutOptions& options) {
    if (!(options.spacing > 0)) {
        throw LayoutError(2, "the spacing must be above 0");
    }
    if (!(options.setback >= 0)) {
        throw LayoutError(2, "the setback must be 0 or more");
    }
    if (!(options.minGrade >= 0)) {
        throw LayoutError(2, "the minimum grade must be 0 or more");
    }
    if (options.dem.empty()) {
        if (!options.slope) {
            throw LayoutError(
                2, "the laterals' grade is needed: --slope, or --dem with --drain-depth");
        }
        // The main's slope may be missing, in which case its runs take the laterals' slope; it is
        // tested only when given.
        for (const std::optional<double>& slope : {options.slope, options.mainSlope}) {
            if (slope && !(*slope > 0)) {
                throw LayoutError(2, "a slope must be above 0");
            }
        }
    } else {
        if (options.slope || options.mainSlope) {
            throw LayoutError(
                2, "grades come from either the slopes or the elevation model, not both");
        }
        if (!(options.drainDepth >= 0)) {
            throw LayoutError(2, "the drain depth must be 0 or more");
        }
    }
    if (Laying(options)) {
        if (options.dem.empty()) {
            throw LayoutError(2, "the cover, the depth and the outlet's invert are kept from "
                                 "the ground: they need an elevation model");
        }
        // Stricter than the general test above, which lets 0 through: each laid run has to rise
        // from its downstream invert.
        if (!(options.minGrade > 0)) {
            throw LayoutError(2, "a run laid at one grade needs a minimum grade above 0");
        }
    }
    if (options.edge == MainEdge::Drawn && options.main.empty()) {
        throw LayoutError(2, "the main is needed: --main FILE or --main-edge");
    }
    if (options.edge != MainEdge::Drawn && !options.main.empty()) {
        throw LayoutError(
            2, "the main is either drawn (--main) or along an edge (--main-edge), not both");
    }
    if (options.edge == MainEdge::Drawn && options.outlet != OutletEnd::Default) {
        throw LayoutError(2,
                          "a drawn main's outlet is its first point: --outlet is for --main-edge");
    }
}

// Each run at one grade from its downstream invert: the main from the outlet
// up, each run of it from the one below, then each lateral from the main's
// invert at its junction (the upstream end of the run it empties into). With
// a least cover, first the highest invert each junction may have for every
// run above it to keep that cover at the least grade, from the top down, so
// that a run is laid deeper where the runs above it need it (down to the
// depth allowed) rather than leave them short of cover.
void LayRuns(std::vector<LaidRun>& runs, const LayoutOptions& options) {
    LayingLimits limits;
    limits.drainDepth = options.drainDepth;
    limits.minGrade = options.minGrade;
    limits.minCover = options.minCover;
    limits.maxDepth = options.maxDepth;
    limits.outletInvert = options.outletInvert;
    limits.unit = options.metric ? "m" : "ft";
    constexpr double Unbounded = std::numeric_limits<double>::infinity();
    // The grade is a percentage, so a run 400 long at a minimum of 0.1 must fall at least 400 *
    // 0.1 / 100 = 0.4.
    const auto fall = [&](const LaidRun& run) { return run.length * options.minGrade / 100; };
    // The highest invert at a surface for its cover.
    const auto covered = [&](double surface) {
        // Without a least cover the bound is infinite. Taking a fall from infinity leaves it
        // infinite and std::min then ignores it, so the passes below need no separate case.
        return options.minCover ? surface - *options.minCover : Unbounded;
    };

    // The main's runs, from the outlet up (they follow the laterals).
    std::vector<LaidRun*> mains;
    // Pointers into runs are held from here on, so the vector must not grow or be reordered while
    // this function works.
    for (LaidRun& run : runs) {
        if (!run.lateral) {
            mains.push_back(&run);
        }
    }
    // highest[k]: at the upstream end of the main's run k (its junction).
    std::map<std::string, double> highest;
    // Each junction starts from the cover at its own surface. The entries must all exist before
    // the laterals are read, since at() throws for an unknown id.
    for (const LaidRun* main : mains) {
        highest[main->id] = covered(main->elevations->upSurface);
    }
    for (const LaidRun& run : runs) {
        if (run.lateral) {
            double& at = highest.at(run.to);
            // A lateral lowers its junction when its far end needs it. With a surface of 100
            // there, a least cover of 2.5 and a fall of 0.5, the junction may be no higher than
            // 97.
            at = std::min(at, covered(run.elevations->upSurface) - fall(run));
        }
    }
    double outletHighest = covered(mains.front()->elevations->downSurface);
    // Taken from the top down so that each junction's bound is final before it is passed to the
    // run below. In the other order a shallow spot far up the main would not reach the outlet.
    for (auto main = mains.rbegin(); main != mains.rend(); ++main) {
        const double below = highest.at((*main)->id) - fall(**main);
        if ((*main)->to.empty()) {
            outletHighest = std::min(outletHighest, below);
        } else {
            double& at = highest.at((*main)->to);
            at = std::min(at, below);
        }
    }

    std::map<std::string, double> upInvertOf;
    // Lays one run and records its upstream invert under its id, where the runs emptying into it
    // look for theirs. A run must therefore be laid after the one it empties into. The surfaces
    // have to be filled in already; the inverts, slope and status are written here.
    const auto lay = [&](LaidRun& run, double downInvert, double upHighest, bool atOutlet) {
        RunElevations& elevations = *run.elevations;
        elevations.downInvert = downInvert;
        const LaidGrade laid = LayRun(elevations.downSurface, downInvert, elevations.upSurface,
                                      run.length, upHighest, atOutlet, limits);
        elevations.upInvert = laid.upInvert;
        run.slope = laid.grade.slope;
        run.status = laid.grade.status;
        upInvertOf[run.id] = laid.upInvert;
    };
    for (LaidRun* main : mains) {
        double downInvert = 0;
        if (main->to.empty()) {
            const double surface = main->elevations->downSurface;
            // The outlet lies at the drain depth or deeper if the runs above need it, but the
            // greatest depth has the last word. With a surface of 100, a drain depth of 3, a bound
            // of 96.2 and a greatest depth of 3.5, it is min(97, 96.2) = 96.2, then max(96.2,
            // 96.5) = 96.5.
            downInvert = std::min(surface - options.drainDepth, outletHighest);
            if (options.maxDepth) {
                downInvert = std::max(downInvert, surface - *options.maxDepth);
            }
        } else {
            downInvert = upInvertOf.at(main->to);
        }
        lay(*main, downInvert, highest.at(main->id), main->to.empty());
    }
    for (LaidRun& run : runs) {
        if (run.lateral) {
            // No run lies above a lateral, so only the cover at its own far end bounds it.
            lay(run, upInvertOf.at(run.to), covered(run.elevations->upSurface), false);
        }
    }
}

} // namespace

// Throws rather than returning a partial layout. The options are tested before any file is opened,
// and the lines file is written last, once every grade is known.
Layout LayOut(const LayoutOptions& options) {
    CheckOptions(options);
    // Must stand before the first source is opened, since its constructor registers the GDAL
    // drivers, and it stays alive to the end of the function to catch later errors.
    const GdalMessages messages;
    const VectorSource fieldSource(options.field, options.layer, "the field");
    const OGRSpatialReference fieldSystem = fieldSource.SpatialReference();
    const FieldPolygon fieldPolygon = FirstPolygon(fieldSource);
    const FieldFrame frame(fieldSystem, *fieldPolygon.polygon, options.metric);
    const Geometry field = frame.IntoPlan(*fieldPolygon.polygon, fieldSystem, "the field");
    if (!field->IsValid()) {
        throw LayoutError(2, fieldSource.Name() +
                                 ": its polygon is not valid (its outline crosses itself)");
    }
    // With a scale of 2, a spacing of 50 becomes 25 in the plan, and a lateral 100 long there is
    // reported as 200.
    const double scale = frame.Scale();

    Layout layout;
    layout.otherParts = fieldPolygon.otherParts;
    layout.planSystem = frame.PlanName();
    layout.field = RingsOf(*field, frame);

    // What is laid in: the field less what is left out, less the setback.
    Geometry region(field->clone());
    // The field itself is kept whole, because the bounding box, the main's side and the lengths
    // outside are all taken from it and not from the reduced region.
    if (!options.exclude.empty()) {
        const VectorSource excludeSource(options.exclude, "", "the areas left out");
        const Geometry excluded = AllPolygons(excludeSource, frame);
        layout.excluded = RingsOf(*excluded, frame);
        region.reset(region->Difference(excluded.get()));
    }
    if (options.setback > 0 && region && !region->IsEmpty()) {
        // A negative buffer shrinks the region. It comes after the difference so that the setback
        // is also kept from the edges of the areas left out.
        region.reset(region->Buffer(-options.setback / scale));
    }
    if (!region || region->IsEmpty()) {
        throw LayoutError(2, "nothing of the field is left to drain within the setback");
    }

    OGREnvelope box;
    field->getEnvelope(&box);
    const MainLine main = options.edge == MainEdge::Drawn
                              ? DrawnMain(options, frame)
                              : EdgeMain(options.edge, options.outlet, box);
    // A main along an edge starts at the box, so its laterals are counted from the outlet itself;
    // a drawn one may run some way before it meets the field.
    const double entry = options.edge == MainEdge::Drawn ? EntryOf(main, *field) : 0;
    const int fieldSide = FieldSide(main, *field);
    std::vector<int> sides;
    switch (options.sides) {
    case LateralSides::Field:
        sides = {fieldSide};
        break;
    case LateralSides::Left:
        sides = {1};
        break;
    case LateralSides::Right:
        sides = {-1};
        break;
    case LateralSides::Both:
        sides = {1, -1};
        break;
    }
    const LateralPattern pattern =
        LayLaterals(main, entry, *region, *field, options.spacing / scale, sides);
    if (pattern.laterals.empty()) {
        char spacing[32];
        std::snprintf(spacing, sizeof spacing, "%.10g", options.spacing);
        throw LayoutError(2, "no lateral fits in the field at a spacing of " +
                                 std::string(spacing) + (options.metric ? " m" : " ft") +
                                 " from this main");
    }
    layout.cutOffPieces = pattern.cutOffPieces;
    layout.cutOffLength = pattern.cutOffLength * scale;
    layout.outsideLength = pattern.outsideLength * scale;
    layout.outlet = frame.Scaled(main.At(0));

    // The main cut at each junction, its runs numbered from the outlet.
    std::vector<double> junctions;
    for (const PatternLateral& lateral : pattern.laterals) {
        // Laterals come in order of chainage, and the two sides of one junction carry the very
        // same value, so an exact comparison with the last one is enough. Chainages 25, 25 and 75
        // give junctions at 25 and 75.
        if (junctions.empty() || junctions.back() != lateral.chainage) {
            junctions.push_back(lateral.chainage);
        }
    }
    std::vector<std::vector<PlanPoint>> nativeLines;
    for (const PatternLateral& lateral : pattern.laterals) {
        LaidRun run;
        run.id = "L" + std::to_string(layout.runs.size() + 1);
        const auto at = std::find(junctions.begin(), junctions.end(), lateral.chainage);
        // The lateral empties into the run whose upstream end is its junction: the one at the
        // second junction goes to M2.
        run.to = "M" + std::to_string(std::distance(junctions.begin(), at) + 1);
        run.lateral = true;
        run.length = lateral.length * scale;
        run.spacing = options.spacing;
        // nativeLines is filled in step with layout.runs, and later loops pair them by index, so
        // the two must be added to together.
        nativeLines.push_back({lateral.junction, lateral.end});
        layout.runs.push_back(std::move(run));
    }
    // With junctions at 25 and 75, M1 covers 0 to 25 and empties into nothing, which marks the
    // outlet, and M2 covers 25 to 75 and empties into M1. The main beyond the last junction gets
    // no run, as nothing drains into it.
    for (std::size_t k = 0; k < junctions.size(); ++k) {
        LaidRun run;
        run.id = "M" + std::to_string(k + 1);
        run.to = k == 0 ? "" : "M" + std::to_string(k);
        const double from = k == 0 ? 0 : junctions[k - 1];
        run.length = (junctions[k] - from) * scale;
        nativeLines.push_back(main.Between(from, junctions[k]));
        layout.runs.push_back(std::move(run));
    }

    // The grades, each run's from its downstream end to its upstream one.
    std::unique_ptr<ElevationModel> ground;
    if (!options.dem.empty()) {
        ground = std::make_unique<ElevationModel>(options.dem, frame, options.demUnit);
    }
    const double unitMetres = options.metric ? 1.0 : 0.3048;
    for (std::size_t i = 0; i < layout.runs.size(); ++i) {
        LaidRun& run = layout.runs[i];
        const PlanPoint down = nativeLines[i].front();
        const PlanPoint up = nativeLines[i].back();
        run.down = frame.ToField(down);
        run.up = frame.ToField(up);
        for (const PlanPoint& point : nativeLines[i]) {
            run.points.push_back(frame.Scaled(point));
        }
        RunGrade grade;
        if (ground && Laying(options)) {
            // Laid below, once every run's surface is known.
            RunElevations elevations;
            // Brings the model's heights into the layout's unit. A model in metres with a layout
            // in feet gives 1 / 0.3048, so ground at 100 becomes about 328.08.
            const double toUnit = ground->MetresPerUnit() / unitMetres;
            elevations.downSurface = ground->At(down) * toUnit;
            elevations.upSurface = ground->At(up) * toUnit;
            run.elevations = elevations;
            // The slope, status and inverts stay unset here; LayRuns fills them in.
            continue;
        }
        if (ground) {
            RunElevations elevations;
            const double toUnit = ground->MetresPerUnit() / unitMetres;
            elevations.downSurface = ground->At(down) * toUnit;
            elevations.upSurface = ground->At(up) * toUnit;
            elevations.downInvert = elevations.downSurface - options.drainDepth;
            elevations.upInvert = elevations.upSurface - options.drainDepth;
            // Both inverts lie the same depth below the ground, so the fall is that of the
            // surface: 100 and 100.6 at a depth of 3 give 97 and 97.6, a fall of 0.6.
            grade = GradeFromFall(elevations.upInvert - elevations.downInvert, run.length,
                                  options.minGrade);
            run.elevations = elevations;
        } else {
            // CheckOptions has made sure that a slope is given when there is no elevation model,
            // so reading it here is sound.
            const double slope =
                run.lateral ? *options.slope : options.mainSlope.value_or(*options.slope);
            grade = GivenGrade(slope, options.minGrade);
        }
        run.slope = grade.slope;
        run.status = grade.status;
    }

    // Waits for the loop above to finish, because the bound at the outlet depends on the surface
    // at the far end of every run.
    if (ground && Laying(options)) {
        LayRuns(layout.runs, options);
    }

    if (!options.lines.empty()) {
        std::vector<std::vector<PlanPoint>> fieldLines;
        for (const std::vector<PlanPoint>& line : nativeLines) {
            std::vector<PlanPoint> points;
            for (const PlanPoint& point : line) {
                // The file is written in the field's own system, so the points go back unscaled
                // from the plan.
                points.push_back(frame.ToField(point));
            }
            fieldLines.push_back(std::move(points));
        }
        WriteLines(options.lines, layout.runs, fieldLines, fieldSystem, options.metric);
    }
    return layout;
}

} // namespace drainage::layout
