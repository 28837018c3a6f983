#include "cli/JobCommand.hpp"

#include "cli/CommandName.hpp"
#include "cli/ExitStatus.hpp"
#include "cli/FileSource.hpp"
#include "cli/NameMatch.hpp"
#include "cli/NetworkCommand.hpp"
#include "cli/ReplacingFileSink.hpp"
#include "cli/TextLayout.hpp"
#include "core/NumericText.hpp"
#include "job/BillCsv.hpp"
#include "job/JobError.hpp"
#include "job/JobFile.hpp"
#include "job/JobNetwork.hpp"
#include "job/JobSpacing.hpp"

#include "cli/PictureFiles.hpp"
#include "drainage/ProgramInfo.hpp"
#include "job/JobSheets.hpp"

#include <CLI/CLI.hpp>

#include <array>
#include <ctime>
#include <memory>
#include <optional>
#include <sstream>

namespace drainage::cli {

namespace {

// The day the sheets are made, as their title block writes it.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d", &local);
    return text.data();
}

// The spacing alone, for a job without a network, as the spacing command
// writes it.
void WriteSpacing(const job::Job& job, const job::JobSpacing& spacing, OutputBuffer& out) {
    const bool metric = job.units == UnitSystem::Si;
    std::vector<LabelledValue> lines;
    lines.emplace_back(metric ? "Spacing (m)" : "Spacing (feet)", PlainText(spacing.spacing));
    if (spacing.depth) {
        lines.emplace_back(
            metric ? "Equivalent depth (m)" : "Equivalent depth (feet)",
            PlainText(metric ? ToMetric(Quantity::Length, *spacing.depth) : *spacing.depth));
    }
    std::string text;
    AppendLabelledLines(text, lines);
    out.Append(text);
}

int WorkJob(const JobOptions& options, OutputBuffer& out, std::ostream& errors);

} // namespace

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
    std::optional<job::JobSpacing> spacing;
    if (job.soil) {
        try {
            spacing = job::WorkSpacing(job);
        } catch (const job::JobError& error) {
            errors << CommandName << ": " << error.what() << '\n';
            return InvalidInput;
        }
    }
    std::unique_ptr<ReplacingFileSink> outputFile;
    if (!options.output.empty()) {
        outputFile = std::make_unique<ReplacingFileSink>(options.output);
    }
    std::optional<OutputBuffer> fileBuffer;
    if (outputFile) {
        fileBuffer.emplace(*outputFile);
    }
    OutputBuffer& sized = fileBuffer ? *fileBuffer : out;

    const auto report = [&](const job::JobNetwork* network) {
        if (options.report.empty()) {
            return static_cast<int>(Done);
        }
        const job::TitleBlock title = job::TitleBlockOf(
            job.title, Today(), std::string(ProgramName) + " " + std::string(ProgramVersion));
        return WriteSheets(job::MakeJobReport(job, spacing, network, title), options.report,
                           options.a4, errors);
    };
    if (!job.runs) {
        if (spacing) {
            WriteSpacing(job, *spacing, sized);
        }
        sized.Flush();
        if (outputFile) {
            outputFile->Commit();
        }
        return report(nullptr);
    }

    job::JobNetwork worked;
    NetworkRequest request = JobNetworkRequest(job);
    request.sizer = [&](const DrainageNetwork& network, job::JobRuns& runs) {
        runs.fileName = *job.runs;
        worked.results = job::SizeJobRuns(job, spacing, network, runs);
        worked.bill = job::BillOf(job, network, runs.runs, worked.results);
        worked.slowRuns = job::SlowRuns(worked.results);
        worked.runs = runs;
        return worked.results;
    };
    const std::string runsPath = job::RunsPath(options.file, *job.runs);
    BatchOutcome outcome;
    try {
        FileSource runsFile(runsPath);
        outcome = RunNetwork(runsFile, *job.runs, request, sized, nullptr, errors);
    } catch (const job::JobError& error) {
        errors << CommandName << ": " << error.what() << '\n';
        return Malformed;
    }
    if (!outcome.complete) {
        return outcome.status;
    }
    sized.Flush();
    if (outputFile) {
        outputFile->Commit();
    }
    if (!options.bill.empty()) {
        ReplacingFileSink billFile(options.bill);
        billFile.Write(job::BillCsv(job, worked.bill, outcome.separator, outcome.decimalComma));
        billFile.Commit();
    }
    if (const int status = report(&worked); status != Done) {
        return status;
    }
    return outcome.status;
}

} // namespace

int RunJobCommandLine(int argc, const char* const* argv, ByteSink& standardOutput,
                      std::ostream& errors) {
    JobOptions options;
    std::string paper = "letter";
    CLI::App app("Works a whole job from its job file: the spacing from the soil, the network's "
                 "runs sized, the bill and the report",
                 "job");
    app.add_option("FILE", options.file, "The job file (TOML)")->required();
    app.add_option("--report", options.report,
                   "Write the report of the whole job, every sheet with its title block, into "
                   "FILE (PDF)")
        ->type_name("FILE");
    app.add_option("--bill", options.bill,
                   "Write the bill of materials, with the fittings and their prices, into FILE "
                   "(CSV)")
        ->type_name("FILE");
    app.add_option("--output", options.output,
                   "Write the sized runs into FILE, replaced only once they are whole")
        ->type_name("FILE");
    app.add_option("--paper", paper, "The report's paper")
        ->transform(CLI::IsMember({"letter", "a4"}, CLI::ignore_case))
        ->capture_default_str();
    OutputBuffer out(standardOutput);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        std::ostringstream help;
        std::ostringstream message;
        const int status = app.exit(error, help, message);
        out.Append(help.str());
        out.Flush();
        errors << message.str();
        return status == 0 ? Done : Malformed;
    }
    options.a4 = MatchesName(paper, "a4");
    const int status = RunJob(options, out, errors);
    out.Flush();
    return status;
}

} // namespace drainage::cli
