#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace drainage::cli {

// What the command line asks for: one answer at a time, each reading its own
// options.
enum class Mode {
    OneLateral,
    Batch,
    Table,
    Size,
    MinSlope,
    Check,
    Network,
    DrainSpacing,
    DrainSpacingBatch,
};

// The mode the options given ask for, in the order the program tries them.
Mode ModeOf(const CLI::App& app);

// The first option given that the mode does not read, as a usage message
// naming it and the mode's own option; nothing when each is read. An option
// the mode has no use for is refused rather than passed over, so that no
// option given is quietly left without effect.
std::optional<std::string> UnreadOptionError(const CLI::App& app, Mode mode);

} // namespace drainage::cli
