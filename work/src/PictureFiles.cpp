/*
 * Makes the program's pictures: charts, reports, sheets and plans, each saved to a named file. A
 * public function builds or receives a model, fetches the report library through Library, and has
 * Put open the output and run a callback that paints into it. The library is fetched before Put
 * runs, so where there is none the output is left unopened. No state is kept here between calls. A
 * failure caught here leaves a message on the error stream and gives CannotRead, while Done means
 * that the output was committed.
 */
#include "work/PictureFiles.hpp"

#include "report/NetworkChart.hpp"
#include "report/PipeReport.hpp"
#include "report/ReportContent.hpp"
#include "report/ReportLibrary.hpp"
#include "report/ReportLoader.hpp"
#include "tables/InputOutputError.hpp"
#include "tables/OutputFile.hpp"
#include "work/CommandName.hpp"
#include "work/ExitStatus.hpp"
#include "work/RunFiles.hpp"

#include <chrono>
#include <ctime>
#include <optional>

namespace drainage::cli {

namespace {

// Today as the sheets date themselves: 2027-01-03.
std::string Today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    ::localtime_r(&now, &local);
    // A date such as 2027-01-03 takes ten characters and a closing null, so sixteen leaves five to
    // spare.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

report::Paper PaperOf(bool a4) {
    return a4 ? report::Paper::A4 : report::Paper::Letter;
}

// Null means that the reason is already on the error stream, so callers return CannotRead without
// a message of their own. The pointer is used and never deleted here.
report::ReportLibrary* Library(std::ostream& errors) {
    std::string failure;
    report::ReportLibrary* library =
        report::LoadReportLibrary(report::InstalledReportPlaces(), failure);
    if (library == nullptr) {
        errors << CommandName << ": " << failure << ", so " << CommandName
               << " makes no pictures\n";
    }
    return library;
}

// The library paints and writes to the output's descriptor, every write
// checked; the file is put in place here, by the rule every output of the
// program follows, and only once the picture is whole.
template <typename Saving>
int Put(const std::string& file, const Saving& save, std::ostream& errors) {
    // A value here is the reason to refuse the file name. The check comes before OutputFile is
    // constructed, so a refused name opens nothing.
    if (const std::optional<std::string> kind = PictureKindError("the picture", file)) {
        errors << CommandName << ": " << *kind << '\n';
        return CannotRead;
    }
    // Opening, painting and committing all sit inside the try, so an InputOutputError from any of
    // them becomes a message and CannotRead. Exceptions of other types pass through to the caller.
    try {
        OutputFile output(file);
        // The callback gives nothing on success and the text of the fault otherwise. Returning on
        // a fault skips Commit, so a half-painted picture is not put in place.
        if (const std::optional<std::string> failure =
                save(report::PictureTarget{file, output.Descriptor()})) {
            errors << CommandName << ": " << *failure << '\n';
            return CannotRead;
        }
        output.Commit();
    } catch (const InputOutputError& error) {
        errors << CommandName << ": " << error.what() << '\n';
        return CannotRead;
    }
    return Done;
}

// The chart is taken by value because the footer is set on it below, leaving the caller's model as
// it was.
int SaveChart(report::ChartModel chart, const std::string& file, bool a4, std::ostream& errors) {
    report::ReportLibrary* library = Library(errors);
    if (library == nullptr) {
        return CannotRead;
    }
    // The dated footer is added here for the table and network charts alike. The chart that
    // WriteSheets builds does not pass through this step.
    chart.footer = report::SheetFooter(Today());
    // The callback holds references to locals, which is sound because Put runs it before returning
    // and does not keep it.
    return Put(
        file,
        [&](const report::PictureTarget& target) {
            return library->SaveChart(target, chart, PaperOf(a4));
        },
        errors);
}

// An empty model means that the question had no answer, and `what` names it in the message: "pipe"
// gives "the pipe cannot be worked out". The library is looked for first, so when both are wanting
// only the library's message appears. Past the check the model is known to hold a value, which the
// callback relies on.
int SaveReport(const std::optional<report::ReportModel>& model, std::string_view what,
               const std::string& file, bool a4, std::ostream& errors) {
    report::ReportLibrary* library = Library(errors);
    if (library == nullptr) {
        return CannotRead;
    }
    if (!model) {
        errors << CommandName << ": the " << what
               << " cannot be worked out, so there is no report to write\n";
        return CannotRead;
    }
    return Put(
        file,
        [&](const report::PictureTarget& target) {
            return library->SaveReport(target, *model, PaperOf(a4));
        },
        errors);
}

// The report with the title block at its foot, when one is given.
std::optional<report::ReportModel> Titled(std::optional<report::ReportModel> model,
                                          const job::TitleBlock* title) {
    // An empty model goes through untouched, so that SaveReport can report it. A null title leaves
    // the model's title block as it was built.
    if (model && title != nullptr) {
        model->titleBlock = *title;
    }
    return model;
}

} // namespace

int WriteTableChart(const DesignTableRequest& table, TableChartKind kind, const std::string& file,
                    bool a4, std::ostream& errors) {
    report::TableDesign design;
    design.dc = table.dc;
    design.spacing = table.spacing;
    design.sediment = table.sediment;
    design.material = table.material;
    design.n = table.n;
    design.diameters = table.diameters;
    design.slopes = table.slopes;
    design.units = table.units;
    // Area alone picks the drained area chart; any other kind gets the design table chart.
    return SaveChart(kind == TableChartKind::Area ? report::DrainedAreaChart(design)
                                                  : report::DesignTableChart(design),
                     file, a4, errors);
}

int WriteNetworkChart(const NetworkRequest& network, const std::vector<NetworkRunPoint>& runs,
                      const std::string& file, bool a4, std::ostream& errors) {
    report::NetworkDesign design;
    design.dc = network.dc;
    design.material = network.material;
    design.n = network.n;
    design.sediment = network.sediment;
    design.diameters = network.diameters;
    design.minVelocity = network.minVelocity;
    design.units = network.units;
    for (const NetworkRunPoint& run : runs) {
        // The values are matched to the run's fields by position, so this order has to follow the
        // order in which those fields are declared. Runs keep the order they were given in.
        design.runs.push_back({run.id, run.slope, run.designFlow, run.diameter, run.slow});
    }
    return SaveChart(report::NetworkChart(design), file, a4, errors);
}

int WritePipeReport(const PipeQuestionTexts& pipe, const std::string& file, bool a4,
                    std::ostream& errors, const job::TitleBlock* title) {
    return SaveReport(Titled(report::PipeReport(pipe, Today()), title), "pipe", file, a4, errors);
}

int WriteLateralReport(const LateralTexts& lateral, Material material, UnitSystem units,
                       const std::string& file, bool a4, std::ostream& errors,
                       const job::TitleBlock* title) {
    return SaveReport(Titled(report::DesignReport({lateral, material, units}, Today()), title),
                      "lateral", file, a4, errors);
}

// The chart is built on every call that finds the library, whether or not a sheet shows it, and
// `plan` is handed on as it came.
int WriteSheets(const job::JobReport& sheets, const std::string& file, bool a4,
                std::ostream& errors, const report::PlanModel* plan) {
    report::ReportLibrary* library = Library(errors);
    if (library == nullptr) {
        return CannotRead;
    }
    // The network chart, for a sheet that shows it, drawn as the network
    // command draws its own.
    const report::ChartModel chart = report::NetworkChart(report::NetworkDesignOf(sheets.chart));
    return Put(
        file,
        [&](const report::PictureTarget& target) {
            return library->SaveSheets(target, sheets, chart, plan, PaperOf(a4));
        },
        errors);
}

// A plan is saved without a paper size, unlike the charts, reports and sheets, and no date is
// added to it here.
int WritePlan(const report::PlanModel& plan, const std::string& file, std::ostream& errors) {
    report::ReportLibrary* library = Library(errors);
    if (library == nullptr) {
        return CannotRead;
    }
    return Put(
        file, [&](const report::PictureTarget& target) { return library->SavePlan(target, plan); },
        errors);
}

} // namespace drainage::cli
