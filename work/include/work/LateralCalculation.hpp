#pragma once

#include "core/LateralCalculation.hpp"
#include "work/LateralAnswer.hpp"

namespace drainage::cli {

// One lateral from texts as they are typed on the command line or in a CSV row,
// worked out by the core as the window's Calculate works it out once its boxes
// hold them (`typed.n` read only for Material::Other). With details, also the
// quantities a designer checks beside the length, from the same calculation
// steps at the widths they are held in. In metric units the texts are metric
// (CalculateLateral with UnitSystem::Si) and so is every figure.
LateralAnswer AnswerLateral(const LateralTexts& typed, Material material, bool withDetails,
                            UnitSystem units = UnitSystem::Us);
// The same from the typed texts as they read, for a caller that has read them.
LateralAnswer AnswerLateral(const LateralValues& typed, Material material, bool withDetails,
                            UnitSystem units = UnitSystem::Us);

} // namespace drainage::cli
