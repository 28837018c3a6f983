#include "toolkit/PrintBox.hpp"

#include <QPrintDialog>

namespace drainage::toolkit {

bool ShowPrintBox(QPrinter& printer, QWidget* owner, const QString& title) {
    QPrintDialog box(&printer, owner);
    box.setWindowTitle(title);
    return box.exec() == QDialog::Accepted;
}

} // namespace drainage::toolkit
