#pragma once

#include "toolkit/Dialogs.hpp"

class QWidget;

namespace drainage::toolkit {

// The real boxes: QMessageBox, QInputDialog, QFileDialog and the print box it
// is given, modal over the owner window.
class ModalDialogs : public Dialogs {
public:
    explicit ModalDialogs(QWidget* owner = nullptr) : owner_(owner) {}

    void setOwner(QWidget* owner) { owner_ = owner; }

    void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text) override;
    std::optional<QString> getText(const QString& title, const QString& label,
                                   const QString& text) override;
    std::optional<QString> getSaveFileName(const QString& title, const QString& suggested,
                                           const QStringList& filters) override;
    bool choosePrinter(QPrinter& printer, const QString& title, const PrintBox& box) override;

private:
    QWidget* owner_;
};

} // namespace drainage::toolkit
