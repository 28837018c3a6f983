#include "toolkit/TabStops.hpp"

#include <QAbstractButton>
#include <QWidget>

namespace drainage::toolkit {

namespace {

bool isUnselectedGroupOption(QWidget* widget) {
    auto* option = qobject_cast<QAbstractButton*>(widget);
    if (!option || !option->autoExclusive() || !option->isCheckable() || option->isChecked()) {
        return false;
    }
    // A group with nothing selected lets each of its buttons be a stop.
    for (auto* sibling : option->parentWidget()->findChildren<QAbstractButton*>(
             QString(), Qt::FindDirectChildrenOnly)) {
        if (sibling->autoExclusive() && sibling->isChecked()) {
            return true;
        }
    }
    return false;
}

bool isTabStop(QWidget* candidate, QWidget* window) {
    return (candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           candidate->isVisibleTo(window) && candidate->isEnabled() &&
           window->isAncestorOf(candidate) && !isUnselectedGroupOption(candidate);
}

} // namespace

QWidget* nextTabStop(QWidget* from, bool forward) {
    QWidget* window = from->window();
    QWidget* candidate = from;
    do {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (isTabStop(candidate, window)) {
            return candidate;
        }
    } while (candidate != from);
    return nullptr;
}

} // namespace drainage::toolkit
