#include "core/LateralDetails.hpp"

#include "core/FlowUnits.hpp"
#include "core/MetricUnits.hpp"
#include "core/NumericText.hpp"

namespace drainage {

LateralDetails DetailsOf(const CapacitySteps& k, std::string_view maxLength) {
    LateralDetails details;
    details.n = PlainText(k.n);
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
    LateralDetails details;
    details.n = PlainText(k.n);
    details.flowArea = PlainText(static_cast<float>(k.A * si::SquareCentimetresPerSquareFoot));
    details.capacity = PlainText(k.Q * si::LitresPerCubicFoot);
    details.velocity = k.A > 0 ? PlainText(k.Q / k.A * si::MetresPerFoot) : std::string();
    details.acres = PlainText(TextToNumber(maxLengthMetres) * TextToNumber(spacingMetres) /
                              si::SquareMetresPerHectare);
    details.capacityLength = PlainText(static_cast<float>(ToMetric(Quantity::Length, k.L)));
    return details;
}

} // namespace drainage
