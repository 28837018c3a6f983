// Figures as the sheets write them: the digits a reader uses, never an exponent.
#include "job/SheetFigures.hpp"

#include <gtest/gtest.h>

namespace {

using namespace drainage::job;

TEST(SheetFigures, FourSignificantFiguresWithoutExponents) {
    const struct {
        double value;
        const char* four;
        const char* given;
    } cases[] = {
        {1.2604166668764, "1.260", "1.26"},
        {0.59768645663785, "0.5977", "0.5977"},
        {3.617e-7, "0.0000003617", "0.0000003617"},
        {10213.7, "10210", "10210"},
        {10200, "10200", "10200"},
        {9.99996, "10.00", "10"}, // rounds up a decade, still four figures
        {0.099996, "0.1000", "0.1"},
        {4, "4.000", "4"},
        {101.6, "101.6", "101.6"},
        {0, "0", "0"},
        {-0.000012346, "-0.00001235", "-0.00001235"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FourFigures(c.value), c.four) << c.value;
        EXPECT_EQ(GivenFigure(c.value), c.given) << c.value;
    }
    EXPECT_EQ(WholeFigure(1676.8), "1677");
    EXPECT_EQ(WholeFigure(-0.4), "0");
    EXPECT_EQ(Tenths(1676.84), "1676.8");
    EXPECT_EQ(Hundredths(8.81955922865014), "8.82");
    EXPECT_EQ(Hundredths(1e7), "10000000.00");
}

} // namespace
