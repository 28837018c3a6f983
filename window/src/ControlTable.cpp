#include "window/ControlTable.hpp"

#include "core/DesignFacts.hpp"

#include <cstddef>
#include <iterator>

namespace drainage::window {

namespace {

constexpr FontStyle DefaultFont{};
constexpr FontStyle ResultFont{8.25, true};
constexpr FontStyle InputFrameFont{9.75, false};

constexpr Colour None = Colour::Default;

using enum ControlId;

// clang-format off
constexpr ControlRow Controls[] = {
//   id            name            kind                 container       left  top   width height tab text                              align         fore               back                 font            state               describedBy
    {Picture1,     "Picture1",     Kind::ImageBox,      TopLevel,       1245, 6330, 2265, 645,  25, ":/picture.png",                  Align::Left,   None,              None,                DefaultFont,    Plain,              "Field in section: drain laterals in the soil under the crop"},
    {fraMaterials, "fraMaterials", Kind::Frame,         TopLevel,       120,  120,  4455, 1095, 14, MaterialsLabel.data(),                      Align::Left,   Colour::Blue,      None,                DefaultFont,    Plain,              nullptr},
    {txtManningN,  "txtManningN",  Kind::TextBox,       fraMaterials,   3210, 705,  1005, 285,  19, "0.013",                          Align::Centre, Colour::Blue,      None,                DefaultFont,    Hidden | ReadOnly,  "Manning's n"},
    {optOtherM,    "optOtherM",    Kind::OptionButton,  fraMaterials,   2400, 720,  975,  255,  18, MaterialCaption(Material::Other).data(),  Align::Left,   Colour::Blue,      None,                DefaultFont,    Plain,              nullptr},
    {optSmoothW,   "optSmoothW",   Kind::OptionButton,  fraMaterials,   120,  720,  1455, 255,  17, MaterialCaption(Material::SmoothWall).data(),  Align::Left,   Colour::Blue,      None,                DefaultFont,    Plain,              nullptr},
    {optClayCon,   "optClayCon",   Kind::OptionButton,  fraMaterials,   2400, 240,  1935, 375,  16, MaterialCaption(Material::ClayConcreteTile).data(),  Align::Left,   Colour::Blue,      None,                DefaultFont,    Plain,              nullptr},
    {optPlastic,   "optPlastic",   Kind::OptionButton,  fraMaterials,   120,  240,  2175, 375,  15, MaterialCaption(Material::CorrugatedPlastic).data(),  Align::Left,   Colour::Blue,      None,                DefaultFont,    Selected,           nullptr},
    {fraResults,   "fraResults",   Kind::Frame,         TopLevel,       150,  4680, 4455, 1515, 11, "Result",                         Align::Left,   Colour::Blue,      None,                DefaultFont,    Plain,              nullptr},
    {txtRLength,   "txtRLength",   Kind::TextBox,       fraResults,     2730, 1080, 1455, 285,  22, "",                               Align::Centre, Colour::Blue,      Colour::ButtonFace,  ResultFont,     ReadOnly,           Label2},
    {txtMaxL,      "txtMaxL",      Kind::TextBox,       fraResults,     2730, 600,  1455, 285,  12, "",                               Align::Centre, Colour::Blue,      Colour::ButtonFace,  ResultFont,     ReadOnly,           Label1},
    {Label3,       "Label3",       Kind::Label,         fraResults,     600,  240,  3255, 285,  24, "",                               Align::Centre, Colour::Blue,      None,                ResultFont,     Plain,              nullptr},
    {Label2,       "Label2",       Kind::Label,         fraResults,     210,  1080, 2085, 255,  23, RequiredLengthLabel.data(),  Align::Left,   Colour::Blue,      None,                DefaultFont,    Plain,              nullptr},
    {Label1,       "Label1",       Kind::Label,         fraResults,     210,  600,  1695, 255,  13, MaxLengthLabel.data(),  Align::Left,   Colour::Blue,      None,                DefaultFont,    Plain,              nullptr},
    {cmdCalculate, "cmdCalculate", Kind::CommandButton, TopLevel,       120,  6330, 975,  645,  10, "Calculate",                      Align::Left,   None,              None,                DefaultFont,    Plain,              nullptr},
    {cmdExit,      "cmdExit",      Kind::CommandButton, TopLevel,       3630, 6330, 975,  645,  1,  "Exit",                           Align::Left,   None,              None,                DefaultFont,    Plain,              nullptr},
    {Frame1,       "Frame1",       Kind::Frame,         TopLevel,       120,  1200, 4455, 3405, 0,  "",                               Align::Left,   Colour::Blue,      None,                InputFrameFont, Plain,              nullptr},
    {Slider1,      "Slider1",      Kind::Slider,        Frame1,         90,   2970, 1410, 345,  29, "",                               Align::Left,   None,              None,                DefaultFont,    Plain,              "Sediment, 0 to 90 %", static_cast<int>(SedimentRange.low), static_cast<int>(SedimentRange.high)},
    {txtSediment,  "txtSediment",  Kind::TextBox,       Frame1,         1440, 2985, 510,  285,  27, StartSediment.data(),  Align::Centre, Colour::Blue,      None,                DefaultFont,    Plain,              lblInput5},
    {picPipe,      "picPipe",      Kind::DrawingCanvas, Frame1,         210,  1680, 1200, 1200, 26, "",                               Align::Left,   Colour::Grey,      Colour::HighlightText, DefaultFont,  Plain,              "Pipe cross-section"},
    {txtArea,      "txtArea",      Kind::TextBox,       Frame1,         2760, 2280, 1455, 285,  20, StartArea.data(),  Align::Centre, Colour::DarkBlue,  None,                DefaultFont,    Plain,              lblInput2},
    {txtSlope,     "txtSlope",     Kind::TextBox,       Frame1,         2760, 1800, 1455, 285,  9,  StartSlope.data(),  Align::Centre, Colour::DarkBlue,  None,                DefaultFont,    Plain,              lblInput4},
    {txtDia,       "txtDia",       Kind::TextBox,       Frame1,         2760, 1320, 1455, 285,  8,  StartDiameter.data(),  Align::Centre, Colour::DarkBlue,  None,                DefaultFont,    Plain,              lblInput3},
    {txtSpacing,   "txtSpacing",   Kind::TextBox,       Frame1,         2760, 840,  1455, 285,  7,  StartSpacing.data(),  Align::Centre, Colour::DarkBlue,  None,                DefaultFont,    Plain,              lblInput1},
    {txtDC,        "txtDC",        Kind::TextBox,       Frame1,         2760, 360,  1455, 285,  6,  StartDrainageCoefficient.data(),  Align::Centre, Colour::DarkBlue,  None,                DefaultFont,    Plain,              lblInput0},
    {lblInput5,    "lblInput(5)",  Kind::Label,         Frame1,         2040, 3000, 2145, 255,  28, SedimentLabel.data(),   Align::Left,   Colour::DarkBlue,  None,                DefaultFont,    Plain,              nullptr},
    {lblInput2,    "lblInput(2)",  Kind::Label,         Frame1,         1710, 2310, 855,  255,  21, AreaLabel.data(),                    Align::Left,   Colour::DarkBlue,  None,                DefaultFont,    Plain,              nullptr},
    {lblInput4,    "lblInput(4)",  Kind::Label,         Frame1,         1800, 1800, 795,  255,  5,  SlopeLabel.data(),                      Align::Left,   Colour::DarkBlue,  None,                DefaultFont,    Plain,              nullptr},
    {lblInput3,    "lblInput(3)",  Kind::Label,         Frame1,         240,  1320, 2295, 255,  4,  DiameterLabel.data(),       Align::Left,   Colour::DarkBlue,  None,                DefaultFont,    Plain,              nullptr},
    {lblInput1,    "lblInput(1)",  Kind::Label,         Frame1,         240,  840,  2295, 255,  3,  SpacingLabel.data(),                 Align::Left,   Colour::DarkBlue,  None,                DefaultFont,    Plain,              nullptr},
    {lblInput0,    "lblInput(0)",  Kind::Label,         Frame1,         240,  360,  2295, 255,  2,  DrainageCoefficientLabel.data(), Align::Left,  Colour::DarkBlue,  None,                DefaultFont,    Plain,              nullptr},
};
// clang-format on

// One row for each control, in the order of their identities.
constexpr bool OneRowForEachControl() {
    for (std::size_t i = 0; i < std::size(Controls); ++i) {
        if (Controls[i].id != static_cast<ControlId>(i)) {
            return false;
        }
    }
    return std::size(Controls) == ControlCount;
}
static_assert(OneRowForEachControl(), "the rows follow the order of ControlId, one for each");

constexpr WindowFrame Window{"Lateral Specifications", 4695, 7005};

// The ranges are those the calculation takes without its warning; a text that
// does not begin with a number counts as 0.
constexpr ControlTip ToolTips[] = {
    {txtDC, "Drainage coefficient, in inches per day: the depth of water the\n"
            "laterals are to remove from the field in a day.\n"
            "Accepts a number above 0."},
    {txtSpacing, "Spacing of the lateral lines, in feet: the width of the strip\n"
                 "of field that each line drains.\n"
                 "Accepts a number above 0."},
    {txtDia, "Inside diameter of the pipe, in inches.\n"
             "Accepts a number above 0.\n"
             "For corrugated plastic tubing it sets Manning's n: 0.015 up to\n"
             "8 in, 0.017 above 8 up to 12 in, 0.02 above 12 in."},
    {txtSlope, "Slope of the lateral, in percent: feet of fall per 100 feet of line.\n"
               "Accepts 0 and above; at 0 the pipe carries nothing and the\n"
               "maximum length is 0."},
    {txtArea, "Drained area, in acres.\n"
              "Accepts 0 and above."},
    {txtSediment, "Sediment in the pipe, in percent of the inside diameter, filled\n"
                  "up from the bottom of the bore.\n"
                  "Accepts 0 to 90: Enter, or leaving the box, holds the number to\n"
                  "0 to 90 and rounds it to a whole percent; the slider and the\n"
                  "drawing follow."},
    {Slider1, "Sediment in the pipe, in percent of the inside diameter: 0 to 90.\n"
              "Letting go of the slider writes the box and redraws the pipe."},
    {txtManningN, "Manning's roughness coefficient n of the pipe, without unit.\n"
                  "Accepts a number above 0.\n"
                  "Set by the material: corrugated plastic tubing 0.015 up to 8 in,\n"
                  "0.017 above 8 up to 12 in, 0.02 above 12 in; clay and concrete\n"
                  "tile 0.013; smooth wall 0.011. For Other, type your own."},
    {txtMaxL, "Maximum length of one lateral, in feet: the longest line whose pipe,\n"
              "flowing full above its sediment (Manning's equation), still carries\n"
              "the drainage water of its strip of field.\n"
              "It is the capacity length stepped to the next multiple of 10 feet\n"
              "above it, so it can be up to 10 feet longer than the pipe's exact\n"
              "capacity. Up to 2,147,483,640 feet; beyond, Calculate warns.\n"
              "Ctrl+S saves the design report (PDF, SVG or PNG) and Ctrl+P prints\n"
              "it, each after calculating as Calculate does."},
    {txtRLength, "Amount of lateral line the area needs, in feet: the area \u00d7 43,560\n"
                 "(square feet in an acre) \u00f7 the spacing, in 10-foot steps: stepped\n"
                 "to the next multiple of 10 feet above it.\n"
                 "Up to 2,147,483,640 feet; beyond, Calculate warns.\n"
                 "Ctrl+S saves the design report (PDF, SVG or PNG) and Ctrl+P prints\n"
                 "it, each after calculating as Calculate does."},
};

} // namespace

const WindowFrame& MainWindowFrame() {
    return Window;
}

std::span<const ControlRow> MainWindowControls() {
    return Controls;
}

std::span<const ControlTip> MainWindowToolTips() {
    return ToolTips;
}

} // namespace drainage::window
