#include "core/Roughness.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace drainage;

namespace {

struct RoughnessCase {
    const char* diameter;
    const char* n;
};

TEST(Roughness, StepsWithTheNarrowedDiameter) {
    // A float step at 8 and at 12 is 2^-20 (about 9.5e-7): 4e-7 above either
    // narrows back onto it, 1e-6 above does not.
    const RoughnessCase cases[] = {
        {"3", "0.015"},   {"8", "0.015"},   {"8.0000004", "0.015"},  {"8.000001", "0.017"},
        {"10", "0.017"},  {"12", "0.017"},  {"12.0000004", "0.017"}, {"12.000001", "0.02"},
        {"12.5", "0.02"}, {"0", "0.015"},   {"-20", "0.015"},        {"pipe", "0.015"},
        {"", "0.015"},    {"1e39", "0.02"}, {"-1e39", "0.015"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoughnessText(c.diameter), c.n) << "diameter \"" << c.diameter << "\"";
    }
}

TEST(Roughness, TakesInfinitiesLikeAnyOtherValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const float plus = inf;
    const float minus = -inf;
    EXPECT_EQ(Roughness(plus), 0.02f);
    EXPECT_EQ(Roughness(minus), 0.015f);
}

} // namespace

namespace {

struct MaterialCase {
    const char* what;
    Material material;
    const char* diameter;
    const char* answer;
    const char* n;
};

// Clay and smooth wall ignore the diameter; plastic follows it; any other
// material takes the answer exactly as typed, the empty answer standing for
// the prompt's default.
TEST(Roughness, TextOfEachMaterial) {
    const MaterialCase cases[] = {
        {"plastic, 3 in", Material::CorrugatedPlastic, "3", "", "0.015"},
        {"plastic, 10 in", Material::CorrugatedPlastic, "10", "0.03", "0.017"},
        {"plastic, 15 in", Material::CorrugatedPlastic, "15", "", "0.02"},
        {"clay, 3 in", Material::ClayConcreteTile, "3", "", "0.013"},
        {"clay, 15 in", Material::ClayConcreteTile, "15", "0.03", "0.013"},
        {"smooth, 3 in", Material::SmoothWall, "3", "", "0.011"},
        {"smooth, 15 in", Material::SmoothWall, "15", "0.03", "0.011"},
        {"other, typed", Material::Other, "3", "0.03", "0.03"},
        {"other, comma", Material::Other, "3", "0,03", "0,03"},
        {"other, one blank", Material::Other, "3", " ", " "},
        {"other, empty", Material::Other, "15", "", "0.011"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoughnessText(c.material, c.diameter, c.answer), c.n) << c.what;
    }
    EXPECT_EQ(OtherRoughnessDefault, "0.011");
}

} // namespace
