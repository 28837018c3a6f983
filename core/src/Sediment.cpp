#include "core/Sediment.hpp"

#include "core/NumericText.hpp"
#include "core/RoundedSquareRoot.hpp"

namespace drainage {

std::int16_t HeldSediment(std::string_view text) {
    double percent = TextToNumber(text);
    if (percent > 90) {
        percent = 90;
    }
    if (percent < 0) {
        percent = 0;
    }
    // A text never reads as a NaN, so the value now lies in 0 to 90 and the
    // rounding cannot leave the 16-bit range.
    return RoundInteger(percent);
}

std::int16_t DrawnSediment(std::string_view text) {
    const std::int16_t percent = RoundInteger(TextToNumber(text));
    return percent > 90 ? std::int16_t{90} : percent;
}

std::int16_t BoreHalfWidth(std::int16_t i) {
    const auto fromTop = static_cast<std::int16_t>(100 - i);
    const auto product = static_cast<std::int16_t>(fromTop * i);
    return RoundInteger(RoundedSquareRoot(static_cast<double>(product)));
}

} // namespace drainage
