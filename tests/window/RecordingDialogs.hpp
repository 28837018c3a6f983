#pragma once

#include "toolkit/Dialogs.hpp"

#include <QString>

#include <deque>

// Answers the window's dialogs without showing anything, and keeps what was
// asked. An input box takes the next queued answer (OK with a text, or Cancel);
// with nothing queued it is answered with OK on the text it offered.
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

    struct Answer {
        bool ok;
        QString text;
    };
    void AnswerOk(const QString& text) { answers.push_back({true, text}); }
    void AnswerCancel() { answers.push_back({false, QString()}); }

    std::deque<Answer> answers;
    std::deque<Message> messages;
    std::deque<Question> questions;
};
