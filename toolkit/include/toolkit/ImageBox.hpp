#pragma once

#include <QFrame>
#include <QPixmap>

namespace drainage::toolkit {

// A picture box showing an image at its own size from the top-left corner of
// its inner area, cut off at the edges and never stretched.
class ImageBox : public QFrame {
    Q_OBJECT

public:
    explicit ImageBox(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace drainage::toolkit
