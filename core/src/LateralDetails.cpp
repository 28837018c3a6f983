#include "core/LateralDetails.hpp"

#include "core/FlowUnits.hpp"
#include "core/MetricUnits.hpp"
#include "core/NumericText.hpp"
#include "core/Roughness.hpp"

#include <array>
#include <cstddef>

namespace drainage {

namespace {

// The n of every material but Other is one of a few constants: their figures
// are written once, by the same rule as any other n.
std::string RoughnessFigure(float n) {
    static const std::array<float, 5> constants = {
        Roughness(13.0f), Roughness(9.0f), Roughness(8.0f),
        static_cast<float>(TextToNumber(RoughnessText(Material::ClayConcreteTile, {}))),
        static_cast<float>(TextToNumber(RoughnessText(Material::SmoothWall, {})))};
    static const std::array<std::string, 5> figures = [] {
        std::array<std::string, 5> written;
        for (std::size_t i = 0; i < constants.size(); ++i) {
            written[i] = PlainText(constants[i]);
        }
        return written;
    }();
    for (std::size_t i = 0; i < constants.size(); ++i) {
        if (n == constants[i]) {
            return figures[i];
        }
    }
    return PlainText(n);
}

} // namespace

LateralDetails DetailsOf(const CapacitySteps& k, std::string_view maxLength) {
    LateralDetails details;
    details.n = RoughnessFigure(k.n);
    details.flowArea = PlainText(k.A);
    details.capacity = PlainText(k.Q);
    // A section so small that its area is below the smallest float has no
    // velocity to show.
    details.velocity = k.A > 0 ? PlainText(k.Q / k.A) : std::string();
    // The lateral of the length shown, not of the unstepped capacity length, so
    // that the figure can be checked by hand against the length beside it.
    details.acres = PlainText(TextToNumber(maxLength) * k.spacing / SquareFeetPerAcre);
    details.capacityLength = PlainText(k.L);
    return details;
}

LateralDetails MetricDetailsOf(const CapacitySteps& k, std::string_view maxLengthMetres,
                               std::string_view spacingMetres) {
    return MetricDetailsOf(k, maxLengthMetres, TextToNumber(spacingMetres));
}

LateralDetails MetricDetailsOf(const CapacitySteps& k, std::string_view maxLengthMetres,
                               double spacingMetres) {
    LateralDetails details;
    details.n = RoughnessFigure(k.n);
    details.flowArea = PlainText(static_cast<float>(k.A * si::SquareCentimetresPerSquareFoot));
    details.capacity = PlainText(k.Q * si::LitresPerCubicFoot);
    details.velocity = k.A > 0 ? PlainText(k.Q / k.A * si::MetresPerFoot) : std::string();
    details.acres =
        PlainText(TextToNumber(maxLengthMetres) * spacingMetres / si::SquareMetresPerHectare);
    details.capacityLength = PlainText(static_cast<float>(ToMetric(Quantity::Length, k.L)));
    return details;
}

} // namespace drainage
