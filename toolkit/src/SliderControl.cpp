#include "toolkit/SliderControl.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace drainage::toolkit {

SliderControl::SliderControl(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void SliderControl::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    if (onMouseUp) {
        onMouseUp();
    }
}

void SliderControl::keyPressEvent(QKeyEvent* event) {
    const int before = value();
    QSlider::keyPressEvent(event);
    if (value() != before && onKeyboardOrWheelMove) {
        onKeyboardOrWheelMove();
    }
}

void SliderControl::wheelEvent(QWheelEvent* event) {
    const int before = value();
    QSlider::wheelEvent(event);
    if (value() != before && onKeyboardOrWheelMove) {
        onKeyboardOrWheelMove();
    }
}

} // namespace drainage::toolkit
