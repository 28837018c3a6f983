#include "toolkit/ModalDialogs.hpp"

#include <QInputDialog>
#include <QMessageBox>

namespace drainage::toolkit {

void ModalDialogs::MsgBox(const QString& prompt, int style, const QString& title) {
    QMessageBox box(owner_);
    box.setWindowTitle(title);
    box.setText(prompt);
    box.setIcon((style & Critical) == Critical ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

QString ModalDialogs::InputBox(const QString& prompt, const QString& title,
                               const QString& defaultText) {
    QInputDialog box(owner_);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(defaultText);
    if (box.exec() != QDialog::Accepted) {
        return QString();
    }
    return box.textValue();
}

} // namespace drainage::toolkit
