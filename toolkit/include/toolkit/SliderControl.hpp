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

    // The right-hand `pixels` of the slider lie under another control: the
    // groove, the ticks and the handle's travel end before them.
    void setCoveredRight(int pixels);
    int coveredRight() const { return coveredRight_; }

    // Where the handle is drawn for the current position.
    QRect handleRect() const;

signals:
    void mouseReleased();
    void movedByKeyboardOrWheel();

protected:
    void initStyleOption(QStyleOptionSlider* option) const override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int coveredRight_ = 0;
};

} // namespace drainage::toolkit
