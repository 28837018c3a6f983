/*
 * Takes one job from its file to its outputs: the job is read, its drain spacing worked where it
 * has a soil, its field laid out where it gives one, and its runs sized through the network
 * command. A callback in the network request does the sizing and keeps the results and the bill
 * for later. Sized rows go to the output file when one is named, otherwise to the caller's buffer;
 * the bill and the sheets follow only once the network's outcome is complete. Problems are written
 * to the error stream and end as exit statuses.
 */
#include "work/JobCommand.hpp"

#include "core/NumericText.hpp"
#include "job/BillCsv.hpp"
#include "job/FileError.hpp"
#include "job/JobError.hpp"
#include "job/JobFile.hpp"
#include "job/JobNetwork.hpp"
#include "job/JobSheets.hpp"
#include "job/JobSpacing.hpp"
#include "tables/FileSource.hpp"
#include "tables/HeldSource.hpp"
#include "tables/OutputFile.hpp"
#include "work/CommandName.hpp"
#include "work/DrainSpacingRows.hpp"
#include "work/ExitStatus.hpp"
#include "work/LayoutFiles.hpp"
#include "work/NetworkCommand.hpp"
#include "work/PictureFiles.hpp"
#include "work/RunFiles.hpp"
#include "work/SheetStamp.hpp"
#include "work/TextLayout.hpp"

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace drainage::cli {

namespace {

// The spacing alone, for a job without a network, in the spacing command's
// lines.
void WriteSpacing(const job::Job& job, const job::JobSpacing& spacing, OutputBuffer& out) {
    // The depth and the water table height are held in feet and converted here for a metric job;
    // the spacing is written as it stands, being in the job's units already.
    const bool metric = job.units == UnitSystem::Si;
    const auto length = [metric](double feet) {
        return PlainText(metric ? ToMetric(Quantity::Length, feet) : feet);
    };
    // The texts the lines view, held while they are laid out.
    const std::string figures[] = {
        PlainText(spacing.spacing), spacing.depth ? length(*spacing.depth) : std::string(),
        length(spacing.answer.waterTableHeight), SpacingMethodName(spacing.soil)};
    std::vector<LabelledValue> lines;
    lines.emplace_back(metric ? "Spacing (m)" : "Spacing (feet)", figures[0]);
    if (spacing.depth) {
        lines.emplace_back(metric ? "Equivalent depth (m)" : "Equivalent depth (feet)", figures[1]);
    }
    lines.emplace_back(metric ? "Water table height (m)" : "Water table height (feet)", figures[2]);
    lines.emplace_back("Method", figures[3]);
    std::string text;
    AppendLabelledLines(text, lines);
    out.Append(text);
}

// Declared ahead because RunJob calls it before its definition below.
int WorkJob(const JobOptions& options, OutputBuffer& out, std::ostream& errors);

} // namespace

// Carries the job's design over as texts, the form the request takes. An absent dc becomes the
// text of 0, while an absent n or minVelocity leaves what the request starts with.
NetworkRequest JobNetworkRequest(const job::Job& job) {
    NetworkRequest request;
    const job::JobDesign& design = job.design;
    request.dc = PlainText(design.dc.value_or(0));
    request.material = design.material;
    if (design.n) {
        request.n = PlainText(*design.n);
    }
    request.sediment = PlainText(design.sediment);
    for (const double diameter : design.diameters) {
        request.diameters.push_back(PlainText(diameter));
    }
    if (design.minVelocity) {
        request.minVelocity = PlainText(*design.minVelocity);
    }
    request.units = job.units;
    request.soilSpacing = true;
    return request;
}

// Wraps the whole work, so that a job::FileError from whichever step reaches here ends in one
// message and CannotRead.
int RunJob(const JobOptions& options, OutputBuffer& out, std::ostream& errors) {
    try {
        return WorkJob(options, out, errors);
    } catch (const job::FileError& error) {
        errors << CommandName << ": " << error.what() << '\n';
        return CannotRead;
    }
}

namespace {

int WorkJob(const JobOptions& options, OutputBuffer& out, std::ostream& errors) {
    job::Job job;
    try {
        job = job::ReadJobFile(options.file);
    } catch (const job::JobError& error) {
        errors << CommandName << ": " << error.what() << '\n';
        return Malformed;
    }
    if (job.runs) {
        // The runs file is known once the job is read: checked with the job
        // file and the outputs before anything is written, so that no output
        // replaces it.
        std::vector<RunFile> files{
            {"job", options.file, RunFile::Role::Input},
            {"[network] runs", job::RunsPath(options.file, *job.runs), RunFile::Role::Input}};
        for (const auto& [option, path, role] :
             {std::tuple{"--output", &options.output, RunFile::Role::Output},
              std::tuple{"--bill", &options.bill, RunFile::Role::Output},
              std::tuple{"--report", &options.report, RunFile::Role::Picture}}) {
            // An empty path means an output that was not asked for, so there is nothing to check.
            if (!path->empty()) {
                files.push_back({option, *path, role});
            }
        }
        CheckRunFiles(files);
    }
    std::optional<job::JobSpacing> spacing;
    if (job.soil) {
        try {
            spacing = job::WorkSpacing(job);
        } catch (const job::JobError& error) {
            errors << CommandName << ": " << error.what() << '\n';
            return InvalidInput;
        }
    }
    // Made only after the job is read and its spacing worked, so that a job failing in either
    // never gets as far as the output.
    std::unique_ptr<OutputFile> outputFile;
    if (!options.output.empty()) {
        outputFile = std::make_unique<OutputFile>(options.output);
    }
    // Declared after the file it writes to, so that it is destroyed before it.
    std::optional<OutputBuffer> fileBuffer;
    if (outputFile) {
        fileBuffer.emplace(*outputFile);
    }
    OutputBuffer& sized = fileBuffer ? *fileBuffer : out;

    // The runs laid out across the job's field, where it gives one.
    std::optional<LaidJob> laid;
    if (job.layout) {
        if (!spacing) {
            return InvalidInput;
        }
        laid.emplace();
        if (const int status = LayJob(job, *spacing, options.file, *laid, errors); status != Done) {
            return status;
        }
        for (const std::string& note : laid->notes) {
            errors << CommandName << ": " << note << '\n';
        }
    }
    // Shared by both endings: the job without a network passes null, the other its worked runs.
    // Without a report path there is nothing to write and the answer is Done.
    const auto report = [&](const job::JobNetwork* network) {
        if (options.report.empty()) {
            return static_cast<int>(Done);
        }
        const job::TitleBlock title = job::TitleBlockOf(job.title, SheetDate(), SheetProgram());
        return WriteSheets(job::MakeJobReport(job, spacing, network, title), options.report,
                           options.a4, errors, laid ? &laid->plan : nullptr);
    };
    const std::string runsName =
        job.layout ? "the layout of " + job.layout->field : job.runs.value_or("");
    if (!job.runs && !job.layout) {
        if (spacing) {
            WriteSpacing(job, *spacing, sized);
        }
        // Flushed before the commit, so that what the buffer still holds is in the file when it is
        // committed.
        sized.Flush();
        if (outputFile) {
            outputFile->Commit();
        }
        return report(nullptr);
    }

    // Filled by the sizer while RunNetwork runs and read afterwards for the bill and the sheets.
    // The sizer captures this and the other locals by reference, so the request must not be used
    // after this function returns.
    job::JobNetwork worked;
    NetworkRequest request = JobNetworkRequest(job);
    request.sizer = [&](const DrainageNetwork& network, job::JobRuns& runs) {
        runs.fileName = runsName;
        // The results come first, since both the bill and the slow runs are worked from them.
        worked.results = job::SizeJobRuns(job, spacing, network, runs);
        worked.bill = job::BillOf(job, network, runs.runs, worked.results);
        worked.slowRuns = job::SlowRuns(worked.results);
        worked.runs = runs;
        return worked.results;
    };
    BatchOutcome outcome;
    try {
        if (job.layout) {
            // Laid runs are CSV text and take the same way through RunNetwork as a runs file; only
            // the source and the name shown differ.
            HeldSource laidRuns(laid->runs);
            outcome = RunNetwork(laidRuns, runsName, request, sized, nullptr, errors);
        } else {
            FileSource runsFile(job::RunsPath(options.file, *job.runs));
            outcome = RunNetwork(runsFile, runsName, request, sized, nullptr, errors);
        }
    } catch (const job::JobError& error) {
        errors << CommandName << ": " << error.what() << '\n';
        return Malformed;
    }
    // An incomplete outcome leaves before the commit, so the output file is not committed and
    // neither bill nor sheets are written.
    if (!outcome.complete) {
        return outcome.status;
    }
    sized.Flush();
    if (outputFile) {
        outputFile->Commit();
    }
    if (!options.bill.empty()) {
        OutputFile billFile(options.bill);
        // The bill is written with the separator and the decimal mark that the network's outcome
        // reports.
        billFile.Write(job::BillCsv(job, worked.bill, outcome.separator, outcome.decimalComma));
        billFile.Commit();
    }
    if (const int status = report(&worked); status != Done) {
        return status;
    }
    // The network's own status is held back until here, so that a complete outcome with a status
    // other than Done still gets its bill and sheets. A failed report returns its status instead.
    return outcome.status;
}

} // namespace

} // namespace drainage::cli
