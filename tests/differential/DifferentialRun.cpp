// Prints, for seeded random inputs, the capacity length L's bits and the two
// result texts, one line per input. Built for two runtimes (this machine's and
// Windows), the two outputs must be the same line for line: every text, and
// every bit of L, independent of the C runtime and mathematics library.
//
//   differential_run [COUNT [SEED]]
//
// The inputs are drawn as texts from a std::mt19937_64 stream, whose sequence
// the C++ standard fixes, through integer arithmetic only, so that both builds
// read the very same texts.

#include "core/CalculationFailure.hpp"
#include "core/LateralLength.hpp"
#include "core/NumericText.hpp"
#include "core/Roughness.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

using namespace drainage;

namespace {

// units / 10^decimals written out in full: ScaledText(1250, 3) is "1.250".
std::string ScaledText(std::uint64_t units, int decimals) {
    std::string digits = std::to_string(units);
    if (decimals == 0) {
        return digits;
    }
    const auto places = static_cast<std::size_t>(decimals);
    if (digits.size() <= places) {
        digits.insert(0, places + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - places, ".");
    return digits;
}

// A decimal text for a value from `low` to `high` with up to `maxDecimals`
// digits after the point, the number of digits drawn too.
std::string DecimalText(std::mt19937_64& random, std::uint64_t low, std::uint64_t high,
                        int maxDecimals) {
    const int decimals = static_cast<int>(random() % static_cast<std::uint64_t>(maxDecimals + 1));
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    return ScaledText(low * scale + random() % ((high - low) * scale + 1), decimals);
}

struct Design {
    std::string DC, spacing, n, diameter, slope, sediment, area;
};

Design RandomDesign(std::mt19937_64& random) {
    Design d;
    d.DC = DecimalText(random, 0, 2, 4);
    d.spacing = DecimalText(random, 10, 300, 2);
    d.diameter = DecimalText(random, 2, 24, 3);
    d.slope = DecimalText(random, 0, 5, 4);
    d.sediment = DecimalText(random, 0, 90, 3);
    d.area = DecimalText(random, 0, 1000, 3);
    // The n the window would hold: by material, or a typed one for "other".
    switch (random() % 4) {
    case 0:
        d.n = RoughnessText(Material::CorrugatedPlastic, d.diameter);
        break;
    case 1:
        d.n = RoughnessText(Material::ClayConcreteTile, d.diameter);
        break;
    case 2:
        d.n = RoughnessText(Material::SmoothWall, d.diameter);
        break;
    default:
        d.n = ScaledText(8000 + random() % 22001, 6); // 0.008 to 0.030
        break;
    }
    return d;
}

std::string FloatBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(bits));
    return hex;
}

std::string Line(const Design& d) {
    std::string line = d.DC + " " + d.spacing + " " + d.n + " " + d.diameter + " " + d.slope + " " +
                       d.sediment + " " + d.area + " |";
    try {
        const float L =
            CapacityLengthSteps(d.DC, d.spacing, d.n, d.diameter, d.slope, d.sediment).L;
        line += " " + FloatBits(L) + " \"" + CapacityLengthText(L) + "\"";
    } catch (const CalculationFailure& failure) {
        line += " failure: " + std::string(failure.what());
    }
    try {
        const auto spacing = static_cast<float>(TextToNumber(d.spacing));
        line += " \"" + RequiredLengthText(RequiredLength(d.area, spacing)) + "\"";
    } catch (const CalculationFailure& failure) {
        line += " failure: " + std::string(failure.what());
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    const unsigned long count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 12;
    std::mt19937_64 random(seed);
    for (unsigned long i = 0; i < count; ++i) {
        const std::string line = Line(RandomDesign(random)) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
