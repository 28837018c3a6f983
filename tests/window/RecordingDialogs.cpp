#include "RecordingDialogs.hpp"

#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>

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
    const std::optional<Reply> reply =
        Take({Reply::Ok, Reply::OkWithOffered, Reply::Cancel}, "an input box",
             "\"" + title.toStdString() + "\": " + label.toStdString());
    if (!reply || reply->kind == Reply::Cancel) {
        return std::nullopt;
    }
    return reply->kind == Reply::Ok ? reply->text : text;
}

std::optional<RecordingDialogs::Reply>
RecordingDialogs::Take(std::initializer_list<Reply::Kind> kinds, const char* dialog,
                       const std::string& asked) {
    if (replies_.empty() ||
        std::find(kinds.begin(), kinds.end(), replies_.front().kind) == kinds.end()) {
        ADD_FAILURE() << dialog << " that the test did not answer: " << asked;
        return std::nullopt;
    }
    const Reply reply = replies_.front();
    replies_.pop_front();
    return reply;
}

std::optional<QString> RecordingDialogs::getSaveFileName(const QString& title,
                                                         const QString& suggested,
                                                         const QStringList& filters) {
    saves.push_back({title, suggested, filters});
    const std::optional<Reply> reply =
        Take({Reply::SaveAs, Reply::CancelSave}, "a save box", "\"" + title.toStdString() + "\"");
    if (!reply || reply->kind == Reply::CancelSave) {
        return std::nullopt;
    }
    return reply->text;
}

bool RecordingDialogs::choosePrinter(
    QPrinter& printer, const QString& title,
    const drainage::toolkit::PrintBox& /*box: the reply stands for it*/) {
    prints.push_back(title);
    const std::optional<Reply> reply = Take({Reply::PrintTo, Reply::CancelPrint}, "a print box",
                                            "\"" + title.toStdString() + "\"");
    if (!reply || reply->kind == Reply::CancelPrint) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(reply->text);
    return true;
}

std::string RecordingDialogs::Describe(const Reply& reply) {
    switch (reply.kind) {
    case Reply::CloseMessage:
        return "OK on a message box";
    case Reply::Cancel:
        return "Cancel on an input box";
    case Reply::Ok:
        return "OK on an input box with \"" + reply.text.toStdString() + "\"";
    case Reply::OkWithOffered:
        return "OK on an input box's offered text";
    case Reply::SaveAs:
        return "saving as " + reply.text.toStdString();
    case Reply::CancelSave:
        return "Cancel on a save box";
    case Reply::PrintTo:
        return "printing into " + reply.text.toStdString();
    case Reply::CancelPrint:
        break;
    }
    return "Cancel on a print box";
}

void RecordingDialogs::ExpectEveryReplyUsed() {
    for (const Reply& reply : replies_) {
        ADD_FAILURE() << "a reply that no dialog took: " << Describe(reply);
    }
    replies_.clear();
}
