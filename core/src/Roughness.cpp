#include "hydraulics/Roughness.hpp"

#include "platform/NumericText.hpp"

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

} // namespace drainage
