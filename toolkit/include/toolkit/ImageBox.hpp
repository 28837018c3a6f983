#pragma once

#include <QFrame>
#include <QPixmap>

namespace drainage::toolkit {

// A sunken box showing an image at its own size from the top-left corner of
// its inner area, cut off at the edges and never stretched.
class ImageBox : public QFrame {
    Q_OBJECT

public:
    explicit ImageBox(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap_;
};

} // namespace drainage::toolkit
