#include "core/SiltedSection.hpp"
#include "FloatCompare.hpp"
#include "RaisedCause.hpp"
#include "core/LateralLength.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace drainage;

namespace {

const float pi32 = static_cast<float>(std::atan(1.0) * 4);

TEST(Arccos, GivesTheAngleWhoseCosineIsX) {
    EXPECT_EQ(Arccos(1.0f), 0.0);
    EXPECT_EQ(Arccos(0.0f), 1.5707963267948966);
    EXPECT_DOUBLE_EQ(Arccos(0.5f), 1.0471975511965976);
    EXPECT_TRUE(MatchesPrinted(Arccos(0.99999994f), 0.000345267, 6));
    EXPECT_TRUE(MatchesPrinted(Arccos(-0.99999994f), 3.14124739, 9));
}

TEST(Arccos, Keeps32BitStepsInsideTheRoot) {
    // A 64-bit inverse cosine of the float 0.6 would give 0.927295188.
    EXPECT_TRUE(MatchesPrinted(Arccos(0.6f), 0.927295194));
    EXPECT_FALSE(MatchesPrinted(Arccos(0.6f), std::acos(static_cast<double>(0.6f))));
}

struct ArccosFailure {
    const char* what;
    float x;
    FailureCause cause;
};

TEST(Arccos, RaisesAtMinusOneAndOutsideTheRange) {
    const ArccosFailure cases[] = {
        // 1 - x x is exactly 0, and -x is divided by its root.
        {"minus one", -1.0f, FailureCause::DivisionByZero},
        {"above one", 1.2f, FailureCause::NegativeRoot},
        {"below minus one", -1.2f, FailureCause::NegativeRoot},
        {"the float after one", 1.0000001f, FailureCause::NegativeRoot},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedCause([&] { Arccos(c.x); }), c.cause) << c.what;
    }
}

struct Section {
    const char* diameter;
    const char* sediment;
    double a, b, x, Theta, A, P, R;
};

// Sections formed from the diameter in inches and the sediment in percent, the
// way the calculation forms them.
TEST(SiltedSection, WorkedSections) {
    const Section sections[] = {
        {"3", "0", 0.25, 0, 1, 0, 0.0490873866, 0.785398185, 0.0625},
        {"3", "20", 0.25, 0.0500000007, 0.600000024, 0.927295208, 0.0420983993, 0.753574382,
         0.0558649562},
        {"3", "50", 0.25, 0.125, 0, 1.57079637, 0.0245436933, 0.642699093, 0.0381884687},
        {"3", "90", 0.25, 0.224999994, -0.799999952, 2.49809146, 0.00255470723, 0.310875338,
         0.00821778644},
        {"12", "25", 1, 0.25, 0.5, 1.04719758, 0.631851971, 2.96042058, 0.213433176},
    };
    for (const auto& s : sections) {
        SCOPED_TRACE(std::string(s.diameter) + " inches, " + s.sediment + " %");
        const auto k = CapacityLengthSteps("0.375", "100", "0.015", s.diameter, "0.05", s.sediment);
        EXPECT_TRUE(WithinOneFloatUlp(k.a, s.a));
        EXPECT_TRUE(WithinOneFloatUlp(k.b, s.b));
        EXPECT_TRUE(WithinOneFloatUlp(k.x, s.x));
        EXPECT_TRUE(WithinOneFloatUlp(k.Theta, s.Theta));
        EXPECT_TRUE(WithinOneFloatUlp(k.A, s.A));
        EXPECT_TRUE(MatchesPrinted(k.P, s.P));
        EXPECT_TRUE(WithinOneFloatUlp(k.R, s.R));
        // The procedures give the same when called directly on the parameters.
        EXPECT_EQ(PipeArea(k.a, k.b, k.pi, k.Theta), k.A);
        EXPECT_EQ(WP(k.a, k.b, k.pi, k.Theta), k.P);
    }
}

TEST(SiltedSection, WithoutSedimentTheSectionIsTheFullCircle) {
    for (float a : {0.25f, 0.5f, 1.0f, 3.0f}) {
        for (float b : {0.0f, 0.1f, 7.0f}) {
            EXPECT_EQ(PipeArea(a, b, pi32, 0.0f),
                      static_cast<float>(static_cast<double>(pi32) * a * a / 4));
            EXPECT_EQ(WP(a, b, pi32, 0.0f), static_cast<double>(pi32) * a);
        }
    }
}

TEST(SiltedSection, WettedPerimeterDoesNotDependOnTheSedimentDepth) {
    const float a = 0.25f;
    const float Theta = 0.927295208f;
    const double P = WP(a, 0.05f, pi32, Theta);
    for (float b : {0.0f, -3.0f, 100.0f, 1e30f}) {
        EXPECT_EQ(WP(a, b, pi32, Theta), P);
    }
}

TEST(SiltedSection, AreaOverflowingItsWidthRaises) {
    // A diameter of some 3e19 feet: the area no longer fits 32 bits.
    EXPECT_EQ(RaisedCause([] { PipeArea(3e19f, 0.0f, pi32, 0.0f); }), FailureCause::Overflow);
}

} // namespace
