#pragma once

#include "core/DrainageNetwork.hpp"
#include "core/PipeSizing.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Sizing a whole drainage system run by run: each run carries the water of its
// own area and of every run upstream of it, and is sized (no diameter given)
// or checked (a diameter given) for that water.
namespace drainage {

// One pipe run as its row gives it.
struct PipeRun {
    // Why the run cannot be worked out, as its row alone shows (an empty
    // length, an unknown material); empty when nothing is wrong with it.
    std::string invalid{};
    double length = 0;              // feet
    std::optional<float> spacing{}; // feet: a lateral, draining length x spacing
    double area = 0;                // acres it drains itself, when not a lateral
    LaidPipe pipe;
    std::optional<double> diameter{}; // inches: checked; none: sized
    // The diameters (inches, smallest first) this run is sized from; empty for
    // the system's own list. Viewed, not held.
    std::span<const double> diameters{};
};

struct RunResult {
    enum class State {
        WorkedOut,            // sized or checked: see answer.verdict
        Invalid,              // the run's own inputs cannot be worked out: see failure
        UpstreamNotWorkedOut, // some run above it could not be, so its water is unknown
    };
    State state = State::WorkedOut;
    std::string failure;
    double drainedAcres = 0;
    // Whether drainedAcres comes in part from a lateral's spacing, which is
    // held in a 32-bit float: it then holds a float's 7 significant digits,
    // not the 15 of a double.
    bool drainedThroughFloat = false;
    SizingAnswer answer;
};

// The acres a run drains itself: its area, or a lateral's length x spacing.
// Raises CalculationFailure for a length or area below 0 and a spacing not
// above it, or any of them infinite, naming it: "spacing must be above 0".
double OwnAcres(const PipeRun& run);

// Raises CalculationFailure, naming it, for a given diameter (or one of the
// run's own list) not above 0, or the n of an Other material not above 0.
void CheckRunPipe(const PipeRun& run);

// Sizes or checks one run that drains `acres` in all, as SizeNetwork does;
// `hasUpstream` whether any run empties into it. Raises CalculationFailure
// where it cannot be worked out.
SizingAnswer SizeRun(const PipeRun& run, bool hasUpstream, double acres, float DC,
                     std::span<const double> diameters, std::optional<double> minVelocity);

// Works out every run of the network, upstream first. A lateral with nothing
// upstream carries the design flow of a lateral, every other run that of a
// main draining its acres, at the drainage coefficient DC (inch/day). Runs
// that are sized take the smallest of their own diameters, or else of
// `diameters`, that carries their water.
std::vector<RunResult> SizeNetwork(const DrainageNetwork& network, std::span<const PipeRun> runs,
                                   float DC, std::span<const double> diameters,
                                   std::optional<double> minVelocity = {});

// The total length of one material and diameter over the runs worked out.
struct BillLine {
    Material material;
    double diameter = 0; // inches
    double length = 0;   // feet
    int runs = 0;
};

// The bill of materials of the runs that were worked out and have a pipe (a
// run that no listed diameter carries has none), by material in the order of
// the window's options, then by diameter.
std::vector<BillLine> BillOfMaterials(std::span<const PipeRun> runs,
                                      std::span<const RunResult> results);

// The same gathered one run at a time, in any order, to the same figures.
class BillGathering {
public:
    // A run worked out, with the pipe the answer gives it (none where no
    // listed diameter carries it: then it is left out).
    void Add(const PipeRun& run, const SizingAnswer& answer);
    std::vector<BillLine> Lines();

private:
    // Each line's lengths, those equal one after another held once with their count.
    std::map<std::pair<Material, double>, std::vector<std::pair<double, std::size_t>>> lengths_;
};

} // namespace drainage
