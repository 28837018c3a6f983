#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QLineEdit;

namespace drainage::toolkit {

// KeyPress and LostFocus for a text box.
//
// KeyPress runs before the box acts on a key that produces a character; the
// handler may set the code to 0, and the box then never sees the key.
// LostFocus runs when the focus moves from the box to another control of the
// same window, not when the whole window loses activation or a popup opens.
class TextBoxHooks : public QObject {
    Q_OBJECT

public:
    using KeyPressHandler = std::function<void(std::int16_t& keyAscii)>;
    using LostFocusHandler = std::function<void()>;

    TextBoxHooks(QLineEdit* box, KeyPressHandler keyPress, LostFocusHandler lostFocus = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPressHandler keyPress_;
    LostFocusHandler lostFocus_;
};

} // namespace drainage::toolkit
