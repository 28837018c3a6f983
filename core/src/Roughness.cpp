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

namespace {

// Each n is one of a few constants, so each text is written once, by the same
// rule as ever, and not again for every lateral.
const std::string& PlasticRoughnessText(float n) {
    static const std::string texts[] = {PlainText(0.02f), PlainText(0.017f), PlainText(0.015f)};
    return n == 0.02f ? texts[0] : n == 0.017f ? texts[1] : texts[2];
}

} // namespace

// The number each of those texts reads as, read once.
double PlasticRoughnessValue(float n) {
    static const double values[] = {TextToNumber(PlasticRoughnessText(0.02f)),
                                    TextToNumber(PlasticRoughnessText(0.017f)),
                                    TextToNumber(PlasticRoughnessText(0.015f))};
    return n == 0.02f ? values[0] : n == 0.017f ? values[1] : values[2];
}

std::string RoughnessText(std::string_view diameterText) {
    const float a = static_cast<float>(TextToNumber(diameterText));
    return PlasticRoughnessText(Roughness(a));
}

std::string RoughnessText(Material material, std::string_view diameterText,
                          std::string_view otherAnswer) {
    switch (material) {
    case Material::CorrugatedPlastic:
        return RoughnessText(diameterText);
    case Material::ClayConcreteTile: {
        static const std::string clay = PlainText(0.013);
        return clay;
    }
    case Material::SmoothWall: {
        static const std::string smooth = PlainText(0.011);
        return smooth;
    }
    case Material::Other:
        break;
    }
    return std::string(otherAnswer.empty() ? OtherRoughnessDefault : otherAnswer);
}

double RoughnessValue(Material material, double diameter, std::optional<double> otherAnswer) {
    switch (material) {
    case Material::CorrugatedPlastic:
        return PlasticRoughnessValue(Roughness(static_cast<float>(diameter)));
    case Material::ClayConcreteTile:
    case Material::SmoothWall: {
        static const double clay = TextToNumber(RoughnessText(Material::ClayConcreteTile, {}));
        static const double smooth = TextToNumber(RoughnessText(Material::SmoothWall, {}));
        return material == Material::ClayConcreteTile ? clay : smooth;
    }
    case Material::Other:
        break;
    }
    static const double otherDefault = TextToNumber(OtherRoughnessDefault);
    return otherAnswer ? *otherAnswer : otherDefault;
}

} // namespace drainage
