// Feeds arbitrary soils and drains to the spacing solve and checks what must
// hold for any of them: it answers or raises SpacingFailure or
// CalculationFailure (never another exception, never a hang), and an answer is
// a spacing at which the soil drains the design rate, whose whole foot drains
// at least that, with d between 0 and the layer's depth.
//
// Input layout: lines separated by '\n'. The first byte of the first line picks
// the method and d method (its value modulo 3); the next eight lines are the
// conductivities above and below the drains, the drain depth, the water table,
// the barrier depth (an empty line: a deep barrier), the drain's radius, the
// drainage coefficient and a planned spacing, as decimal texts.

#include "core/CalculationFailure.hpp"
#include "core/DrainSpacing.hpp"
#include "core/NumericText.hpp"
#include "core/SpacingFailure.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>

using namespace drainage;

namespace {

[[noreturn]] void Violated(const char* property, const char* detail = "") {
    std::fprintf(stderr, "property violated: %s [%s]\n", property, detail);
    std::abort();
}

void Require(bool holds, const char* property) {
    if (!holds) {
        Violated(property);
    }
}

// The operation's result, or nothing when it raised one of the two failures.
template <typename Operation> auto AnswersOrFails(Operation operation) {
    using Result = decltype(operation());
    try {
        return std::optional<Result>(operation());
    } catch (const SpacingFailure&) {
    } catch (const CalculationFailure&) {
    } catch (const std::exception& e) {
        Violated("only SpacingFailure or CalculationFailure is raised", e.what());
    }
    return std::optional<Result>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::array<std::string_view, 9> lines{};
    std::size_t start = 0;
    for (std::size_t k = 0; k < lines.size() && start <= bytes.size(); ++k) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        lines[k] = bytes.substr(start, end - start);
        start = end + 1;
    }
    const int kind = lines[0].empty() ? 0 : static_cast<std::uint8_t>(lines[0][0]) % 3;
    DrainedSoil soil;
    soil.method = kind == 2 ? SpacingMethod::Ellipse : SpacingMethod::Hooghoudt;
    soil.depthMethod = kind == 1 ? DepthMethod::Series : DepthMethod::Moody;
    soil.kAbove = TextToNumber(lines[1]);
    soil.kBelow = TextToNumber(lines[2]);
    soil.drainDepth = TextToNumber(lines[3]);
    soil.waterTable = TextToNumber(lines[4]);
    if (!lines[5].empty()) {
        soil.barrierDepth = TextToNumber(lines[5]);
    }
    soil.drainRadius = TextToNumber(lines[6]);
    const double dc = TextToNumber(lines[7]);
    const double planned = TextToNumber(lines[8]);

    const auto answer = AnswersOrFails([&] { return SolveSpacing(soil, dc); });
    if (answer) {
        const auto again = SolveSpacing(soil, dc);
        Require(again.spacing == answer->spacing && again.wholeFeet == answer->wholeFeet,
                "the same soil gives the same spacing twice");
        Require(answer->wholeFeet >= 1 && answer->wholeFeet <= answer->spacing,
                "the whole-foot spacing is at least 1 and not wider than the solved one");
        Require(DrainageRate(soil, answer->wholeFeet).rate >= dc,
                "the whole-foot spacing drains the design rate");
        const double rate = DrainageRate(soil, answer->spacing).rate;
        Require(std::fabs(rate / dc - 1) <= 1e-9, "the solved spacing drains the design rate");
        Require(answer->depth.has_value() == (soil.method == SpacingMethod::Hooghoudt),
                "d is given for Hooghoudt's equation alone");
        if (answer->depth) {
            const double layer = soil.barrierDepth - soil.drainDepth;
            Require(*answer->depth > 0 && *answer->depth <= layer, "d lies within the layer");
        }
    }
    const auto check = AnswersOrFails([&] { return DrainageRate(soil, planned); });
    if (check) {
        // 0 only where the rate lies below the smallest double.
        Require(check->rate >= 0 && std::isfinite(check->rate),
                "a planned spacing drains a finite rate, not below 0");
    }
    return 0;
}
