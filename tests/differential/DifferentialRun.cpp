// Prints, for seeded random inputs, the capacity length L's bits and the two
// result texts, one line per input, and for every 16th input a field's drain
// spacing and the drainage rate at a planned spacing, as bits. Built for two
// runtimes (this machine's and Windows), the two outputs must be the same line
// for line: every text, and every bit of L and of the spacing, independent of
// the C runtime and mathematics library.
//
//   differential_run [COUNT [SEED]]
//
// The inputs are drawn as texts from a std::mt19937_64 stream, whose sequence
// the C++ standard fixes, through integer arithmetic only, so that both builds
// read the very same texts.

#include "core/CalculationFailure.hpp"
#include "core/DrainSpacing.hpp"
#include "core/LateralLength.hpp"
#include "core/NumericText.hpp"
#include "core/Roughness.hpp"
#include "core/SpacingFailure.hpp"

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

std::string DoubleBits(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
    return hex;
}

// A field's soil and drains, its design rate and a planned spacing, drawn from
// a stream of their own so that the lateral lines stay as they were.
std::string SpacingLine(std::mt19937_64& random) {
    DrainedSoil soil;
    const std::string k = DecimalText(random, 0, 10, 3);
    const std::string kBelow = DecimalText(random, 0, 10, 3);
    const std::string drainDepth = DecimalText(random, 2, 8, 2);
    const std::string waterTable = DecimalText(random, 0, 3, 2);
    const std::string barrier = DecimalText(random, 3, 40, 2);
    const std::string radius = DecimalText(random, 0, 3, 3);
    const std::string dc = DecimalText(random, 0, 2, 3);
    const std::string planned = DecimalText(random, 1, 300, 1);
    soil.kAbove = TextToNumber(k);
    soil.kBelow = TextToNumber(kBelow);
    soil.drainDepth = TextToNumber(drainDepth);
    soil.waterTable = TextToNumber(waterTable);
    const std::uint64_t kind = random() % 6;
    if (kind != 0) {
        soil.barrierDepth = TextToNumber(barrier);
    }
    soil.drainRadius = TextToNumber(radius);
    soil.method = kind == 5 ? SpacingMethod::Ellipse : SpacingMethod::Hooghoudt;
    soil.depthMethod = kind % 2 == 0 ? DepthMethod::Series : DepthMethod::Moody;
    std::string line = "spacing " + k + " " + kBelow + " " + drainDepth + " " + waterTable + " " +
                       (kind != 0 ? barrier : "deep") + " " + radius + " " + dc + " " + planned +
                       " " + std::to_string(kind) + " |";
    try {
        const SpacingAnswer answer = SolveSpacing(soil, TextToNumber(dc));
        line += " " + DoubleBits(answer.spacing) + " " + std::to_string(answer.wholeFeet) + " " +
                (answer.depth ? DoubleBits(*answer.depth) : "-");
    } catch (const SpacingFailure& failure) {
        line += " failure: " + std::string(failure.what());
    } catch (const CalculationFailure& failure) {
        line += " failure: " + std::string(failure.what());
    }
    try {
        line += " " + DoubleBits(DrainageRate(soil, TextToNumber(planned)).rate);
    } catch (const SpacingFailure& failure) {
        line += " failure: " + std::string(failure.what());
    } catch (const CalculationFailure& failure) {
        line += " failure: " + std::string(failure.what());
    }
    return line;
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
    std::mt19937_64 soils(seed + 1);
    for (unsigned long i = 0; i < count; ++i) {
        std::string line = Line(RandomDesign(random)) + "\n";
        // A spacing solve costs some hundred lateral lengths: one field for
        // every 16 laterals.
        if (i % 16 == 0) {
            line += SpacingLine(soils) + "\n";
        }
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
