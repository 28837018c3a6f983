#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QLineEdit;

namespace drainage::toolkit {

// A key-press and a focus-out hook on a line edit.
//
// The key-press hook runs before the box acts on a key that produces a
// character (see characterCode()); the hook may set the code to 0, and the box
// then never sees the key. The focus-out hook runs when the focus moves from the
// box to another control of the same window, not when the whole window loses
// activation or a popup opens.
class TextBoxHooks : public QObject {
    Q_OBJECT

public:
    using KeyPressHook = std::function<void(std::int16_t& code)>;
    using FocusOutHook = std::function<void()>;

    TextBoxHooks(QLineEdit* box, KeyPressHook keyPress, FocusOutHook focusOut = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPressHook keyPress_;
    FocusOutHook focusOut_;
};

} // namespace drainage::toolkit
