#include "toolkit/TextBox.hpp"

#include <QEvent>
#include <QTimer>

#include <limits>

namespace drainage::toolkit {

TextBox::TextBox(const QString& text, QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    setText(text);
}

bool TextBox::event(QEvent* event) {
    if (event->type() != QEvent::WindowActivate || hasFocus() || !hasSelectedText()) {
        return QLineEdit::event(event);
    }
    // QLineEdit answers the activation with a queued deselection; a second call
    // queued after it puts the selection back, unless something changed the box
    // in between.
    const QString text = this->text();
    const int start = selectionStart();
    const int length = selectionLength();
    const bool cursorAtStart = cursorPosition() == start;
    const bool handled = QLineEdit::event(event);
    QTimer::singleShot(0, this, [this, text, start, length, cursorAtStart] {
        if (hasFocus() || hasSelectedText() || this->text() != text) {
            return;
        }
        if (cursorAtStart) {
            setSelection(start + length, -length);
        } else {
            setSelection(start, length);
        }
    });
    return handled;
}

} // namespace drainage::toolkit
