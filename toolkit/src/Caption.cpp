#include "toolkit/Caption.hpp"

#include <QAccessible>

namespace drainage::toolkit {

Caption::Caption(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

void Caption::setText(const QString& text) {
    const bool appearsOrGoes = this->text().isEmpty() != text.isEmpty();
    QLabel::setText(text);
    if (appearsOrGoes) {
        QAccessibleEvent event(this,
                               text.isEmpty() ? QAccessible::ObjectHide : QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace drainage::toolkit
