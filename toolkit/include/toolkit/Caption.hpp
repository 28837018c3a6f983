#pragma once

#include <QLabel>

namespace drainage::toolkit {

// A label of plain text. While it has no text, assistive technology does not
// see it: an empty caption announces nothing, rather than the name of the frame
// it lies in.
class Caption : public QLabel {
    Q_OBJECT

public:
    explicit Caption(const QString& text, QWidget* parent = nullptr);

    // As QLabel::setText, and tells assistive technology when the caption
    // appears or goes. Call it through a Caption, not a QLabel.
    void setText(const QString& text);
};

} // namespace drainage::toolkit
