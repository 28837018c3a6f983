#pragma once

#include "job/JobReport.hpp"
#include "report/ChartModel.hpp"
#include "report/PlanModel.hpp"
#include "report/ReportLibrary.hpp"
#include "report/ReportModel.hpp"

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <stdexcept>

class QPrinter;

namespace drainage::report {

// A picture that could not be written: the message says which file and why.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The paper upright, in points.
QSizeF PaperPoints(Paper paper);

enum class PictureKind { Pdf, Svg, Png };

// The kind a file's name ends with: .pdf, .svg or .png (in any letter case);
// raises PictureError for any other name.
PictureKind PictureKindOf(const QString& path);

// The chart (landscape on the paper) or the report as the bytes of a file of
// the kind given; raises PictureError when the picture cannot be made.
QByteArray ChartBytes(PictureKind kind, const ChartModel& chart, Paper paper);
QByteArray ReportBytes(PictureKind kind, const ReportModel& report, Paper paper);

// Writes the bytes to the file so that nothing there is lost: a regular file
// (or a new one) is replaced only once the new one is whole (a link followed,
// its target replaced; the old file's mode kept); a device or a pipe is written
// straight through. Raises PictureError, naming the file and giving the
// system's reason, when a write or the closing fails: the old file then stands.
void SaveBytes(const QString& path, const QByteArray& bytes);

// Writes the bytes to an open descriptor, every write checked, and leaves it
// open: whoever opened it puts the file in place. Raises PictureError naming
// `path` (the file the descriptor is for) with the system's reason.
void WriteBytes(int descriptor, const QString& path, const QByteArray& bytes);

// Writes the chart or the report to a file in the format its name ends with,
// as SaveBytes does. Raises PictureError for a name of no known kind, or when
// the file cannot be written.
void WriteChart(const QString& path, const ChartModel& chart, Paper paper);
void WriteReport(const QString& path, const ReportModel& report, Paper paper);
// The plan of a field's layout, on a page of its own (11 by 8.5 inches).
void WritePlan(const QString& path, const PlanModel& plan);
// The plan as the bytes of a file of the kind given.
QByteArray PlanBytes(PictureKind kind, const PlanModel& plan);

// The sheets of a job's report as a PDF of as many pages, each with its title
// block; `chart` is the network chart a sheet may draw, `plan` the field's
// plan (or none). Raises PictureError
// for a name not ending in .pdf, or when the file cannot be written.
void WriteSheets(const QString& path, const job::JobReport& report, const ChartModel& chart,
                 const PlanModel* plan, Paper paper);

// The same sheets as the bytes of that PDF, made in memory; raises PictureError
// as WriteSheets does, `path` naming the file they are for.
QByteArray SheetsBytes(const QString& path, const job::JobReport& report, const ChartModel& chart,
                       const PlanModel* plan, Paper paper);

// One sheet of a job's report alone, as the bytes of a file of the kind given.
QByteArray SheetBytes(PictureKind kind, const job::JobReport& report, const ChartModel& chart,
                      const PlanModel* plan, std::size_t sheet, Paper paper);

// One sheet of a job's report alone, as .pdf, .svg or .png by its name.
void WriteSheet(const QString& path, const job::JobReport& report, const ChartModel& chart,
                const PlanModel* plan, std::size_t sheet, Paper paper);

// The report on the printer's page, whatever its size; false when the printer
// could not be started. Printed to a PDF file, the file is written as
// SaveBytes writes, raising PictureError when it cannot be.
bool PrintReport(QPrinter& printer, const ReportModel& report);
// Every sheet of a job's report, a page each, printed to a file as the report
// is.
bool PrintSheets(QPrinter& printer, const job::JobReport& report, const ChartModel& chart,
                 const PlanModel* plan);

} // namespace drainage::report
