// Figures as the sheets write them: the digits a reader uses, never an exponent.
#include "core/SheetFigures.hpp"

#include <gtest/gtest.h>

namespace {

using namespace drainage;

TEST(SheetFigures, FourSignificantFiguresWithoutExponents) {
    const struct {
        double value;
        const char* four;
        const char* given;
    } cases[] = {
        {1.2604166668764, "1.260", "1.26"},
        {0.59768645663785, "0.5977", "0.5977"},
        {0.015, "0.01500", "0.015"},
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

// A figure the core wrote as text, in its kind's form; words stay words.
TEST(SheetFigures, TextsByTheirKind) {
    const struct {
        const char* text;
        FigureKind kind;
        const char* written;
    } cases[] = {
        {"0.0171252069425391", FigureKind::Significant, "0.01713"},
        {"46.00005", FigureKind::Significant, "46.00"},
        {"1.02e+04", FigureKind::Significant, "10200"},
        {"1676.84", FigureKind::Tenth, "1676.8"},
        {" 480", FigureKind::Whole, "480"},
        {"132.6", FigureKind::Whole, "133"},
        {"0.40468564224", FigureKind::Hundredth, "0.40"},
        {" 3.5", FigureKind::AsGiven, "3.5"},
        {"ok", FigureKind::Significant, "ok"},
        {"-", FigureKind::Significant, "-"},
        {"", FigureKind::Whole, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SheetFigure(c.text, c.kind), c.written) << c.text;
    }
    // A pipe question's figures by their columns.
    EXPECT_EQ(KindOfColumn("design_flow_ft3_per_s"), FigureKind::Significant);
    EXPECT_EQ(KindOfColumn("velocity_m_per_s"), FigureKind::Significant);
    EXPECT_EQ(KindOfColumn("capacity_used_pct"), FigureKind::Significant);
    EXPECT_EQ(KindOfColumn("n_used"), FigureKind::Significant);
    EXPECT_EQ(KindOfColumn("capacity_length_ft"), FigureKind::Tenth);
    EXPECT_EQ(KindOfColumn("slope_pct"), FigureKind::AsGiven);
    EXPECT_EQ(KindOfColumn("diameter_mm"), FigureKind::AsGiven);
    EXPECT_EQ(KindOfColumn("parallel_count"), FigureKind::AsGiven);
}

} // namespace
