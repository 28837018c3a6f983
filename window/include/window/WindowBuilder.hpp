#pragma once

#include "window/ControlTable.hpp"

#include <QPalette>
#include <QWidget>

class QButtonGroup;

#include <array>
#include <span>
#include <string>
#include <vector>

namespace drainage::window {

// Turns a control table into the controls of a window: twips to pixels, fonts,
// colours, z-order, a slider's covered end, accessible names, tooltips and the
// tab order. It knows the kinds of control and nothing of what the window does
// with them.
//
// A table it cannot build stops the build with std::logic_error naming the
// control: a row whose container comes after it, a control named twice, a
// describing label that is not a label.
class WindowBuilder {
public:
    WindowBuilder(QWidget& window, const WindowFrame& frame, std::span<const ControlRow> rows,
                  std::span<const ControlTip> tips);

    // The control built for `id`, as the class of its kind; one that was not
    // built, or was built as another class, raises std::logic_error naming it.
    template <typename Widget> Widget* Get(ControlId id) const {
        auto* control = qobject_cast<Widget*>(Built(id));
        if (!control) {
            RefuseKind(id, Widget::staticMetaObject.className());
        }
        return control;
    }

    // The exclusive group of the option buttons in the frame `container`; a
    // container without option buttons raises std::logic_error naming it.
    QButtonGroup* OptionGroup(ControlId container) const;

    // Where the focus stands when the window first shows: the lowest TabIndex.
    QWidget* FirstTabStop() const { return firstTabStop_; }

    // The colours of every control again, from the desktop's palette as it is
    // now: system colours are looked up by role, so they follow its scheme.
    void ApplyColours();

    // A text box's background from now on, as a colour of the table.
    void SetBackColour(QWidget* control, Colour colour);

private:
    struct Slot {
        QWidget* control = nullptr;
        const ControlRow* row = nullptr;
        Colour back = Colour::Default;
        QButtonGroup* options = nullptr; // of a container
    };

    QWidget* BuildControl(const ControlRow& row, QWidget* container);
    void StackOverlaps();
    void CoverSliderEnds();
    void NameForAssistiveTechnology();
    void SetToolTips(std::span<const ControlTip> tips);
    void SetTabOrder();
    void ApplyColours(const Slot& slot, const QPalette& system);
    QWidget* Built(ControlId id) const;
    [[noreturn]] void RefuseKind(ControlId id, const char* className) const;

    struct SharedPalette {
        bool isBox;
        Colour fore, back;
        QPalette palette;
    };

    QWidget& window_;
    std::span<const ControlRow> rows_;
    std::array<Slot, ControlCount> slots_{};
    QWidget* firstTabStop_ = nullptr;
    std::vector<SharedPalette> palettes_;
};

} // namespace drainage::window
