#pragma once

#include <QLineEdit>

namespace drainage::toolkit {

// A single-line text box that keeps every character typed, pasted or written
// into it (a plain QLineEdit cuts its text at 32,767 characters), and keeps
// its selection while it does not have the focus, also when its window is
// activated again (a plain QLineEdit drops the selection of a box without the
// focus then, so a selection made while a modal box was open would be lost
// once it closes).
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(const QString& text, QWidget* parent = nullptr);

    // Where the character at `offset` is drawn, in the box's coordinates, as
    // the box now scrolls its text; a null rectangle outside the text.
    QRect characterRect(int offset) const;

protected:
    bool event(QEvent* event) override;
};

} // namespace drainage::toolkit
