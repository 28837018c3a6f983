#pragma once

#include "report/ReportModel.hpp"

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

// What the window asks of the report library, which it loads at run time on
// its first save or print, so that starting the window loads neither the
// library nor the Qt parts it draws with (Svg, Print Support). Qt's own types
// cross, as the window and the library share one Qt; exceptions do not.
namespace drainage::report {

// Raised whenever the interface below changes shape.
inline constexpr int ReportLibraryVersion = 2;
// The loader looks this function up (a ReportLibraryEntry) beside the command
// line's entry, in the same library file.
#define DRAINAGE_REPORT_LIBRARY_ENTRY "drainage_report_library"

class ReportLibrary {
public:
    virtual ~ReportLibrary() = default;

    enum class Printed { Printed, NotAsked, Failed };

    // Asked of the user before printing: sets the printer up as the user
    // chooses, true when the user asked to print.
    using ChoosePrinter = std::function<bool(QPrinter& printer)>;

    // Writes the report on Letter paper to the file, in the format its name
    // ends with (.pdf, .svg or .png); nothing when written, else why not.
    virtual std::optional<std::string> Save(const QString& path, const ReportModel& report) = 0;

    // A Letter printer named `name` (the print box shows it), set up through
    // `choose`, then the report printed on whatever page the user chose.
    // Failed sets `failure` to why: the printer could not be started, or the
    // file printed to could not be written (the file then stands as it was).
    virtual Printed Print(const ReportModel& report, const QString& name,
                          const ChoosePrinter& choose, std::string& failure) = 0;

    // The system's print box over `owner`: true when the user asked to print.
    virtual bool ShowPrintBox(QPrinter& printer, QWidget* owner, const QString& title) = 0;
};

// The library's one object; null when it was built for another version.
using ReportLibraryEntry = ReportLibrary* (*)(int version);

} // namespace drainage::report
