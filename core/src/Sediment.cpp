#include "core/Sediment.hpp"

#include "core/DesignFacts.hpp"
#include "core/NumericText.hpp"
#include "core/RoundedSquareRoot.hpp"

namespace drainage {

std::int16_t HeldSediment(std::string_view text) {
    return HeldSediment(TextToNumber(text));
}

std::int16_t HeldSediment(double percent) {
    if (percent > SedimentRange.high) {
        percent = SedimentRange.high;
    }
    if (percent < SedimentRange.low) {
        percent = SedimentRange.low;
    }
    // A text never reads as a NaN, so the value now lies in 0 to 90 and the
    // rounding cannot leave the 16-bit range.
    return RoundInteger(percent);
}

std::int16_t DrawnSediment(std::string_view text) {
    constexpr auto highest = static_cast<std::int16_t>(SedimentRange.high);
    const std::int16_t percent = RoundInteger(TextToNumber(text));
    return percent > highest ? highest : percent;
}

std::int16_t BoreHalfWidth(std::int16_t i) {
    const auto fromTop = static_cast<std::int16_t>(100 - i);
    const auto product = static_cast<std::int16_t>(fromTop * i);
    return RoundInteger(RoundedSquareRoot(static_cast<double>(product)));
}

} // namespace drainage
