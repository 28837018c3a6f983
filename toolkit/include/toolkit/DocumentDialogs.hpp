#pragma once

#include "toolkit/Dialogs.hpp"

#include <QString>
#include <QStringList>

#include <optional>

namespace drainage::toolkit {

// The boxes a window over a document file asks besides the plain ones: which
// file to open, and what to do with unsaved changes before they would go.
class DocumentDialogs : public Dialogs {
public:
    enum class UnsavedChoice { Save, Discard, Cancel };

    // Modal box naming what would be lost (`text`), with Save, Discard and
    // Cancel; Escape and closing the box are Cancel.
    virtual UnsavedChoice askUnsaved(const QString& title, const QString& text) = 0;

    // Modal file box for opening an existing file, starting in `folder`, with
    // the filters in order: the path chosen, nothing on Cancel.
    virtual std::optional<QString> getOpenFileName(const QString& title, const QString& folder,
                                                   const QStringList& filters) = 0;
};

} // namespace drainage::toolkit
