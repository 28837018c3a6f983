// What a screen reader hears of the window, through Qt's accessibility
// interfaces: at each stop of the real tab order the focused control's name,
// role and state; the drawing's description after each sediment handler; the
// material caption that is empty until the first calculation; the window.
#include "WindowFixture.hpp"

#include "toolkit/SliderControl.hpp"

#include <QAccessible>
#include <QSet>

#include <functional>
#include <iterator>

namespace {

class Accessibility : public WindowFixture {
protected:
    QAccessibleInterface* Interface(QObject* object) const {
        return QAccessible::queryAccessibleInterface(object);
    }

    // What a screen reader finds focused: the window's focused child.
    QAccessibleInterface* Focused() const { return Interface(window.get())->focusChild(); }

    QString PipeDescription() const {
        return Interface(Control("picPipe"))->text(QAccessible::Description);
    }

    static QString Describing(int percent) {
        return QStringLiteral("Sediment fills %1 % of the inside diameter").arg(percent);
    }
};

struct Stop {
    const char* control;
    QAccessible::Role role;
    const char* name;
    bool editable;
    bool readOnly;
    bool checked;
};

TEST_F(Accessibility, EveryTabStopHasANameRoleAndStateOfItsOwn) {
    using R = QAccessible::Role;
    // From the first stop round to it again; the window starts on Exit.
    const Stop stops[] = {
        {"cmdExit", R::PushButton, "Exit", false, false, false},
        {"txtDC", R::EditableText, "Drainage Coefficient (inch/day)", true, false, false},
        {"txtSpacing", R::EditableText, "Spacing (feet)", true, false, false},
        {"txtDia", R::EditableText, "Inside diameter (inches)", true, false, false},
        {"txtSlope", R::EditableText, "Slope (%)", true, false, false},
        {"cmdCalculate", R::PushButton, "Calculate", false, false, false},
        {"txtMaxL", R::EditableText, "Maximum length (feet)", false, true, false},
        {"optPlastic", R::RadioButton, "Corrugated plastic tubing", false, false, true},
        {"txtArea", R::EditableText, "Area (acre)", true, false, false},
        {"txtRLength", R::EditableText, "Amount Required  (feet)", false, true, false},
        {"Picture1", R::Graphic, "Field in section: drain laterals in the soil under the crop",
         false, false, false},
        {"picPipe", R::Graphic, "Pipe cross-section", false, false, false},
        {"txtSediment", R::EditableText, "Percentage Sedimentation (%)", true, false, false},
        {"Slider1", R::Slider, "Sediment, 0 to 90 %", false, false, false},
        {"cmdExit", R::PushButton, "Exit", false, false, false},
    };
    QSet<QString> names;
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.control);
        QAccessibleInterface* focused = Focused();
        ASSERT_NE(focused, nullptr);
        ASSERT_EQ(focused->object(), Control(stop.control));
        EXPECT_EQ(focused->role(), stop.role);
        EXPECT_EQ(focused->text(QAccessible::Name), stop.name);
        const QAccessible::State state = focused->state();
        EXPECT_TRUE(state.focusable && state.focused);
        EXPECT_FALSE(state.invisible);
        EXPECT_EQ(state.editable, stop.editable);
        EXPECT_EQ(state.readOnly, stop.readOnly);
        EXPECT_EQ(state.checked, stop.checked);
        // A read-only box offers no editing; an editable one does.
        if (stop.role == R::EditableText) {
            EXPECT_EQ(focused->editableTextInterface() != nullptr, stop.editable);
            ASSERT_NE(focused->textInterface(), nullptr);
            const auto* box = qobject_cast<QLineEdit*>(focused->object());
            QAccessibleTextInterface* text = focused->textInterface();
            EXPECT_EQ(text->text(0, text->characterCount()), box->text());
            EXPECT_EQ(focused->text(QAccessible::Value), box->text());
        }
        names.insert(focused->text(QAccessible::Name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // No two stops sound alike: the slider is not taken for the sediment box.
    EXPECT_EQ(names.size(), static_cast<qsizetype>(std::size(stops) - 1));
}

TEST_F(Accessibility, TheDrawingDescribesTheSedimentAfterEveryHandler) {
    EXPECT_EQ(PipeDescription(), Describing(0)) << "at start";
    QLineEdit* box = Box("txtSediment");
    auto* slider = Control<drainage::toolkit::SliderControl>("Slider1");
    struct Step {
        const char* what;
        std::function<void()> act;
        int percent;
    };
    const Step steps[] = {
        {"Enter 25",
         [&] {
             TypeInto(box, "25");
             QTest::keyClick(box, Qt::Key_Return);
         },
         25},
        {"leave the box at 40.5",
         [&] {
             TypeInto(box, "40.5");
             FocusOn(Control("cmdCalculate"));
         },
         40},
        {"Enter above 90",
         [&] {
             TypeInto(box, "120");
             QTest::keyClick(box, Qt::Key_Return);
         },
         90},
        {"the slider's Home key",
         [&] {
             FocusOn(slider);
             QTest::keyClick(slider, Qt::Key_Home);
         },
         0},
        {"a release on the slider",
         [&] {
             slider->setValue(63);
             QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier,
                               slider->handleRect().center());
         },
         63},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ASSERT_EQ(box->text(), QStringLiteral(" %1").arg(step.percent));
        EXPECT_EQ(PipeDescription(), Describing(step.percent));
    }
}

TEST_F(Accessibility, TheEmptyMaterialCaptionAnnouncesNothingUntilACalculationWritesIt) {
    QAccessibleInterface* caption = Interface(Control("Label3"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->role(), QAccessible::StaticText);
    EXPECT_TRUE(caption->state().invisible);
    EXPECT_EQ(caption->text(QAccessible::Name), "");
    // Not even the name of the frame it lies in.
    EXPECT_TRUE(caption->relations().isEmpty());

    QTest::mouseClick(Control("cmdCalculate"), Qt::LeftButton);
    EXPECT_FALSE(caption->state().invisible);
    EXPECT_EQ(caption->text(QAccessible::Name), "Corrugated plastic tubing");
}

TEST_F(Accessibility, LabelsNameTheBoxesTheyDescribe) {
    QAccessibleInterface* label = Interface(Control("lblInput(3)"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(QAccessible::Name), "Inside diameter (inches)");
    const auto labelled = label->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.front().first->object(), Box("txtDia"));
}

// Manning's n is hidden and read-only with a fixed material, shown and
// editable with "Other": what a screen reader hears follows the box.
TEST_F(Accessibility, TheRoughnessBoxIsEditableExactlyWhileItCanBeTypedInto) {
    QAccessibleInterface* n = Interface(Box("txtManningN"));
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->state().invisible);
    EXPECT_TRUE(n->state().readOnly);
    EXPECT_FALSE(n->state().editable);

    dialogs.AnswerOk(QStringLiteral("0.03"));
    QTest::mouseClick(Control("optOtherM"), Qt::LeftButton);
    EXPECT_FALSE(n->state().invisible);
    EXPECT_FALSE(n->state().readOnly);
    EXPECT_TRUE(n->state().editable);
    ASSERT_NE(n->editableTextInterface(), nullptr);
    EXPECT_EQ(n->text(QAccessible::Name), "Manning's n");
    EXPECT_EQ(n->text(QAccessible::Value), "0.03");

    QTest::mouseClick(Control("optSmoothW"), Qt::LeftButton);
    EXPECT_TRUE(n->state().readOnly);
    EXPECT_FALSE(n->state().editable);
    EXPECT_EQ(n->editableTextInterface(), nullptr);
}

TEST_F(Accessibility, TheWindowIsAWindowNamedByItsCaption) {
    QAccessibleInterface* frame = Interface(window.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), "Lateral Specifications");
}

} // namespace
