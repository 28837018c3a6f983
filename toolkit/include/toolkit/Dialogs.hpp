#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace drainage::toolkit {

// The system's print box for `printer`, modal over `owner`: true when the user
// asked to print. It comes with the library that prints (ShowPrintBox), which
// a program loads only when it prints.
using PrintBox = std::function<bool(QPrinter& printer, QWidget* owner, const QString& title)>;

// The modal boxes the handlers use, behind an interface so that tests can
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

    // Modal file box for saving, offering `suggested` as the file's name and
    // the filters in order ("PDF (*.pdf)"): the path chosen, ending as the
    // filter chosen when the user typed no ending; nothing on Cancel.
    virtual std::optional<QString> getSaveFileName(const QString& title, const QString& suggested,
                                                   const QStringList& filters) = 0;

    // The system's print box for `printer` (`box`), which it sets up as the
    // user chooses: true when the user asked to print.
    virtual bool choosePrinter(QPrinter& printer, const QString& title, const PrintBox& box) = 0;
};

} // namespace drainage::toolkit
