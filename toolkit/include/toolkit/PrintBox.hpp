#pragma once

class QPrinter;
class QString;
class QWidget;

namespace drainage::toolkit {

// The system's print box (QPrintDialog) for `printer`, modal over `owner`; it
// sets the printer up as the user chooses: true when the user asked to print.
bool ShowPrintBox(QPrinter& printer, QWidget* owner, const QString& title);

} // namespace drainage::toolkit
