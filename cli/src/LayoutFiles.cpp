#include "cli/LayoutFiles.hpp"

#include "cli/CommandName.hpp"
#include "cli/ExitStatus.hpp"
#include "cli/ModuleEntry.hpp"
#include "core/NumericText.hpp"
#include "report/PictureEntry.h"
#include "report/PlanEntry.h"

#include <array>

namespace drainage::cli {

namespace {

std::string Figure(double value) {
    return PlainText(value);
}

} // namespace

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
    const auto free = layOut == nullptr
                          ? nullptr
                          : reinterpret_cast<DrainageFreeLayout>(ModuleEntry(
                                DRAINAGE_LAYOUT_LIBRARY, DRAINAGE_LAYOUT_FREE_ENTRY, failure));
    if (layOut == nullptr || free == nullptr) {
        if (failure.empty()) {
            failure = "the layout library (" DRAINAGE_LAYOUT_LIBRARY ") is not installed, so " +
                      std::string(CommandName) + " lays out no fields";
        }
        errors << CommandName << ": " << failure << '\n';
        return CannotRead;
    }
    std::array<char, 1024> message{};
    DrainageLayout* layout = nullptr;
    const int status = layOut(&request, &layout, message.data(), message.size());
    if (status != 0 || layout == nullptr) {
        errors << CommandName << ": " << message.data() << '\n';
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
        const DrainageLayoutRun& run = layout.runs[i];
        // Ids and statuses are the library's own: no commas or quotes in them.
        text += std::string(run.id) + ',' + run.to + ',' + Figure(run.length) + ',' +
                (run.lateral != 0 ? Figure(run.spacing) : std::string()) + ',' +
                (run.hasSlope != 0 ? Figure(run.slope) : std::string()) + ',' + run.status + ',' +
                Figure(run.downX) + ',' + Figure(run.downY) + ',' + Figure(run.upX) + ',' +
                Figure(run.upY);
        if (elevations) {
            text += ',' + Figure(run.downSurface) + ',' + Figure(run.downInvert) + ',' +
                    Figure(run.upSurface) + ',' + Figure(run.upInvert);
        }
        text += '\n';
    }
    return text;
}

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

int WriteLayoutPlan(const DrainageLayout& layout, const std::string& title,
                    const std::vector<std::string>& notes, const std::string& unit,
                    const std::string& file, std::ostream& errors) {
    std::string failure;
    const auto write = reinterpret_cast<DrainageWritePlan>(
        ModuleEntry(DRAINAGE_PICTURE_LIBRARY, DRAINAGE_PLAN_ENTRY, failure));
    if (write == nullptr) {
        if (failure.empty()) {
            failure = "the report library (" DRAINAGE_PICTURE_LIBRARY ") is not installed, so " +
                      std::string(CommandName) + " makes no pictures";
        }
        errors << CommandName << ": " << failure << '\n';
        return CannotRead;
    }
    // The layout's points and the plan's share one shape: two doubles.
    static_assert(sizeof(DrainageLayoutPoint) == sizeof(DrainagePlanPoint));
    const auto points = [](const DrainageLayoutPoint* p) {
        return reinterpret_cast<const DrainagePlanPoint*>(p);
    };
    std::vector<DrainagePlanLine> lines;
    for (std::size_t i = 0; i < layout.runCount; ++i) {
        const DrainageLayoutRun& run = layout.runs[i];
        lines.push_back({run.id, run.lateral != 0 ? 0 : 1, points(run.points), run.pointCount});
    }
    std::vector<const char*> noteTexts;
    for (const std::string& note : notes) {
        noteTexts.push_back(note.c_str());
    }
    DrainagePlanRequest request{};
    request.version = DRAINAGE_PLAN_VERSION;
    request.file = file.c_str();
    request.title = title.c_str();
    request.unit = unit.c_str();
    request.fieldPoints = points(layout.fieldPoints);
    request.fieldRingSizes = layout.fieldRingSizes;
    request.fieldRingCount = layout.fieldRingCount;
    request.excludedPoints = points(layout.excludedPoints);
    request.excludedRingSizes = layout.excludedRingSizes;
    request.excludedRingCount = layout.excludedRingCount;
    request.lines = lines.data();
    request.lineCount = lines.size();
    request.outlet = {layout.outlet.x, layout.outlet.y};
    request.notes = noteTexts.data();
    request.noteCount = noteTexts.size();
    std::array<char, 1024> message{};
    if (write(&request, message.data(), message.size()) != 0) {
        errors << CommandName << ": " << message.data() << '\n';
        return CannotRead;
    }
    return Done;
}

} // namespace drainage::cli
