#include "toolkit/ModalDocumentDialogs.hpp"

#include <QFileDialog>
#include <QMessageBox>

namespace drainage::toolkit {

DocumentDialogs::UnsavedChoice ModalDocumentDialogs::askUnsaved(const QString& title,
                                                                const QString& text) {
    QMessageBox box(owner_);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedChoice::Save;
    case QMessageBox::Discard:
        return UnsavedChoice::Discard;
    default:
        return UnsavedChoice::Cancel;
    }
}

std::optional<QString> ModalDocumentDialogs::getOpenFileName(const QString& title,
                                                             const QString& folder,
                                                             const QStringList& filters) {
    QFileDialog box(owner_, title, folder);
    // Qt's own box, as the other boxes are, on every platform.
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::ExistingFile);
    box.setNameFilters(filters);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return box.selectedFiles().front();
}

} // namespace drainage::toolkit
