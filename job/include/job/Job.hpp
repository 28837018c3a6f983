#pragma once

#include "core/DrainSpacing.hpp"
#include "core/MetricUnits.hpp"
#include "core/Roughness.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A whole drainage design as its job file holds it: who it is for and who
// signs it, the soil the laterals' spacing comes from, the design's figures,
// the runs of its network and, optionally, what the materials cost. Figures
// are held in the job's own units (US: inch/day, inch/hour, foot, inch, acre,
// ft/s; SI: mm/day, m/day, m, mm, ha, m/s), as written, and converted only
// where the calculation reads them.
namespace drainage::job {

// The sheet's title block.
struct JobTitle {
    std::string project;
    std::string field;
    std::string owner;
    std::string designer;
    std::string checker;
    std::string revision;     // its mark, e.g. "B"
    std::string revisionDate; // as written, e.g. "2027-01-03"
    std::string revisionNote; // what changed
};

// The soil and the drains, from which the laterals' spacing is worked out.
struct JobSoil {
    double k = 0;                   // above the drains (the ellipse's one K): inch/hour, m/day
    std::optional<double> kBelow{}; // below the drains; none: k
    double drainDepth = 0;          // below the surface: foot, m
    double waterTable = 0;          // the midway water table below the surface: foot, m
    std::optional<double> barrierDepth{}; // the restrictive layer: foot, m; none: deep
    std::optional<double> drainRadius{};  // effective radius: inch, mm (Hooghoudt only)
    SpacingMethod method = SpacingMethod::Hooghoudt;
    DepthMethod equivalentDepth = DepthMethod::Moody;
};

// How a branch joins the run it empties into.
enum class Junction { Tee, Wye };

// The design's figures, standing for the columns a runs file lacks.
struct JobDesign {
    std::optional<double> dc{}; // inch/day, mm/day: needed by the spacing and the network
    Material material = Material::CorrugatedPlastic;
    std::optional<double> n{};           // Manning's n, read only for Material::Other
    double sediment = 0;                 // percent of the inside diameter
    std::optional<double> minVelocity{}; // ft/s, m/s; none: no minimum
    std::vector<double> diameters{};     // inch, mm, smallest first; empty: the standard list
    Junction junction = Junction::Tee;
};

// The price a foot (or metre) of one material in one diameter (inch, mm).
struct PipePrice {
    Material material = Material::CorrugatedPlastic;
    double diameter = 0;
    double price = 0;
};

// The fittings a contractor orders besides the pipe.
enum class FittingKind { Tee, Wye, EndCap, Reducer, Outlet };

struct JobPrices {
    std::string currency{"$"};
    std::vector<PipePrice> pipe{};
    std::map<FittingKind, double> fittings{}; // a price each
};

// The field the runs are laid out across, standing in for a runs file: its
// GIS files (relative to the job file's folder) and how the laterals and main
// are laid and graded; the laterals at the spacing worked out from [soil].
// Lengths in the job's units, grades in percent.
struct JobLayout {
    std::string field;
    std::string layer;    // empty: the first
    std::string main;     // a drawn main's file; empty with an edge
    std::string mainEdge; // "south", "north", "east", "west"; empty with a main
    std::string outlet;   // the end of an edge's main; empty: the edge's default
    std::optional<double> slope{};
    std::optional<double> mainSlope{};
    std::string dem;     // empty: the slopes
    std::string demUnit; // "m", "ft"; empty: the model's own
    std::optional<double> drainDepth{}; // none: [soil]'s
    double setback = 0;
    double minGrade = 0;
    std::string sides;   // "field", "left", "right", "both"; empty: the field's side
    std::string exclude; // polygons left undrained; empty: none
    // With a model, each run laid at one grade from its downstream invert:
    // the least cover, the greatest depth and the outlet's invert elevation.
    std::optional<double> minCover{};
    std::optional<double> maxDepth{};
    std::optional<double> outletInvert{};
};

struct Job {
    JobTitle title{};
    UnitSystem units = UnitSystem::Us;
    std::optional<JobSoil> soil{};
    JobDesign design{};
    // The runs file as written, relative to the job file's folder.
    std::optional<std::string> runs{};
    // Or the field the runs are laid out across.
    std::optional<JobLayout> layout{};
    std::optional<JobPrices> prices{};

    // The job file's name as messages show it ("north80.toml"), and the line
    // of each key read from it ("soil.barrier_depth", "design.dc"), so that a
    // figure the calculation refuses is named where it was written. Empty for
    // a job made in a program rather than read.
    std::string fileName{};
    std::map<std::string, std::size_t> keyLines{};
};

// The names of the fittings as the job file and the bill write them.
std::string_view FittingKey(FittingKind kind); // "tee", "wye", "end_cap", "reducer", "outlet"
std::string_view
FittingCaption(FittingKind kind); // "Tee", "Wye", "End cap", "Reducer", "Outlet pipe"

} // namespace drainage::job
