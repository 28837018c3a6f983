#pragma once

#include "cli/DrainSpacingArguments.hpp"
#include "cli/OutputBuffer.hpp"
#include "core/DrainSpacing.hpp"
#include "core/LateralCalculation.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace drainage::cli {

// Adds --drain-spacing and its soil and drain options to the parser.
void AddDrainSpacingOptions(CLI::App& app, DrainSpacingArguments& arguments);

// For a CSV batch of drain spacings: the method and d method of the whole
// batch, raising UsageError for options the batch does not take; and for each
// of the soil's columns the option given beside --csv that stands for it.
DrainedSoil SpacingBatchMethod(const DrainSpacingArguments& arguments, const CLI::App& app);
std::vector<std::optional<std::string>> SpacingBatchDefaults(const DrainSpacingArguments& arguments,
                                                             const CLI::App& app);

// Raises UsageError for a soil or drain option given without --drain-spacing.
void RefuseDrainSpacingOptions(const CLI::App& app);

// Whether the option is one of the soil and drain options only --drain-spacing reads.
bool IsSoilOption(std::string_view option);

// What --drain-spacing prints and how it is asked.
struct DrainSpacingRequest {
    // The lateral's texts as for one lateral; its dc is the drainage
    // coefficient and its spacing the planned one where those were given.
    LateralTexts lateral;
    Material material = StartMaterial;
    bool csv = false;
    bool details = false;
    // In metric units: K in m/day, depths in m, the rate in mm/day, the radius
    // in mm, the spacing in m rounded down to a whole half metre.
    UnitSystem units = UnitSystem::Us;
};

// The spacing of the laterals from the soil, or with --spacing the drainage rate
// a planned spacing achieves, carried on to the lateral's lengths when any of
// the pipe's inputs is given. Gives the exit status; raises UsageError for a
// command line that does not go together.
int RunDrainSpacing(const DrainSpacingArguments& arguments, const CLI::App& app,
                    const DrainSpacingRequest& request, OutputBuffer& out, std::ostream& errors);

} // namespace drainage::cli
