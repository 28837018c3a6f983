#include "RecordingDialogs.hpp"

void RecordingDialogs::MsgBox(const QString& prompt, int style, const QString& title) {
    messages.push_back({prompt, style, title});
}

QString RecordingDialogs::InputBox(const QString& prompt, const QString& title,
                                   const QString& defaultText) {
    questions.push_back({prompt, title, defaultText});
    if (answers.empty()) {
        return defaultText;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer.ok ? answer.text : QString();
}
