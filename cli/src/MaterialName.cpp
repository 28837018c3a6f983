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

std::string_view MaterialCaption(Material material) {
    switch (material) {
    case Material::CorrugatedPlastic:
        return "Corrugated plastic tubing";
    case Material::ClayConcreteTile:
        return "Clay and concrete tile";
    case Material::SmoothWall:
        return "Smooth Wall";
    case Material::Other:
        break;
    }
    return "Other";
}

} // namespace drainage::cli
