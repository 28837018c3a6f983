#include "work/MaterialName.hpp"

#include "core/DesignFacts.hpp"
#include "tables/NameMatch.hpp"

#include <string>

namespace drainage::cli {

std::optional<Material> MaterialFromName(std::string_view name) {
    // As most files write them, found before any blank or case is looked at.
    for (std::size_t i = 0; i < MaterialNames.size(); ++i) {
        if (name == MaterialNames[i]) {
            return NamedMaterials[i];
        }
    }
    for (std::size_t i = 0; i < MaterialNames.size(); ++i) {
        if (MatchesName(name, MaterialNames[i])) {
            return NamedMaterials[i];
        }
    }
    // The window's own captions, as a sheet copied from it names them.
    for (Material material : NamedMaterials) {
        std::string caption(MaterialCaption(material));
        for (char& c : caption) {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        if (MatchesName(name, caption)) {
            return material;
        }
    }
    return std::nullopt;
}

std::string_view MaterialName(Material material) {
    return MaterialNames[static_cast<std::size_t>(material)];
}

} // namespace drainage::cli
