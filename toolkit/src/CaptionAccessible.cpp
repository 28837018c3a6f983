#include "CaptionAccessible.hpp"

#include "toolkit/Caption.hpp"

namespace drainage::toolkit {

CaptionAccessible::CaptionAccessible(Caption* caption)
    : QAccessibleWidget(caption, QAccessible::StaticText) {}

Caption* CaptionAccessible::caption() const {
    return static_cast<Caption*>(widget());
}

QString CaptionAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && caption()->accessibleName().isEmpty()) {
        return caption()->text();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State CaptionAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (caption()->text().isEmpty()) {
        state.invisible = true;
    }
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
CaptionAccessible::relations(QAccessible::Relation match) const {
    if (caption()->text().isEmpty()) {
        return {};
    }
    auto related = QAccessibleWidget::relations(match);
    // The caption names the control it is the buddy of.
    if ((match & QAccessible::Labelled) && caption()->buddy()) {
        related.append(
            {QAccessible::queryAccessibleInterface(caption()->buddy()), QAccessible::Labelled});
    }
    return related;
}

} // namespace drainage::toolkit
