#include "toolkit/KeyCode.hpp"

#include <QKeyEvent>

namespace drainage::toolkit {

int characterCode(const QKeyEvent& event) {
    const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool controlOnly =
        (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
        Qt::ControlModifier;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return -1; // moves the focus; never reaches a box
    case Qt::Key_M:
        if (controlOnly) {
            return 13;
        }
        break;
    case Qt::Key_J:
        if (controlOnly) {
            return 10;
        }
        break;
    default:
        break;
    }
    if (controlOnly && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        return event.key() - Qt::Key_A + 1;
    }
    const QString text = event.text();
    if (text.isEmpty()) {
        return -1;
    }
    return text.at(0).unicode();
}

} // namespace drainage::toolkit
