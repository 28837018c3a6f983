#pragma once

#include <QMessageBox>
#include <QString>

#include <optional>

namespace drainage::toolkit {

// The two modal boxes the handlers use, behind an interface so that tests can
// answer them without any real modal dialog.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Modal message box with one OK button; returns when the user has closed it.
    virtual void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text) = 0;

    // Modal one-line text input offering `text`: the text as the user left it on
    // OK, nothing on Cancel.
    virtual std::optional<QString> getText(const QString& title, const QString& label,
                                           const QString& text) = 0;
};

} // namespace drainage::toolkit
