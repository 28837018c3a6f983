#pragma once

#include "layout/PlanPoint.hpp"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace drainage::layout {

enum class MainEdge { Drawn, South, North, East, West };
enum class OutletEnd { Default, West, East, South, North };
enum class LateralSides { Field, Left, Right, Both };
enum class VerticalUnit { Unknown, Metre, Foot };

// What a layout is asked: lengths in metres when `metric`, in feet otherwise,
// grades in percent.
struct LayoutOptions {
    std::string field;
    std::string layer; // empty: the first layer
    std::string main;  // a drawn main's file; empty for an edge
    std::string mainLayer;
    MainEdge edge = MainEdge::Drawn;
    OutletEnd outlet = OutletEnd::Default;
    LateralSides sides = LateralSides::Field;
    bool metric = false;
    double spacing = 0;
    double setback = 0;
    std::optional<double> slope;
    std::optional<double> mainSlope; // the laterals' slope when not given
    std::string dem;                 // empty: the slopes above
    VerticalUnit demUnit = VerticalUnit::Unknown;
    double drainDepth = 0;
    double minGrade = 0;
    // With any of these (and a model), each run is laid at one grade from its
    // downstream invert rather than at the drain depth at both ends.
    std::optional<double> minCover;
    std::optional<double> maxDepth;
    std::optional<double> outletInvert;
    std::string exclude; // polygons left undrained
    std::string lines;   // the laid lines' GIS file
};

struct RunElevations {
    double downSurface = 0;
    double downInvert = 0;
    double upSurface = 0;
    double upInvert = 0;
};

// A run as the network reads it. `down` and `up` are its ends in the field's
// own coordinate system; `points` its line in the plan's, from downstream.
struct LaidRun {
    std::string id;
    std::string to;
    bool lateral = false;
    double length = 0;
    double spacing = 0;
    std::optional<double> slope; // none where the run has no grade toward the outlet
    std::string status;
    PlanPoint down;
    PlanPoint up;
    std::optional<RunElevations> elevations;
    std::vector<PlanPoint> points;
};

using Ring = std::vector<PlanPoint>;

struct Layout {
    std::vector<LaidRun> runs;
    std::vector<Ring> field; // the outline first, then any holes
    std::vector<Ring> excluded;
    PlanPoint outlet;
    std::size_t cutOffPieces = 0;
    double cutOffLength = 0;
    double outsideLength = 0;
    std::size_t otherParts = 0;
    std::string planSystem;
};

// A layout that cannot be made: `status` 1 for a file that cannot be read or
// written, 2 for an input that is not what a layout needs.
class LayoutError : public std::runtime_error {
public:
    LayoutError(int status, const std::string& message)
        : std::runtime_error(message), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

// Lays laterals and a main across the field and gives their runs, writing
// the lines' file when asked. Raises LayoutError.
Layout LayOut(const LayoutOptions& options);

} // namespace drainage::layout
