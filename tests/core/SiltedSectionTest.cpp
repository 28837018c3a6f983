#include "core/SiltedSection.hpp"
#include "FloatCompare.hpp"
#include "RaisedCause.hpp"
#include "core/LateralLength.hpp"
#include "core/WatchedArithmetic.hpp"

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
        // -x x is rounded to 32 bits, and there it overflows.
        {"a square beyond 32 bits", 1e20f, FailureCause::Overflow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedCause([&] { Arccos(c.x); }), c.cause) << c.what;
    }
}

struct Section {
    const char* diameter; // inches
    const char* sediment; // percent
    float a, b, x, Theta, A;
    double P;
    float R;
};

// The worked sections. Each 32-bit figure has nine significant digits, enough to
// name one float, so those are compared to the bit; the 64-bit perimeter must
// print as its figure. Every procedure runs on the table's own parameters.
TEST(SiltedSection, WorkedSections) {
    const Section sections[] = {
        {"3", "0", 0.25f, 0.0f, 1.0f, 0.0f, 0.0490873866f, 0.785398185, 0.0625f},
        {"3", "20", 0.25f, 0.0500000007f, 0.600000024f, 0.927295208f, 0.0420983993f, 0.753574382,
         0.0558649562f},
        {"3", "50", 0.25f, 0.125f, 0.0f, 1.57079637f, 0.0245436933f, 0.642699093, 0.0381884687f},
        {"3", "90", 0.25f, 0.224999994f, -0.799999952f, 2.49809146f, 0.00255470723f, 0.310875338,
         0.00821778644f},
        {"12", "25", 1.0f, 0.25f, 0.5f, 1.04719758f, 0.631851971f, 2.96042058, 0.213433176f},
    };
    for (const auto& s : sections) {
        SCOPED_TRACE(std::string(s.diameter) + " inches, " + s.sediment + " %");
        // The calculation forms a, b and x from the two texts.
        const auto k = CapacityLengthSteps("0.375", "100", "0.015", s.diameter, "0.05", s.sediment);
        EXPECT_EQ(k.a, s.a);
        EXPECT_EQ(k.b, s.b);
        EXPECT_EQ(k.x, s.x);
        // Theta from x, then the area, perimeter and hydraulic radius.
        EXPECT_EQ(static_cast<float>(Arccos(s.x)), s.Theta);
        EXPECT_EQ(PipeArea(s.a, s.b, pi32, s.Theta, watched::Sine(s.Theta)), s.A);
        const double P = WP(s.a, s.b, pi32, s.Theta, watched::Sine(s.Theta));
        EXPECT_TRUE(MatchesPrinted(P, s.P));
        EXPECT_EQ(static_cast<float>(s.A / P), s.R);
    }
}

TEST(SiltedSection, WithoutSedimentTheSectionIsTheFullCircle) {
    for (float a : {0.25f, 0.5f, 1.0f, 3.0f}) {
        for (float b : {0.0f, 0.1f, 7.0f}) {
            EXPECT_EQ(PipeArea(a, b, pi32, 0.0f, watched::Sine(0.0f)),
                      static_cast<float>(static_cast<double>(pi32) * a * a / 4));
            EXPECT_EQ(WP(a, b, pi32, 0.0f, watched::Sine(0.0f)), static_cast<double>(pi32) * a);
        }
    }
}

TEST(SiltedSection, WettedPerimeterDoesNotDependOnTheSedimentDepth) {
    const float a = 0.25f;
    const float Theta = 0.927295208f;
    const double P = WP(a, 0.05f, pi32, Theta, watched::Sine(Theta));
    for (float b : {0.0f, -3.0f, 100.0f, 1e30f}) {
        EXPECT_EQ(WP(a, b, pi32, Theta, watched::Sine(Theta)), P);
    }
}

TEST(SiltedSection, AreaOverflowingItsWidthRaises) {
    // A diameter of some 3e19 feet: the area no longer fits 32 bits.
    EXPECT_EQ(RaisedCause([] { PipeArea(3e19f, 0.0f, pi32, 0.0f, watched::Sine(0.0f)); }),
              FailureCause::Overflow);
}

} // namespace
