#pragma once

#include "job/JobReport.hpp"
#include "report/ChartModel.hpp"
#include "report/PlanModel.hpp"
#include "report/ReportModel.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class QPainter;
class QPrinter;
class QRectF;
class QSizeF;
class QWidget;

// The report module's one interface, for the window and the command line
// alike. The module is loaded at run time, on the first picture asked for, so
// that the command line links no Qt and the window starts without Qt Svg and
// Qt Print Support. What crosses is finished: the models say every text and
// figure a sheet shows, as the core worked them out, and the module only
// draws them. Exceptions do not cross; a failure comes back as its message.
namespace drainage::report {

// Raised whenever the interface below or the models it takes change shape.
inline constexpr int ReportLibraryVersion = 9;
// The file name of the module, beside the program or in its library folder.
#define DRAINAGE_REPORT_LIBRARY "libdrainage-report.so"
// The function the loader looks up: a ReportLibraryEntry.
#define DRAINAGE_REPORT_LIBRARY_ENTRY "drainage_report_library"

enum class Paper { Letter, A4 };

// Where a picture goes: the file, by its path (UTF-8), whose name tells the
// format (.pdf, .svg or .png, in any letter case), and a descriptor for it.
struct PictureTarget {
    std::string path;
    // 0 or above: an open descriptor the bytes are written to, every write
    // checked, and which is left open: the caller opened it and puts the file
    // in place by its own rule (the path then only names the format and the
    // file in messages). Below 0: the module writes the file itself, whole or
    // not at all, a device or a pipe straight through.
    int descriptor = -1;
};

class ReportLibrary {
public:
    virtual ~ReportLibrary() = default;

    enum class Printed { Printed, NotAsked, Failed };

    // Asked of the user before printing: sets the printer up as the user
    // chooses, true when the user asked to print.
    using ChoosePrinter = std::function<bool(QPrinter& printer)>;

    // Paints the chart (landscape) or the report on the paper in memory and
    // writes it to the target, in the format its name ends with; nothing when
    // written, else why not (the file and the system's reason). What stood at
    // the path is lost only once the new file is whole. A program without Qt
    // of its own gets Qt's offscreen platform for it.
    virtual std::optional<std::string> SaveChart(const PictureTarget& target,
                                                 const ChartModel& chart, Paper paper) = 0;
    virtual std::optional<std::string> SaveReport(const PictureTarget& target,
                                                  const ReportModel& report, Paper paper) = 0;
    // The plan of a field's layout, on a landscape page of its own.
    virtual std::optional<std::string> SavePlan(const PictureTarget& target,
                                                const PlanModel& plan) = 0;

    // Writes a job's sheets, each with its title block, as a PDF of as many
    // pages on the paper, made in memory and written to the target as a chart
    // is; `chart` is the network chart a sheet may draw and `plan` the plan
    // of the field its runs were laid out across (none for a job whose runs
    // were typed).
    virtual std::optional<std::string> SaveSheets(const PictureTarget& target,
                                                  const job::JobReport& report,
                                                  const ChartModel& chart, const PlanModel* plan,
                                                  Paper paper) = 0;

    // A Letter printer named by the report's name (the print box shows it),
    // set up through `choose`, then the report printed on whatever page the
    // user chose. Failed sets `failure` to why: the printer could not be
    // started, or the file printed to could not be written (the file then
    // stands as it was).
    virtual Printed Print(const ReportModel& report, const ChoosePrinter& choose,
                          std::string& failure) = 0;

    // The system's print box over `owner`: true when the user asked to print.
    virtual bool ShowPrintBox(QPrinter& printer, QWidget* owner, const std::string& title) = 0;

    // A job's sheets in the design window: a sheet's size in points, one sheet
    // drawn onto a painter whose units are points, a chart alone drawn into
    // an area of one, one sheet written alone (.pdf, .svg or .png by its
    // name), and every sheet printed, a page each, on a Letter printer named
    // `name` set up through `choose`. A sheet is written as a chart is; Failed
    // sets `failure` to why, as Print does.
    virtual QSizeF SheetSize(Paper paper) = 0;
    virtual void DrawSheet(QPainter& painter, const job::JobReport& report, const ChartModel& chart,
                           const PlanModel* plan, std::size_t sheet, Paper paper) = 0;
    virtual void DrawChart(QPainter& painter, const QRectF& area, const ChartModel& chart) = 0;
    // The plan alone drawn into an area of a painter whose units are points.
    virtual void DrawPlan(QPainter& painter, const QRectF& area, const PlanModel& plan) = 0;
    virtual std::optional<std::string> SaveSheet(const PictureTarget& target,
                                                 const job::JobReport& report,
                                                 const ChartModel& chart, const PlanModel* plan,
                                                 std::size_t sheet, Paper paper) = 0;
    virtual Printed PrintSheets(const job::JobReport& report, const ChartModel& chart,
                                const PlanModel* plan, const std::string& name,
                                const ChoosePrinter& choose, std::string& failure) = 0;
};

// The module's one object; null when it was built for another version.
using ReportLibraryEntry = ReportLibrary* (*)(int version);

} // namespace drainage::report
