#pragma once

#include <QAccessibleWidget>

namespace drainage::toolkit {

class Caption;

// A caption is static text named by its text; while it is empty it is invisible
// and labels nothing, so that a screen reader neither stops at it nor names it
// after the frame around it.
class CaptionAccessible : public QAccessibleWidget {
public:
    explicit CaptionAccessible(Caption* caption);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

private:
    Caption* caption() const;
};

} // namespace drainage::toolkit
