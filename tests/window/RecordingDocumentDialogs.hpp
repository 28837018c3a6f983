#pragma once

#include "RecordingDialogs.hpp"
#include "toolkit/DocumentDialogs.hpp"

#include <deque>

// The design window's dialogs answered without showing anything: the plain
// ones by RecordingDialogs (`plain`, said beforehand as there), the questions
// of a document (unsaved changes, a file to open) from a queue of their own.
// A question with no answer waiting, or an answer no question took, fails the
// test.
class RecordingDocumentDialogs : public drainage::toolkit::DocumentDialogs {
public:
    using Choice = drainage::toolkit::DocumentDialogs::UnsavedChoice;

    void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text) override {
        plain.showMessage(icon, title, text);
    }
    std::optional<QString> getText(const QString& title, const QString& label,
                                   const QString& text) override {
        return plain.getText(title, label, text);
    }
    std::optional<QString> getSaveFileName(const QString& title, const QString& suggested,
                                           const QStringList& filters) override {
        return plain.getSaveFileName(title, suggested, filters);
    }
    bool choosePrinter(QPrinter& printer, const QString& title,
                       const drainage::toolkit::PrintBox& box) override {
        return plain.choosePrinter(printer, title, box);
    }
    Choice askUnsaved(const QString& title, const QString& text) override;
    std::optional<QString> getOpenFileName(const QString& title, const QString& folder,
                                           const QStringList& filters) override;

    // The next question about unsaved changes is answered so.
    void AnswerUnsaved(Choice choice) { unsavedReplies_.push_back(choice); }
    // The next open box chooses `path`; an empty path is Cancel.
    void AnswerOpen(const QString& path) { openReplies_.push_back(path); }

    void ExpectEveryReplyUsed();

    RecordingDialogs plain;
    std::deque<QString> unsavedAsked; // each question's text

private:
    std::deque<Choice> unsavedReplies_;
    std::deque<QString> openReplies_;
};
