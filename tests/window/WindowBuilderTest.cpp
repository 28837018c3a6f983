// The builder on small tables of its own: what it makes of a good one, and that
// a table it cannot build stops it at once with the name of the control.
#include "window/WindowBuilder.hpp"

#include "toolkit/Caption.hpp"
#include "toolkit/TextBox.hpp"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace drainage::window;

constexpr WindowFrame Frame{"Builder test", 3000, 1500};

ControlRow Row(ControlId id, const char* name, Kind kind, std::optional<ControlId> container,
               AccessibleName describedBy = nullptr) {
    return {id,
            name,
            kind,
            container,
            0,
            0,
            600,
            300,
            0,
            "",
            Align::Left,
            Colour::Default,
            Colour::Default,
            FontStyle{},
            Plain,
            describedBy};
}

const ControlRow Frame1 = Row(ControlId::Frame1, "Frame1", Kind::Frame, TopLevel);
const ControlRow Dia =
    Row(ControlId::txtDia, "txtDia", Kind::TextBox, ControlId::Frame1, ControlId::lblInput3);
const ControlRow DiaLabel =
    Row(ControlId::lblInput3, "lblInput(3)", Kind::Label, ControlId::Frame1);

TEST(WindowBuilder, GivesEachControlAsTheClassOfItsKind) {
    QWidget window;
    auto label = DiaLabel;
    label.text = "Inside diameter (inches)";
    const std::vector<ControlRow> rows = {Frame1, label, Dia};
    WindowBuilder built(window, Frame, rows, {});
    QLineEdit* box = built.Get<QLineEdit>(ControlId::txtDia);
    EXPECT_EQ(box->objectName(), "txtDia");
    EXPECT_EQ(box->parentWidget(), built.Get<QGroupBox>(ControlId::Frame1));
    EXPECT_EQ(box->accessibleName(), "Inside diameter (inches)");
    EXPECT_EQ(built.Get<drainage::toolkit::Caption>(ControlId::lblInput3)->buddy(), box);
    EXPECT_EQ(window.windowTitle(), "Builder test");
    EXPECT_EQ(window.size(), QSize(200, 100));
}

TEST(WindowBuilder, OptionButtonsOfAFrameFormOneGroup) {
    QWidget window;
    auto first = Row(ControlId::optPlastic, "optPlastic", Kind::OptionButton, ControlId::Frame1);
    first.state = Selected;
    const auto second =
        Row(ControlId::optOtherM, "optOtherM", Kind::OptionButton, ControlId::Frame1);
    const std::vector<ControlRow> rows = {Frame1, first, second};
    WindowBuilder built(window, Frame, rows, {});
    QButtonGroup* group = built.OptionGroup(ControlId::Frame1);
    EXPECT_TRUE(group->exclusive());
    EXPECT_EQ(group->buttons().size(), 2);
    EXPECT_EQ(group->checkedButton(), built.Get<QRadioButton>(ControlId::optPlastic));
    built.Get<QRadioButton>(ControlId::optOtherM)->click();
    EXPECT_EQ(group->checkedButton(), built.Get<QRadioButton>(ControlId::optOtherM));
}

// What the message of a refused build must name.
std::string Refusal(const std::vector<ControlRow>& rows) {
    QWidget window;
    try {
        WindowBuilder built(window, Frame, rows, {});
        built.Get<QLineEdit>(ControlId::txtDia);
        built.OptionGroup(ControlId::Frame1);
    } catch (const std::logic_error& refused) {
        return refused.what();
    }
    return "built";
}

TEST(WindowBuilder, RefusesATableItCannotBuildNamingTheControl) {
    auto asLabel = Dia;
    asLabel.kind = Kind::Label;
    auto describedByABox = Dia;
    describedByABox.describedBy = ControlId::txtDC;
    const auto box = Row(ControlId::txtDC, "txtDC", Kind::TextBox, ControlId::Frame1);
    struct Case {
        const char* what;
        std::vector<ControlRow> rows;
        const char* message;
    };
    const Case cases[] = {
        {"a box built as a label",
         {Frame1, DiaLabel, asLabel},
         "control table: txtDia is not a QLineEdit"},
        {"a control before its container",
         {DiaLabel, Frame1, Dia},
         "control table: lblInput(3) comes before its container"},
        {"a control named twice",
         {Frame1, DiaLabel, Dia, Dia},
         "control table: txtDia has two rows"},
        {"described by a box",
         {Frame1, box, describedByABox},
         "control table: txtDC is not a drainage::toolkit::Caption"},
        {"no row for the control",
         {Frame1, DiaLabel},
         "control table: no row for control number 21"},
        {"a frame without options",
         {Frame1, DiaLabel, Dia},
         "control table: Frame1 holds no option buttons"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Refusal(c.rows), c.message) << c.what;
    }
}

} // namespace
