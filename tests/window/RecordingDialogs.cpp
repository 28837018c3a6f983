#include "RecordingDialogs.hpp"

#include <gtest/gtest.h>

void RecordingDialogs::showMessage(QMessageBox::Icon icon, const QString& title,
                                   const QString& text) {
    messages.push_back({icon, title, text});
    if (replies_.empty() || replies_.front().kind != Reply::CloseMessage) {
        ADD_FAILURE() << "a message box that the test did not expect: \"" << title.toStdString()
                      << "\": " << text.toStdString();
        return;
    }
    replies_.pop_front();
}

std::optional<QString> RecordingDialogs::getText(const QString& title, const QString& label,
                                                 const QString& text) {
    questions.push_back({title, label, text});
    if (replies_.empty() || replies_.front().kind == Reply::CloseMessage) {
        ADD_FAILURE() << "an input box that the test did not answer: \"" << title.toStdString()
                      << "\": " << label.toStdString();
        return std::nullopt;
    }
    const Reply reply = replies_.front();
    replies_.pop_front();
    switch (reply.kind) {
    case Reply::Ok:
        return reply.text;
    case Reply::OkWithOffered:
        return text;
    case Reply::Cancel:
    case Reply::CloseMessage:
        break;
    }
    return std::nullopt;
}

void RecordingDialogs::ExpectEveryReplyUsed() {
    for (const Reply& reply : replies_) {
        ADD_FAILURE() << "a reply that no dialog took: "
                      << (reply.kind == Reply::CloseMessage ? "OK on a message box"
                          : reply.kind == Reply::Cancel     ? "Cancel on an input box"
                          : reply.kind == Reply::Ok
                              ? "OK on an input box with \"" + reply.text.toStdString() + "\""
                              : "OK on an input box's offered text");
    }
    replies_.clear();
}
