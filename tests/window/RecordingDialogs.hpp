#pragma once

#include "toolkit/Dialogs.hpp"

#include <QString>
#include <QStringList>

#include <deque>

// Answers the window's dialogs without showing anything, and keeps what was
// asked. An input box takes the next queued answer (OK with a text, or Cancel);
// with nothing queued it is answered with OK on its default text.
class RecordingDialogs : public drainage::toolkit::Dialogs {
public:
    struct Message {
        QString prompt;
        int style;
        QString title;
    };
    struct Question {
        QString prompt;
        QString title;
        QString defaultText;
    };

    void MsgBox(const QString& prompt, int style, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;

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
