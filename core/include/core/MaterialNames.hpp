#pragma once

#include "core/Roughness.hpp"

#include <array>
#include <string_view>

namespace drainage {

// The names a material goes by in files and on the command line, in the order
// of the window's options.
inline constexpr std::array<std::string_view, 4> MaterialNames = {"plastic", "clay", "smooth",
                                                                  "other"};
inline constexpr std::array<Material, 4> NamedMaterials = {
    Material::CorrugatedPlastic, Material::ClayConcreteTile, Material::SmoothWall, Material::Other};

} // namespace drainage
