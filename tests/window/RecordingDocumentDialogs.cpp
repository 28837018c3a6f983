#include "RecordingDocumentDialogs.hpp"

#include <gtest/gtest.h>

RecordingDocumentDialogs::Choice RecordingDocumentDialogs::askUnsaved(const QString& title,
                                                                      const QString& text) {
    unsavedAsked.push_back(text);
    if (unsavedReplies_.empty()) {
        ADD_FAILURE() << "a question about unsaved changes that the test did not answer: \""
                      << title.toStdString() << "\": " << text.toStdString();
        return Choice::Cancel;
    }
    const Choice choice = unsavedReplies_.front();
    unsavedReplies_.pop_front();
    return choice;
}

std::optional<QString> RecordingDocumentDialogs::getOpenFileName(const QString& title,
                                                                 const QString&,
                                                                 const QStringList&) {
    if (openReplies_.empty()) {
        ADD_FAILURE() << "an open box that the test did not answer: \"" << title.toStdString()
                      << "\"";
        return std::nullopt;
    }
    const QString path = openReplies_.front();
    openReplies_.pop_front();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

void RecordingDocumentDialogs::ExpectEveryReplyUsed() {
    plain.ExpectEveryReplyUsed();
    EXPECT_TRUE(unsavedReplies_.empty())
        << unsavedReplies_.size() << " answers to unsaved changes that no question took";
    EXPECT_TRUE(openReplies_.empty())
        << openReplies_.size() << " open boxes' answers that no box took";
    unsavedReplies_.clear();
    openReplies_.clear();
}
