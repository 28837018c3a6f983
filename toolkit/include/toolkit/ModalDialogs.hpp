#pragma once

#include "toolkit/Dialogs.hpp"

class QWidget;

namespace drainage::toolkit {

// The real boxes: QMessageBox and QInputDialog, modal over the owner window.
class ModalDialogs : public Dialogs {
public:
    explicit ModalDialogs(QWidget* owner = nullptr) : owner_(owner) {}

    void SetOwner(QWidget* owner) { owner_ = owner; }

    void MsgBox(const QString& prompt, int style, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;

private:
    QWidget* owner_;
};

} // namespace drainage::toolkit
