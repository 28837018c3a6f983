// Feeds arbitrary bytes to the calculation core and checks what must hold for
// every text a user can type or paste: each operation either returns or raises
// CalculationFailure, the result texts have their one form, the text
// conventions never fail and read back what they write, and the sediment rule
// stays within 0 to 90.
//
// Input layout: lines separated by '\n'. The first byte of the first line picks
// the material (its value modulo 4); the next seven lines are the drainage
// coefficient, spacing, Manning's n, diameter, slope, sediment and area texts.
// Missing lines are empty texts. The whole input is also given, as raw bytes,
// to the text conventions and the sediment and roughness rules.

#include "core/CalculationFailure.hpp"
#include "core/LateralLength.hpp"
#include "core/NumericText.hpp"
#include "core/Roughness.hpp"
#include "core/Sediment.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

using namespace drainage;

namespace {

[[noreturn]] void Violated(const char* property, std::string_view detail = {}) {
    std::fprintf(stderr, "property violated: %s [%.*s]\n", property,
                 static_cast<int>(detail.size() > 200 ? 200 : detail.size()), detail.data());
    std::abort();
}

void Require(bool holds, const char* property, std::string_view detail = {}) {
    if (!holds) {
        Violated(property, detail);
    }
}

// Runs one operation: its result, or nothing when it raised CalculationFailure.
// Any other exception is a fault of its own.
template <typename Operation> auto ReturnsOrFails(const char* what, Operation operation) {
    using Result = decltype(operation());
    try {
        return std::optional<Result>(operation());
    } catch (const CalculationFailure&) {
        return std::optional<Result>();
    } catch (const std::exception& e) {
        Violated(what, e.what());
    } catch (...) {
        Violated(what, "an exception that is not a std::exception");
    }
}

// The text conventions are not allowed to fail at all.
template <typename Operation> auto NeverFails(const char* what, Operation operation) {
    try {
        return operation();
    } catch (const std::exception& e) {
        Violated(what, e.what());
    } catch (...) {
        Violated(what, "an exception that is not a std::exception");
    }
}

bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// A multiple of 10 within the 32-bit range.
void RequireTenFootStep(double feet, const char* property, std::string_view text) {
    Require(feet >= INT32_MIN && feet <= INT32_MAX, property, text);
    Require(std::fmod(feet, 10.0) == 0, property, text);
}

// Both lengths step v to 10 * RoundLong(v / 10 + 0.5): a multiple of 10 no
// less than v and at most 10 above it, give or take the rounding of the
// 64-bit steps on the way.
void RequireStepAbove(double stepped, double v, const char* property, std::string_view text) {
    const double slack = 1e-9 * std::fabs(v) + 1e-9;
    Require(stepped >= v - slack && stepped <= v + 10 + slack, property, text);
}

// " 480", "-470", " 0": a blank or a minus, then the digits with no leading zero.
void CheckCapacityText(const std::string& text, float L) {
    Require(text.size() >= 2 && (text[0] == ' ' || text[0] == '-'),
            "capacity text starts with a blank or a minus", text);
    const std::string_view digits = std::string_view(text).substr(1);
    Require(AllDigits(digits), "capacity text is digits after its sign position", text);
    Require(digits == "0" || digits[0] != '0', "capacity text has no leading zero", text);
    Require(!(text[0] == '-' && digits == "0"), "capacity text has no minus zero", text);
    const double feet = TextToNumber(text);
    RequireTenFootStep(feet, "capacity length is a 32-bit multiple of 10", text);
    RequireStepAbove(feet, L, "capacity length is the next 10-foot step", text);
}

// "440", "-430": the digits, a minus before negative lengths, never a blank.
void CheckRequiredText(const std::string& text, double v) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    Require(AllDigits(digits), "required text is digits with an optional minus", text);
    Require(digits == "0" || digits[0] != '0', "required text has no leading zero", text);
    Require(!(negative && digits == "0"), "required text has no minus zero", text);
    const double feet = TextToNumber(text);
    RequireTenFootStep(feet, "required length is a 32-bit multiple of 10", text);
    RequireStepAbove(feet, v, "required length is the next 10-foot step", text);
}

// The texts one calculation shows, or where it stopped.
struct Outcome {
    std::optional<float> L;
    std::optional<std::string> maxText;
    std::optional<std::string> requiredText;
    bool operator==(const Outcome&) const = default;
};

Outcome Calculate(const std::array<std::string_view, 7>& t) {
    const std::string_view dc = t[0], spacing = t[1], n = t[2], diameter = t[3], slope = t[4],
                           sediment = t[5], area = t[6];
    Outcome out;
    const auto steps = ReturnsOrFails("CapacityLengthSteps", [&] {
        return CapacityLengthSteps(dc, spacing, n, diameter, slope, sediment);
    });
    if (!steps) {
        return out;
    }
    const std::optional<float> L = steps->L;
    out.L = L;
    out.maxText = ReturnsOrFails("CapacityLengthText", [&] { return CapacityLengthText(*L); });
    if (!out.maxText) {
        return out;
    }
    CheckCapacityText(*out.maxText, *L);

    const float narrowedSpacing = static_cast<float>(TextToNumber(spacing));
    Require(std::memcmp(&narrowedSpacing, &steps->spacing, sizeof(float)) == 0,
            "the spacing step is the narrowed spacing text");
    out.requiredText = ReturnsOrFails("RequiredLengthText", [&] {
        return RequiredLengthText(RequiredLength(area, narrowedSpacing));
    });
    if (out.requiredText) {
        CheckRequiredText(*out.requiredText, TextToNumber(area) * 43560 / narrowedSpacing);
    }
    return out;
}

// Half a unit in the last of `digits` significant digits of x, plus what
// reading the decimal back into a 64-bit float may add.
double HalfUnitInLastDigit(double x, int digits) {
    const double magnitude = std::fabs(x);
    if (magnitude == 0) {
        return 0;
    }
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    // log10 may land one off next to a power of ten.
    if (std::pow(10.0, exponent) > magnitude) {
        --exponent;
    } else if (std::pow(10.0, exponent + 1) <= magnitude) {
        ++exponent;
    }
    const double halfUnit = 0.5 * std::pow(10.0, exponent - (digits - 1));
    const double readBack = std::fmax(magnitude * std::numeric_limits<double>::epsilon(),
                                      std::numeric_limits<double>::denorm_min());
    return halfUnit * (1 + 1e-12) + readBack;
}

template <typename Float> void CheckPlainTextReadsBack(Float x, int digits) {
    const std::string text = NeverFails("PlainText", [&] { return PlainText(x); });
    if (!std::isfinite(x)) {
        return;
    }
    const double back = NeverFails("TextToNumber", [&] { return TextToNumber(text); });
    // The largest doubles round up, at 15 digits, to a decimal beyond the double
    // range ("1.79769313486232E+308"), which reads back as an infinity.
    if (std::isinf(back) && std::fabs(static_cast<double>(x)) > 1.79769313486231e308) {
        return;
    }
    Require(std::fabs(back - static_cast<double>(x)) <= HalfUnitInLastDigit(x, digits),
            "PlainText reads back within half a unit of its last digit", text);
}

void CheckSignedTextReadsBack(std::int32_t i) {
    const std::string text = NeverFails("SignedText", [&] { return SignedText(i); });
    Require(NeverFails("TextToNumber", [&] { return TextToNumber(text); }) == i,
            "TextToNumber(SignedText(i)) == i", text);
    const std::string plain = NeverFails("PlainText", [&] { return PlainText(i); });
    Require(NeverFails("TextToNumber", [&] { return TextToNumber(plain); }) == i,
            "TextToNumber(PlainText(i)) == i", plain);
}

template <typename Integer> void CheckRounding(double x, Integer (*round)(double)) {
    try {
        const Integer rounded = round(x);
        Require(std::fabs(static_cast<double>(rounded) - x) <= 0.5,
                "rounding lands on a nearest integer");
    } catch (const CalculationFailure& failure) {
        Require(failure.cause() == FailureCause::OutOfRange, "rounding fails as out of range");
        Require(std::isnan(x) || std::nearbyint(x) < std::numeric_limits<Integer>::min() ||
                    std::nearbyint(x) > std::numeric_limits<Integer>::max(),
                "rounding fails only out of range");
    } catch (const std::exception& e) {
        Violated("rounding", e.what());
    }
}

// What a text stands for, by every convention that reads one.
void CheckText(std::string_view text) {
    const double number = NeverFails("TextToNumber", [&] { return TextToNumber(text); });
    Require(!std::isnan(number), "TextToNumber never gives a NaN", text);
    Require(NeverFails("TextToNumber", [&] { return TextToNumber(text); }) == number,
            "TextToNumber gives the same number twice", text);
    CheckPlainTextReadsBack(number, 15);
    CheckPlainTextReadsBack(static_cast<float>(number), 7);
    CheckRounding(number, RoundLong);
    CheckRounding(number, RoundInteger);

    const std::int16_t held = NeverFails("HeldSediment", [&] { return HeldSediment(text); });
    Require(held >= 0 && held <= 90, "HeldSediment lands in 0 to 90", text);
    // The box then shows SignedText of the held value, which the drawing reads.
    const std::string shown = SignedText(held);
    Require(NeverFails("DrawnSediment", [&] { return DrawnSediment(shown); }) == held,
            "the drawing shows the held sediment", shown);
    const auto drawn = ReturnsOrFails("DrawnSediment", [&] { return DrawnSediment(text); });
    Require(!drawn || *drawn <= 90, "DrawnSediment caps at 90", text);

    const std::string plastic = NeverFails(
        "RoughnessText", [&] { return RoughnessText(Material::CorrugatedPlastic, text, text); });
    Require(plastic == "0.015" || plastic == "0.017" || plastic == "0.02",
            "plastic tubing gets one of its three n texts", plastic);
    Require(plastic == NeverFails("RoughnessText", [&] { return RoughnessText(text); }),
            "plastic tubing's n is the diameter's n");
    Require(NeverFails("RoughnessText",
                       [&] { return RoughnessText(Material::ClayConcreteTile, text, text); }) ==
                PlainText(0.013),
            "clay and concrete tile ignore the diameter and the answer");
    Require(NeverFails("RoughnessText",
                       [&] { return RoughnessText(Material::SmoothWall, text, text); }) ==
                PlainText(0.011),
            "smooth wall ignores the diameter and the answer");
    const std::string other =
        NeverFails("RoughnessText", [&] { return RoughnessText(Material::Other, text, text); });
    Require(text.empty() ? other == OtherRoughnessDefault : other == text,
            "Other keeps the answer as typed, the empty answer standing for the default", other);
}

template <typename T> T FromBytes(std::string_view bytes) {
    std::array<char, sizeof(T)> raw{};
    std::memcpy(raw.data(), bytes.data(), bytes.size() < raw.size() ? bytes.size() : raw.size());
    T value;
    std::memcpy(&value, raw.data(), sizeof value);
    return value;
}

// The numbers hidden in the bytes themselves: every bit pattern of a 32-bit
// integer, float and 64-bit float.
void CheckBitPatterns(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size() && at < 64; at += 4) {
        const std::string_view from = bytes.substr(at);
        CheckSignedTextReadsBack(FromBytes<std::int32_t>(from));
        CheckPlainTextReadsBack(FromBytes<float>(from), 7);
        CheckPlainTextReadsBack(FromBytes<double>(from), 15);
        const auto i = FromBytes<std::int16_t>(from);
        const auto halfWidth = ReturnsOrFails("BoreHalfWidth", [&] { return BoreHalfWidth(i); });
        if (i >= 0 && i <= 100) {
            Require(halfWidth && *halfWidth >= 0 && *halfWidth <= 50,
                    "the bore is 0 to 50 units wide on each side at heights 0 to 100");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::array<std::string_view, 8> lines{};
    std::size_t start = 0;
    for (std::size_t k = 0; k < lines.size() && start <= bytes.size(); ++k) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        lines[k] = bytes.substr(start, end - start);
        start = end + 1;
    }
    const auto material =
        static_cast<Material>(lines[0].empty() ? 0 : static_cast<std::uint8_t>(lines[0][0]) % 4);
    std::array<std::string_view, 7> texts{};
    std::copy(lines.begin() + 1, lines.end(), texts.begin());

    // The calculation on the texts as given, the n text included.
    const Outcome asGiven = Calculate(texts);
    Require(Calculate(texts) == asGiven, "the same inputs give the same texts twice");

    // And as the window would hold them: n by the material's rule (for "Other"
    // the n line is the answer typed into the prompt), the sediment box settled.
    const std::string n =
        NeverFails("RoughnessText", [&] { return RoughnessText(material, texts[3], texts[2]); });
    const std::string sediment = SignedText(HeldSediment(texts[5]));
    std::array<std::string_view, 7> shown = texts;
    shown[2] = n;
    shown[5] = sediment;
    const Outcome inWindow = Calculate(shown);
    Require(Calculate(shown) == inWindow, "the same inputs give the same texts twice");

    CheckText(bytes);
    for (std::string_view line : lines) {
        CheckText(line);
    }
    CheckBitPatterns(bytes);
    return 0;
}
