#pragma once

#include "cli/DrainSpacingArguments.hpp"
#include "cli/options/LateralInputs.hpp"
#include "core/DrainSpacing.hpp"
#include "core/LateralCalculation.hpp"
#include "job/JobSpacing.hpp"
#include "tables/OutputBuffer.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace drainage::cli {

// Adds the soil and drain options to the parser.
void AddDrainSpacingOptions(CLI::App& app, DrainSpacingArguments& arguments);

// For a CSV batch of drain spacings: the method and d method of the whole
// batch, raising UsageError for options the batch does not take; and for each
// of the soil's columns the option given beside --csv that stands for it.
DrainedSoil SpacingBatchMethod(const DrainSpacingArguments& arguments);
std::vector<std::optional<std::string>> SpacingBatchDefaults(const DrainSpacingArguments& arguments,
                                                             OptionReading reading);

// What --drain-spacing prints and how it is asked.
struct DrainSpacingRequest {
    // The lateral's texts as for one lateral; its dc is the drainage
    // coefficient and its spacing the planned one where those were given.
    LateralTexts lateral;
    // Which of the lateral's inputs were given.
    LateralInputs given;
    Material material = StartMaterial;
    bool csv = false;
    bool details = false;
    // How the soil's options are written.
    OptionReading reading;
    // In metric units: K in m/day, depths in m, the rate in mm/day, the radius
    // in mm, the spacing in m rounded down to a whole half metre.
    UnitSystem units = UnitSystem::Us;
};

// The spacing of the laterals from the soil, or with --spacing the drainage rate
// a planned spacing achieves, carried on to the lateral's lengths when any of
// the pipe's inputs is given. Gives the exit status; raises UsageError for a
// command line that does not go together. With `solved`, also the spacing
// worked out there (none for a planned spacing), for its sheet.
int RunDrainSpacing(const DrainSpacingArguments& arguments, const DrainSpacingRequest& request,
                    OutputBuffer& out, std::ostream& errors,
                    std::optional<job::JobSpacing>* solved = nullptr);

} // namespace drainage::cli
