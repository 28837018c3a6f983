#pragma once

#include "toolkit/Dialogs.hpp"

#include <QString>

#include <deque>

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

    void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text) override;
    std::optional<QString> getText(const QString& title, const QString& label,
                                   const QString& text) override;

    // The next dialog is a message box, closed with its OK button.
    void ExpectMessage() { replies_.push_back({Reply::CloseMessage, {}}); }
    // The next dialog is an input box: the text replaced by `text`, then OK.
    void AnswerOk(const QString& text) { replies_.push_back({Reply::Ok, text}); }
    // The next dialog is an input box, left with the text it offered, then OK.
    void AnswerOkWithOffered() { replies_.push_back({Reply::OkWithOffered, {}}); }
    // The next dialog is an input box, closed with Cancel.
    void AnswerCancel() { replies_.push_back({Reply::Cancel, {}}); }

    // Fails the running test for each reply that no dialog took, then forgets them.
    void ExpectEveryReplyUsed();

    std::deque<Message> messages;
    std::deque<Question> questions;

private:
    struct Reply {
        enum Kind { CloseMessage, Ok, OkWithOffered, Cancel } kind;
        QString text;
    };
    std::deque<Reply> replies_;
};
