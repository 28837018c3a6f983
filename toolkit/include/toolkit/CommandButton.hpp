#pragma once

#include <QPushButton>

namespace drainage::toolkit {

// A push button that clicks on Enter as well as on Space while it has the
// focus; a plain QPushButton outside a dialog ignores Enter. It is never a
// default or cancel button.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CommandButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace drainage::toolkit
