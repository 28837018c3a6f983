#pragma once

#include "toolkit/Dialogs.hpp"

#include <QString>

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>

// Answers the window's dialogs without showing anything, and keeps what was
// asked. A test says beforehand, in order, how each dialog it raises is to be
// answered; a dialog with no reply waiting for it fails the test, and so does a
// reply that no dialog took (see ExpectEveryReplyUsed).
class RecordingDialogs : public drainage::toolkit::Dialogs {
public:
    struct Message {
        QMessageBox::Icon icon;
        QString title;
        QString text;
    };
    struct Question {
        QString title;
        QString label;
        QString offered;
    };
    struct SaveQuestion {
        QString title;
        QString suggested;
        QStringList filters;
    };

    void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text) override;
    std::optional<QString> getText(const QString& title, const QString& label,
                                   const QString& text) override;
    std::optional<QString> getSaveFileName(const QString& title, const QString& suggested,
                                           const QStringList& filters) override;
    bool choosePrinter(QPrinter& printer, const QString& title,
                       const drainage::toolkit::PrintBox& box) override;

    // The next dialog is a message box, closed with its OK button.
    void ExpectMessage() { replies_.push_back({Reply::CloseMessage, {}}); }
    // The next dialog is an input box: the text replaced by `text`, then OK.
    void AnswerOk(const QString& text) { replies_.push_back({Reply::Ok, text}); }
    // The next dialog is an input box, left with the text it offered, then OK.
    void AnswerOkWithOffered() { replies_.push_back({Reply::OkWithOffered, {}}); }
    // The next dialog is an input box, closed with Cancel.
    void AnswerCancel() { replies_.push_back({Reply::Cancel, {}}); }
    // The next dialog is a save box: `path` chosen, or Cancel.
    void AnswerSaveAs(const QString& path) { replies_.push_back({Reply::SaveAs, path}); }
    void AnswerSaveCancel() { replies_.push_back({Reply::CancelSave, {}}); }
    // The next dialog is a print box: printing into a PDF file at `path`
    // (as a print-to-file printer would), or Cancel.
    void AnswerPrintTo(const QString& path) { replies_.push_back({Reply::PrintTo, path}); }
    void AnswerPrintCancel() { replies_.push_back({Reply::CancelPrint, {}}); }

    // Fails the running test for each reply that no dialog took, then forgets them.
    void ExpectEveryReplyUsed();

    std::deque<Message> messages;
    std::deque<Question> questions;
    std::deque<SaveQuestion> saves;
    std::deque<QString> prints; // the print boxes' titles

private:
    struct Reply {
        enum Kind {
            CloseMessage,
            Ok,
            OkWithOffered,
            Cancel,
            SaveAs,
            CancelSave,
            PrintTo,
            CancelPrint
        } kind;
        QString text;
    };
    // The next reply when it is one of the kinds given; nothing (and the test
    // fails) otherwise.
    std::optional<Reply> Take(std::initializer_list<Reply::Kind> kinds, const char* dialog,
                              const std::string& asked);
    static std::string Describe(const Reply& reply);

    std::deque<Reply> replies_;
};
