#pragma once

#include <QString>

namespace drainage::toolkit {

// The two modal boxes the handlers use, behind an interface so that tests can
// answer them without any real modal dialog.
class Dialogs {
public:
    // Message box style: one OK button and the stop icon.
    static constexpr int Critical = 16;

    virtual ~Dialogs() = default;

    // Modal message box; returns when the user has answered it.
    virtual void MsgBox(const QString& prompt, int style, const QString& title) = 0;

    // Modal input box: the text as left on OK, the empty text on Cancel.
    virtual QString InputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
};

} // namespace drainage::toolkit
