#pragma once

#include "toolkit/DocumentDialogs.hpp"
#include "toolkit/ModalDialogs.hpp"

class QWidget;

namespace drainage::toolkit {

// The real boxes of a document window: the plain ones as ModalDialogs shows
// them, and QMessageBox and QFileDialog for the two questions of a document.
class ModalDocumentDialogs : public DocumentDialogs {
public:
    explicit ModalDocumentDialogs(QWidget* owner = nullptr) : owner_(owner), plain_(owner) {}

    void setOwner(QWidget* owner) {
        owner_ = owner;
        plain_.setOwner(owner);
    }

    void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text) override {
        plain_.showMessage(icon, title, text);
    }
    std::optional<QString> getText(const QString& title, const QString& label,
                                   const QString& text) override {
        return plain_.getText(title, label, text);
    }
    std::optional<QString> getSaveFileName(const QString& title, const QString& suggested,
                                           const QStringList& filters) override {
        return plain_.getSaveFileName(title, suggested, filters);
    }
    bool choosePrinter(QPrinter& printer, const QString& title, const PrintBox& box) override {
        return plain_.choosePrinter(printer, title, box);
    }

    UnsavedChoice askUnsaved(const QString& title, const QString& text) override;
    std::optional<QString> getOpenFileName(const QString& title, const QString& folder,
                                           const QStringList& filters) override;

private:
    QWidget* owner_;
    ModalDialogs plain_;
};

} // namespace drainage::toolkit
