#include "toolkit/ModalDialogs.hpp"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QRegularExpression>

#include <limits>

namespace drainage::toolkit {

void ModalDialogs::showMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(owner_);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(icon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

std::optional<QString> ModalDialogs::getText(const QString& title, const QString& label,
                                             const QString& text) {
    QInputDialog box(owner_);
    box.setWindowTitle(title);
    box.setLabelText(label);
    box.setInputMode(QInputDialog::TextInput);
    // Its line edit would cut a longer answer at 32,767 characters.
    for (auto* line : box.findChildren<QLineEdit*>()) {
        line->setMaxLength(std::numeric_limits<int>::max());
    }
    box.setTextValue(text);
    if (box.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return box.textValue();
}

std::optional<QString> ModalDialogs::getSaveFileName(const QString& title, const QString& suggested,
                                                     const QStringList& filters) {
    QFileDialog box(owner_, title);
    // Qt's own box, as the other boxes are, on every platform.
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    box.setNameFilters(filters);
    box.selectFile(suggested);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    QString path = box.selectedFiles().front();
    // A name typed with no ending takes the chosen filter's first one.
    const QRegularExpressionMatch ending =
        QRegularExpression(QStringLiteral("\\*(\\.[^ )]+)")).match(box.selectedNameFilter());
    if (QFileInfo(path).suffix().isEmpty() && ending.hasMatch()) {
        path += ending.captured(1);
    }
    return path;
}

bool ModalDialogs::choosePrinter(QPrinter& printer, const QString& title, const PrintBox& box) {
    return box(printer, owner_, title);
}

} // namespace drainage::toolkit
