#include "toolkit/TextBoxHooks.hpp"

#include "toolkit/KeyCode.hpp"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace drainage::toolkit {

TextBoxHooks::TextBoxHooks(QLineEdit* box, KeyPressHandler keyPress, LostFocusHandler lostFocus)
    : QObject(box), keyPress_(std::move(keyPress)), lostFocus_(std::move(lostFocus)) {
    box->installEventFilter(this);
}

bool TextBoxHooks::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::KeyPress && keyPress_) {
        const int code = CharacterCode(*static_cast<QKeyEvent*>(event));
        if (code >= 0) {
            auto keyAscii = static_cast<std::int16_t>(code);
            keyPress_(keyAscii);
            if (keyAscii == 0) {
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && lostFocus_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            lostFocus_();
        }
    }
    return false;
}

} // namespace drainage::toolkit
