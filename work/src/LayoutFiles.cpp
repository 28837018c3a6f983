/*
 * Lays out a field's drains through a library looked up while the program runs, and turns the
 * layout into what the rest of the work reads: runs as CSV text, notes, and a plan to draw. A
 * job's settings fill a plain C request, and the library answers with a layout that it owns. A
 * callback takes what is needed from that layout, which is given back as soon as the callback
 * ends. Fixed maps turn the job's words for edges, outlets, sides and units into the library's
 * numbers.
 */
#include "work/LayoutFiles.hpp"

#include "core/NumericText.hpp"
#include "job/JobFile.hpp"
#include "work/CommandName.hpp"
#include "work/ExitStatus.hpp"
#include "work/ModuleEntry.hpp"

#include <array>

namespace drainage::cli {

namespace {

std::string Figure(double value) {
    return PlainText(value);
}

} // namespace

// Built at the first call and shared from then on. LayJob looks words up with at(), which throws
// std::out_of_range for a word not listed, so the job's words have to be checked beforehand; the
// same holds for the maps below.
const std::map<std::string, int>& LayoutEdges() {
    static const std::map<std::string, int> edges = {{"south", DRAINAGE_EDGE_SOUTH},
                                                     {"north", DRAINAGE_EDGE_NORTH},
                                                     {"east", DRAINAGE_EDGE_EAST},
                                                     {"west", DRAINAGE_EDGE_WEST}};
    return edges;
}

// The words are those of the edges but the constants are a separate set, so the two maps cannot
// stand in for each other.
const std::map<std::string, int>& LayoutOutlets() {
    static const std::map<std::string, int> outlets = {{"west", DRAINAGE_OUTLET_WEST},
                                                       {"east", DRAINAGE_OUTLET_EAST},
                                                       {"south", DRAINAGE_OUTLET_SOUTH},
                                                       {"north", DRAINAGE_OUTLET_NORTH}};
    return outlets;
}

const std::map<std::string, int>& LayoutSides() {
    static const std::map<std::string, int> sides = {{"field", DRAINAGE_SIDES_FIELD},
                                                     {"left", DRAINAGE_SIDES_LEFT},
                                                     {"right", DRAINAGE_SIDES_RIGHT},
                                                     {"both", DRAINAGE_SIDES_BOTH}};
    return sides;
}

const std::map<std::string, int>& LayoutUnits() {
    static const std::map<std::string, int> units = {{"m", DRAINAGE_UNIT_METRE},
                                                     {"ft", DRAINAGE_UNIT_FOOT}};
    return units;
}

// Returns what `use` returns, or writes why there is no layout and returns a failure status
// without calling it. The layout passed to `use` is valid only during that call.
int WithLayout(const DrainageLayoutRequest& request,
               const std::function<int(const DrainageLayout&)>& use, std::ostream& errors) {
#if !DRAINAGE_LAYOUT_BUILT
    (void)request;
    (void)use;
    errors << CommandName << ": this " << CommandName
           << " was built without the layout (DRAINAGE_LAYOUT=OFF), so it lays out no fields\n";
    return CannotRead;
#else
    std::string failure;
    const auto layOut = reinterpret_cast<DrainageLayOut>(
        ModuleEntry(DRAINAGE_LAYOUT_LIBRARY, DRAINAGE_LAYOUT_ENTRY, failure));
    // The freeing entry is looked up before anything is laid out, so that no layout is made that
    // could not be given back.
    const auto free = layOut == nullptr
                          ? nullptr
                          : reinterpret_cast<DrainageFreeLayout>(ModuleEntry(
                                DRAINAGE_LAYOUT_LIBRARY, DRAINAGE_LAYOUT_FREE_ENTRY, failure));
    if (layOut == nullptr || free == nullptr) {
        // A reason already given by ModuleEntry is kept; this text serves only where there is
        // none.
        if (failure.empty()) {
            failure = "the layout library (" DRAINAGE_LAYOUT_LIBRARY ") is not installed, so " +
                      std::string(CommandName) + " lays out no fields";
        }
        errors << CommandName << ": " << failure << '\n';
        return CannotRead;
    }
    // Zeroed, so that the message is an empty, ended text if the library writes nothing into it.
    std::array<char, 1024> message{};
    DrainageLayout* layout = nullptr;
    const int status = layOut(&request, &layout, message.data(), message.size());
    if (status != 0 || layout == nullptr) {
        errors << CommandName << ": " << message.data() << '\n';
        // A status of 0 without a layout is still a failure, so CannotRead takes its place rather
        // than passing 0 on.
        return status == 0 ? CannotRead : status;
    }
    // Given back to the library that made it, whatever `use` does.
    struct Freed {
        DrainageFreeLayout free;
        DrainageLayout* layout;
        ~Freed() { free(layout); }
    } const freed{free, layout};
    return use(*layout);
#endif
}

std::string LayoutRunsCsv(const DrainageLayout& layout) {
    // The header is written once for the whole table, so one run with elevations is enough to add
    // the four columns.
    bool elevations = false;
    for (std::size_t i = 0; i < layout.runCount; ++i) {
        elevations = elevations || layout.runs[i].hasElevations != 0;
    }
    std::string text = "id,to,length,spacing,slope,grade_status,down_x,down_y,up_x,up_y";
    if (elevations) {
        text += ",down_surface,down_invert,up_surface,up_invert";
    }
    text += '\n';
    for (std::size_t i = 0; i < layout.runCount; ++i) {
        // A run of the main leaves its spacing cell empty, and a run without a slope its slope
        // cell. The commas stay, so each row has the ten cells of the header before the
        // elevations.
        const DrainageLayoutRun& run = layout.runs[i];
        // Ids and statuses are the library's own: no commas or quotes in them.
        text += std::string(run.id) + ',' + run.to + ',' + Figure(run.length) + ',' +
                (run.lateral != 0 ? Figure(run.spacing) : std::string()) + ',' +
                (run.hasSlope != 0 ? Figure(run.slope) : std::string()) + ',' + run.status + ',' +
                Figure(run.downX) + ',' + Figure(run.downY) + ',' + Figure(run.upX) + ',' +
                Figure(run.upY);
        // Decided by the table and not by the run: a run without elevations of its own still gets
        // four cells, which keeps the rows level with the header.
        if (elevations) {
            text += ',' + Figure(run.downSurface) + ',' + Figure(run.downInvert) + ',' +
                    Figure(run.upSurface) + ',' + Figure(run.upInvert);
        }
        text += '\n';
    }
    return text;
}

// A note is made only where its count or length is above zero, so the list may be empty. One piece
// reads "1 piece", two read "2 pieces".
std::vector<std::string> LayoutNotes(const DrainageLayout& layout, const std::string& unit) {
    std::vector<std::string> notes;
    if (layout.cutOffPieces > 0) {
        notes.push_back(std::to_string(layout.cutOffPieces) + " piece" +
                        (layout.cutOffPieces == 1 ? "" : "s") + " of laterals (" +
                        Figure(layout.cutOffLength) + " " + unit +
                        ") cut off from the main, beyond where they leave the field or meet an "
                        "area left out, not laid: that ground is left undrained");
    }
    if (layout.outsideLength > 0) {
        notes.push_back(Figure(layout.outsideLength) + " " + unit +
                        " of the laid laterals lie outside the field, between the main and the "
                        "field's outline");
    }
    if (layout.otherParts > 0) {
        notes.push_back("the field's feature has " + std::to_string(layout.otherParts) +
                        " more polygon" + (layout.otherParts == 1 ? "" : "s") +
                        " after its first, not laid out");
    }
    return notes;
}

namespace {

// The points of all rings lie one after another, and `sizes` says how many belong to each. Sizes
// of 4 and 3 give points 0 to 3 to the first ring and 4 to 6 to the second. The index runs on from
// ring to ring, so the sizes together must not exceed the points given.
std::vector<std::vector<report::PlanPoint>> RingsOf(const DrainageLayoutPoint* points,
                                                    const size_t* sizes, size_t count) {
    std::vector<std::vector<report::PlanPoint>> rings;
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        std::vector<report::PlanPoint> ring;
        for (size_t k = 0; k < sizes[i]; ++k, ++at) {
            ring.push_back({points[at].x, points[at].y});
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

} // namespace

// LayJob keeps the plan after the layout is given back, so the plan must hold copies and no
// pointers into the layout.
report::PlanModel LayoutPlan(const DrainageLayout& layout, const std::string& title,
                             const std::vector<std::string>& notes, const std::string& unit) {
    report::PlanModel plan;
    plan.title = title;
    plan.notes = notes;
    plan.unit = unit;
    plan.field = RingsOf(layout.fieldPoints, layout.fieldRingSizes, layout.fieldRingCount);
    plan.excluded =
        RingsOf(layout.excludedPoints, layout.excludedRingSizes, layout.excludedRingCount);
    for (std::size_t i = 0; i < layout.runCount; ++i) {
        const DrainageLayoutRun& run = layout.runs[i];
        report::PlanLine line{run.id, run.lateral == 0, {}};
        for (std::size_t k = 0; k < run.pointCount; ++k) {
            line.points.push_back({run.points[k].x, run.points[k].y});
        }
        plan.lines.push_back(std::move(line));
    }
    plan.outlet = {layout.outlet.x, layout.outlet.y};
    // The main's runs from the outlet up, each from the end of the one below.
    double distance = 0;
    for (std::size_t i = 0; i < layout.runCount; ++i) {
        const DrainageLayoutRun& run = layout.runs[i];
        // A main run without elevations is passed over whole: it gives no point, and its length is
        // not added to the distance.
        if (run.lateral != 0 || run.hasElevations == 0) {
            continue;
        }
        // The first run gives its lower end as well, at distance 0; later runs add only their
        // upper end. Runs of 100 and 50 give points at 0, 100 and 150.
        if (plan.profile.empty()) {
            plan.profile.push_back({0, run.downSurface, run.downInvert});
        }
        distance += run.length;
        plan.profile.push_back({distance, run.upSurface, run.upInvert});
    }
    return plan;
}

namespace {

// The plan's title: the field's file and what was laid in it.
std::string PlanTitle(const std::string& field, const DrainageLayout& layout,
                      const std::string& unit) {
    std::size_t laterals = 0;
    double lateralLength = 0;
    double mainLength = 0;
    for (std::size_t i = 0; i < layout.runCount; ++i) {
        if (layout.runs[i].lateral != 0) {
            ++laterals;
            lateralLength += layout.runs[i].length;
        } else {
            mainLength += layout.runs[i].length;
        }
    }
    // Only what follows the last slash is shown: "fields/north.json" becomes "north.json", and a
    // name without a slash is kept whole.
    const std::size_t slash = field.rfind('/');
    return "Layout of " + (slash == std::string::npos ? field : field.substr(slash + 1)) + ": " +
           std::to_string(laterals) + " laterals, " + PlainText(RoundLong(lateralLength)) + " " +
           unit + "; main " + PlainText(RoundLong(mainLength)) + " " + unit;
}

} // namespace

report::PlanModel LaidPlan(const DrainageLayout& layout, const std::string& field,
                           const std::vector<std::string>& notes, const std::string& unit) {
    // The line on coordinates goes into a list of the plan's own, ahead of the layout's notes, so
    // the notes that the job command prints do not contain it.
    std::vector<std::string> planNotes = {"Coordinates: " + std::string(layout.planSystem) +
                                          "; north up (grid north)"};
    planNotes.insert(planNotes.end(), notes.begin(), notes.end());
    return LayoutPlan(layout, PlanTitle(field, layout, unit), planNotes, unit);
}

// Needs a job with both a layout and a soil, as each is read here without a check. `laid` is
// filled only when the layout succeeds.
int LayJob(const job::Job& job, const job::JobSpacing& spacing, const std::string& jobPath,
           LaidJob& laid, std::ostream& errors) {
    const job::JobLayout& layout = *job.layout;
    const auto path = [&](const std::string& file) {
        // Files named in the job are resolved against the job's path, as its runs file is. An
        // empty name stays empty, so that it can become a null below.
        return file.empty() ? std::string() : job::RunsPath(jobPath, file);
    };
    // These strings have to live until WithLayout returns, since the request holds only pointers
    // into them.
    const std::string field = path(layout.field);
    const std::string main = path(layout.main);
    const std::string dem = path(layout.dem);
    const std::string exclude = path(layout.exclude);
    DrainageLayoutRequest request{};
    request.version = DRAINAGE_LAYOUT_VERSION;
    request.field = field.c_str();
    request.layer = layout.layer.empty() ? nullptr : layout.layer.c_str();
    request.main = main.empty() ? nullptr : main.c_str();
    request.edge = layout.mainEdge.empty() ? DRAINAGE_EDGE_NONE : LayoutEdges().at(layout.mainEdge);
    request.outlet =
        layout.outlet.empty() ? DRAINAGE_OUTLET_DEFAULT : LayoutOutlets().at(layout.outlet);
    request.metric = job.units == UnitSystem::Si ? 1 : 0;
    request.spacing = spacing.spacing;
    request.setback = layout.setback;
    // An absent number goes as a flag of 0 beside a value of 0, which tells it from a slope of 0
    // that the job does give. The other has-fields below work alike.
    request.hasSlope = layout.slope ? 1 : 0;
    request.slope = layout.slope.value_or(0);
    request.hasMainSlope = layout.mainSlope ? 1 : 0;
    request.mainSlope = layout.mainSlope.value_or(0);
    request.dem = dem.empty() ? nullptr : dem.c_str();
    request.demUnit =
        layout.demUnit.empty() ? DRAINAGE_UNIT_NONE : LayoutUnits().at(layout.demUnit);
    // The argument of value_or is worked even when the layout has a depth of its own, so the soil
    // must be present in either case.
    request.drainDepth = layout.drainDepth.value_or(job.soil->drainDepth);
    request.minGrade = layout.minGrade;
    request.sides = layout.sides.empty() ? DRAINAGE_SIDES_FIELD : LayoutSides().at(layout.sides);
    request.exclude = exclude.empty() ? nullptr : exclude.c_str();
    request.hasMinCover = layout.minCover ? 1 : 0;
    request.minCover = layout.minCover.value_or(0);
    request.hasMaxDepth = layout.maxDepth ? 1 : 0;
    request.maxDepth = layout.maxDepth.value_or(0);
    request.hasOutletInvert = layout.outletInvert ? 1 : 0;
    request.outletInvert = layout.outletInvert.value_or(0);
    // Taken from the request's own flag, so that the unit in the notes and the title agrees with
    // the one asked of the library.
    const std::string unit = request.metric != 0 ? "m" : "ft";
    return WithLayout(
        request,
        [&](const DrainageLayout& done) {
            // Everything is taken within the callback, because the layout is gone once it returns.
            // The notes come first, since the plan includes them.
            laid.notes = LayoutNotes(done, unit);
            laid.runs = LayoutRunsCsv(done);
            laid.plan = LaidPlan(done, layout.field, laid.notes, unit);
            return static_cast<int>(Done);
        },
        errors);
}

} // namespace drainage::cli
