#include "cli/MaterialName.hpp"

#include "cli/NameMatch.hpp"

namespace drainage::cli {

namespace {

constexpr std::array<Material, 4> NamedMaterials = {
    Material::CorrugatedPlastic, Material::ClayConcreteTile, Material::SmoothWall, Material::Other};

} // namespace

std::optional<Material> MaterialFromName(std::string_view name) {
    for (std::size_t i = 0; i < MaterialNames.size(); ++i) {
        if (MatchesName(name, MaterialNames[i])) {
            return NamedMaterials[i];
        }
    }
    return std::nullopt;
}

std::string_view MaterialName(Material material) {
    return MaterialNames[static_cast<std::size_t>(material)];
}

} // namespace drainage::cli
