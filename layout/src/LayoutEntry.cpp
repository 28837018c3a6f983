/*
 * Offers the layout through a C interface. A request is turned into LayoutOptions, LayOut does the
 * work, and Hand exposes the result as plain arrays and pointers. Those pointers lead into a
 * HeldLayout, which derives from the answer the caller sees, so the answer and its storage live
 * and die together. The caller gets either an answer and status 0, or another status with a
 * message, and gives the answer back through drainage_free_layout.
 */
#include "layout/LayoutEntry.h"

#include "layout/FieldLayout.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace drainage::layout;

// The answer handed out, and the arrays its pointers point into.
struct HeldLayout : DrainageLayout {
    // Value-initialising the base sets its pointers and counts to zero before Hand fills them in.
    HeldLayout() : DrainageLayout{} {}
    Layout layout;
    std::vector<DrainageLayoutRun> runArray;
    std::vector<DrainageLayoutPoint> fieldPointArray;
    std::vector<size_t> fieldRingSizeArray;
    std::vector<DrainageLayoutPoint> excludedPointArray;
    std::vector<size_t> excludedRingSizeArray;
};

// In UTF-8 the bytes after a character's first have 10 as their top two bits, which the mask
// singles out.
bool Continues(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A message longer than the caller's buffer is cut before the UTF-8 character
// the cut would fall inside (the file names in it may be in any script), so
// that the caller never shows half a character. Bytes that are not UTF-8 (more
// than three continuation bytes in a row) are cut where they fall.
void Say(const std::string& text, char* message, size_t messageSize) {
    if (message == nullptr || messageSize == 0) {
        return;
    }
    // One byte is kept back for the terminator.
    size_t length = std::min(text.size(), messageSize - 1);
    if (length < text.size()) {
        size_t start = length;
        // Steps back to the first byte of the character at the cut. With "ab" followed by a
        // two-byte character and a buffer of 4, the length is 3 and falls on the second byte; one
        // step back finds the first, and the message is cut to "ab".
        while (start > 0 && length - start < 3 && Continues(text[start])) {
            --start;
        }
        if (!Continues(text[start])) {
            length = start;
        }
    }
    std::memcpy(message, text.data(), length);
    message[length] = '\0';
}

std::string Text(const char* text) {
    return text != nullptr ? text : "";
}

LayoutOptions OptionsOf(const DrainageLayoutRequest& request) {
    LayoutOptions options;
    options.field = Text(request.field);
    options.layer = Text(request.layer);
    options.main = Text(request.main);
    options.mainLayer = Text(request.mainLayer);
    // A number out of range is drawn to the nearest end, 9 to 4, so the cast stays within the
    // range accepted here. The casts rely on the enumerators keeping the same numbers as the
    // interface.
    options.edge = static_cast<MainEdge>(std::clamp(request.edge, 0, 4));
    options.outlet = static_cast<OutletEnd>(std::clamp(request.outlet, 0, 4));
    options.sides = static_cast<LateralSides>(std::clamp(request.sides, 0, 3));
    options.metric = request.metric != 0;
    options.spacing = request.spacing;
    options.setback = request.setback;
    // The separate flag tells a value that was not given from a 0 that was, which CheckOptions
    // then refuses.
    if (request.hasSlope != 0) {
        options.slope = request.slope;
    }
    if (request.hasMainSlope != 0) {
        options.mainSlope = request.mainSlope;
    }
    options.dem = Text(request.dem);
    options.demUnit = request.demUnit == DRAINAGE_UNIT_METRE  ? VerticalUnit::Metre
                      : request.demUnit == DRAINAGE_UNIT_FOOT ? VerticalUnit::Foot
                                                              : VerticalUnit::Unknown;
    options.drainDepth = request.drainDepth;
    options.minGrade = request.minGrade;
    if (request.hasMinCover != 0) {
        options.minCover = request.minCover;
    }
    if (request.hasMaxDepth != 0) {
        options.maxDepth = request.maxDepth;
    }
    if (request.hasOutletInvert != 0) {
        options.outletInvert = request.outletInvert;
    }
    options.exclude = Text(request.exclude);
    options.lines = Text(request.lines);
    return options;
}

// Joins the rings into one run of points, with the sizes to tell them apart: rings of 5 and 4
// points give 9 points and the sizes 5, 4.
void Flatten(const std::vector<Ring>& rings, std::vector<DrainageLayoutPoint>& points,
             std::vector<size_t>& sizes) {
    for (const Ring& ring : rings) {
        for (const PlanPoint& point : ring) {
            points.push_back({point.x, point.y});
        }
        sizes.push_back(ring.size());
    }
}

// The strings and points are not copied: the answer points into held.layout, so that must be in
// its final place beforehand and stay unchanged afterwards. Meant to run once per holder, since
// the arrays are appended to.
void Hand(HeldLayout& held) {
    const Layout& layout = held.layout;
    for (const LaidRun& run : layout.runs) {
        DrainageLayoutRun out{};
        out.id = run.id.c_str();
        out.to = run.to.c_str();
        out.lateral = run.lateral ? 1 : 0;
        out.length = run.length;
        out.spacing = run.spacing;
        out.hasSlope = run.slope ? 1 : 0;
        // A missing slope reads as 0, so the caller has to look at hasSlope first.
        out.slope = run.slope.value_or(0);
        out.status = run.status.c_str();
        out.downX = run.down.x;
        out.downY = run.down.y;
        out.upX = run.up.x;
        out.upY = run.up.y;
        if (run.elevations) {
            out.hasElevations = 1;
            out.downSurface = run.elevations->downSurface;
            out.downInvert = run.elevations->downInvert;
            out.upSurface = run.elevations->upSurface;
            out.upInvert = run.elevations->upInvert;
        }
        // The plan's points share the layout of DrainageLayoutPoint.
        static_assert(sizeof(PlanPoint) == sizeof(DrainageLayoutPoint));
        out.points = reinterpret_cast<const DrainageLayoutPoint*>(run.points.data());
        out.pointCount = run.points.size();
        held.runArray.push_back(out);
    }
    Flatten(layout.field, held.fieldPointArray, held.fieldRingSizeArray);
    Flatten(layout.excluded, held.excludedPointArray, held.excludedRingSizeArray);
    DrainageLayout& answer = held;
    // The array addresses are taken only after the last element is added, as growth may move a
    // vector's storage.
    answer.runs = held.runArray.data();
    answer.runCount = held.runArray.size();
    answer.fieldPoints = held.fieldPointArray.data();
    answer.fieldRingSizes = held.fieldRingSizeArray.data();
    answer.fieldRingCount = held.fieldRingSizeArray.size();
    answer.excludedPoints = held.excludedPointArray.data();
    answer.excludedRingSizes = held.excludedRingSizeArray.data();
    answer.excludedRingCount = held.excludedRingSizeArray.size();
    answer.outlet = {layout.outlet.x, layout.outlet.y};
    answer.cutOffPieces = layout.cutOffPieces;
    answer.cutOffLength = layout.cutOffLength;
    answer.outsideLength = layout.outsideLength;
    answer.otherParts = layout.otherParts;
    answer.planSystem = layout.planSystem.c_str();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
drainage_lay_out(const DrainageLayoutRequest* request, DrainageLayout** layout, char* message,
                 size_t messageSize) {
    // The version is compared before any other field is read, because another version may arrange
    // them differently. On this path *layout is left as it was.
    if (request == nullptr || layout == nullptr || request->version != DRAINAGE_LAYOUT_VERSION) {
        Say("the layout library does not take this program's request (another version)", message,
            messageSize);
        return 1;
    }
    *layout = nullptr;
    try {
        // Owned by the smart pointer until release, so a throw from LayOut or Hand frees the
        // holder.
        auto held = std::make_unique<HeldLayout>();
        held->layout = LayOut(OptionsOf(*request));
        Hand(*held);
        // The free function gets the holder back from its answer.
        *layout = held.release();
        return 0;
    } catch (const LayoutError& error) {
        Say(error.what(), message, messageSize);
        return error.Status();
    } catch (const std::bad_alloc&) {
        Say("out of memory", message, messageSize);
        return 1;
    } catch (const std::exception& error) {
        Say(error.what(), message, messageSize);
        return 1;
    }
}

extern "C" __attribute__((visibility("default"))) void
drainage_free_layout(DrainageLayout* layout) {
    // The cast back is needed for the vectors and strings to be destroyed with the answer, so only
    // a pointer from drainage_lay_out may be given. Null does nothing. Every pointer read from the
    // answer ends here too.
    delete static_cast<HeldLayout*>(layout);
}
