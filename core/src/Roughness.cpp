#include "core/Roughness.hpp"

#include "core/NumericText.hpp"

namespace drainage {

float Roughness(const float& a) {
    if (a > 12.0f) {
        return 0.02f;
    }
    if (a > 8.0f) {
        return 0.017f;
    }
    return 0.015f;
}

std::string RoughnessText(std::string_view diameterText) {
    const float a = static_cast<float>(TextToNumber(diameterText));
    return PlainText(Roughness(a));
}

std::string RoughnessText(Material material, std::string_view diameterText,
                          std::string_view otherAnswer) {
    switch (material) {
    case Material::CorrugatedPlastic:
        return RoughnessText(diameterText);
    case Material::ClayConcreteTile:
        return PlainText(0.013);
    case Material::SmoothWall:
        return PlainText(0.011);
    case Material::Other:
        break;
    }
    return std::string(otherAnswer.empty() ? OtherRoughnessDefault : otherAnswer);
}

} // namespace drainage
