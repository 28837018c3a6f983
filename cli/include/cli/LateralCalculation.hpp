#pragma once

#include "cli/LateralAnswer.hpp"
#include "cli/LateralInputs.hpp"

namespace drainage::cli {

// Works out one lateral as the window's Calculate does once its boxes hold these
// texts: the n box as the material writes it (plastic by the diameter), the
// sediment box as leaving it holds it (0 to 90, rounded), then the two lengths.
// With details, also the quantities a designer checks beside the length, from
// the same calculation steps at the widths they are held in.
LateralAnswer CalculateLateral(const LateralInputs& inputs, bool withDetails);

} // namespace drainage::cli
