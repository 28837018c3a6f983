#pragma once

#include "job/JobReport.hpp"
#include "report/ChartModel.hpp"
#include "report/PlanModel.hpp"
#include "report/ReportLibrary.hpp"
#include "report/ReportModel.hpp"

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

// Writes the chart or the report to a file in the format its name ends with:
// .pdf, .svg or .png (in any letter case). Raises PictureError for any other
// name, or when the file cannot be written.
void WriteChart(const QString& path, const ChartModel& chart, Paper paper);
void WriteReport(const QString& path, const ReportModel& report, Paper paper);
// The plan of a field's layout, on a page of its own (11 by 8.5 inches).
void WritePlan(const QString& path, const PlanModel& plan);

// The sheets of a job's report as a PDF of as many pages, each with its title
// block; `chart` is the network chart a sheet may draw, `plan` the field's
// plan (or none). Raises PictureError
// for a name not ending in .pdf, or when the file cannot be written.
void WriteSheets(const QString& path, const job::JobReport& report, const ChartModel& chart,
                 const PlanModel* plan, Paper paper);

// One sheet of a job's report alone, as .pdf, .svg or .png by its name.
void WriteSheet(const QString& path, const job::JobReport& report, const ChartModel& chart,
                const PlanModel* plan, std::size_t sheet, Paper paper);

// The report on the printer's page, whatever its size; false when the printer
// could not be started.
bool PrintReport(QPrinter& printer, const ReportModel& report);
// Every sheet of a job's report, a page each.
bool PrintSheets(QPrinter& printer, const job::JobReport& report, const ChartModel& chart,
                 const PlanModel* plan);

} // namespace drainage::report
