#include "toolkit/ModalDialogs.hpp"

#include <QInputDialog>
#include <QLineEdit>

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

} // namespace drainage::toolkit
