#pragma once

#include <QSlider>

namespace drainage::toolkit {

// A horizontal slider that reports a mouse release (whatever the button), and
// a move the user made with the keyboard or the mouse wheel once it is made.
// Setting its value from code reports nothing.
class SliderControl : public QSlider {
    Q_OBJECT

public:
    explicit SliderControl(QWidget* parent = nullptr);

signals:
    void mouseReleased();
    void movedByKeyboardOrWheel();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace drainage::toolkit
