#include "RecordingDialogs.hpp"

void RecordingDialogs::showMessage(QMessageBox::Icon icon, const QString& title,
                                   const QString& text) {
    messages.push_back({icon, title, text});
}

std::optional<QString> RecordingDialogs::getText(const QString& title, const QString& label,
                                                 const QString& text) {
    questions.push_back({title, label, text});
    if (answers.empty()) {
        return text;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    if (!answer.ok) {
        return std::nullopt;
    }
    return answer.text;
}
