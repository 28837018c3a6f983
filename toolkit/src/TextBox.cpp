#include "toolkit/TextBox.hpp"

#include <QEvent>
#include <QFontMetrics>
#include <QTimer>

#include <limits>

namespace drainage::toolkit {

TextBox::TextBox(const QString& text, QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    setText(text);
}

// The cursor stands between characters: the one at `offset` begins where the
// cursor would stand before it, which lies as far from where the cursor stands
// now as the text between the two is wide, and ends where the cursor would
// stand after it.
QRect TextBox::characterRect(int offset) const {
    const QString text = this->text();
    if (offset < 0 || offset >= text.size()) {
        return {};
    }
    const QFontMetrics metrics(font());
    const auto cursorAt = [&](int position) {
        return metrics.horizontalAdvance(text.left(position));
    };
    const QRect cursor = cursorRect();
    const int shift = cursor.left() + cursor.width() / 2 - cursorAt(cursorPosition());
    const int left = shift + cursorAt(offset);
    return {left, cursor.top(), shift + cursorAt(offset + 1) - left, cursor.height()};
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
