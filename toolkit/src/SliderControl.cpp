#include "toolkit/SliderControl.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace drainage::toolkit {

SliderControl::SliderControl(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void SliderControl::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    emit mouseReleased();
}

void SliderControl::keyPressEvent(QKeyEvent* event) {
    const int before = value();
    QSlider::keyPressEvent(event);
    if (value() != before) {
        emit movedByKeyboardOrWheel();
    }
}

void SliderControl::wheelEvent(QWheelEvent* event) {
    const int before = value();
    QSlider::wheelEvent(event);
    if (value() != before) {
        emit movedByKeyboardOrWheel();
    }
}

} // namespace drainage::toolkit
