#pragma once

#include "core/MaterialNames.hpp"
#include "core/Roughness.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace drainage::cli {

// The names a material goes by on the command line and in CSV files, in the
// order of the window's options.
using drainage::MaterialNames;

// The material a name or the window's caption of it stands for ("clay", "Clay
// and concrete tile"), whatever its letter case and surrounding blanks; nothing
// for any other text.
std::optional<Material> MaterialFromName(std::string_view name);

// The name of a material: "plastic" and so on.
std::string_view MaterialName(Material material);

} // namespace drainage::cli
