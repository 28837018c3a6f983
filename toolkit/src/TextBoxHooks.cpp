#include "toolkit/TextBoxHooks.hpp"

#include "toolkit/KeyCode.hpp"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace drainage::toolkit {

TextBoxHooks::TextBoxHooks(QLineEdit* box, KeyPressHook keyPress, FocusOutHook focusOut)
    : QObject(box), keyPress_(std::move(keyPress)), focusOut_(std::move(focusOut)) {
    box->installEventFilter(this);
}

bool TextBoxHooks::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::KeyPress && keyPress_) {
        const int code = characterCode(*static_cast<QKeyEvent*>(event));
        if (code >= 0) {
            auto passedOn = static_cast<std::int16_t>(code);
            keyPress_(passedOn);
            if (passedOn == 0) {
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && focusOut_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            focusOut_();
        }
    }
    return false;
}

} // namespace drainage::toolkit
