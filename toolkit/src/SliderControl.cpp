#include "toolkit/SliderControl.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace drainage::toolkit {

SliderControl::SliderControl(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void SliderControl::setCoveredRight(int pixels) {
    coveredRight_ = pixels;
    update();
}

// Painting, hit-testing and the mapping of mouse positions to values all ask
// for this option, so all of them keep clear of the covered part.
void SliderControl::initStyleOption(QStyleOptionSlider* option) const {
    QSlider::initStyleOption(option);
    option->rect.setRight(option->rect.right() - coveredRight_);
}

QRect SliderControl::handleRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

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
