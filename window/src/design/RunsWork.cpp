/*
 * Works out a table of runs by writing it as CSV in memory, passing that through the network
 * command and reading its output back. The figures, faults, bill, report and points are gathered
 * in one RunsWorked. When the command refuses the table, its messages are reworded from lines of
 * the text to runs of the table, and the report is made without the network.
 */
#include "window/design/RunsWork.hpp"

#include "job/BillCsv.hpp"
#include "job/JobError.hpp"
#include "job/JobSheets.hpp"
#include "tables/CsvReader.hpp"
#include "tables/OutputBuffer.hpp"
#include "work/BatchStatus.hpp"
#include "work/CommandName.hpp"
#include "work/JobCommand.hpp"
#include "work/NetworkCommand.hpp"

#include <algorithm>
#include <sstream>

namespace drainage::window {

namespace {

// The column a reason begins by naming ("length is empty"), or -1.
int ColumnNamed(const RunsCells& cells, const std::string& reason) {
    int best = -1;
    std::size_t longest = 0;
    for (std::size_t c = 0; c < cells.columns.size(); ++c) {
        const std::string& name = cells.columns[c];
        // A name counts when a space or the end follows it, so "to" does not match "total is
        // empty". Of several matches the longest wins: "slope max is empty" picks "slope max" over
        // "slope".
        if (!name.empty() && reason.starts_with(name) &&
            (reason.size() == name.size() || reason[name.size()] == ' ') && name.size() > longest) {
            best = static_cast<int>(c);
            longest = name.size();
        }
    }
    return best;
}

// The command line's lines about the runs, each pointing at a line of the
// text the table was written as: said of the table's runs instead.
void ReadRefusal(const std::string& errors, const std::vector<std::size_t>& rowLines,
                 const RunsCells& cells, RunsWorked& worked) {
    std::istringstream lines(errors);
    std::string said;
    std::string shown;
    const std::string word = "line ";
    while (std::getline(lines, said)) {
        const std::string prefix = std::string(cli::CommandName) + ": ";
        if (said.starts_with(prefix)) {
            said.erase(0, prefix.size());
        }
        std::vector<std::size_t> rows;
        std::string text;
        std::size_t from = 0;
        for (std::size_t at = said.find(word); at != std::string::npos;
             at = said.find(word, from)) {
            std::size_t end = at + word.size();
            std::size_t number = 0;
            while (end < said.size() && said[end] >= '0' && said[end] <= '9') {
                number = number * 10 + static_cast<std::size_t>(said[end] - '0');
                ++end;
            }
            text.append(said, from, at - from);
            const auto row = std::find(rowLines.begin(), rowLines.end(), number);
            if (end > at + word.size() && row != rowLines.end()) {
                rows.push_back(static_cast<std::size_t>(row - rowLines.begin()));
                text += "run " + std::to_string(rows.back() + 1);
            } else {
                text.append(said, at, end - at);
            }
            from = end;
        }
        text.append(said, from, std::string::npos);
        // A message that names several runs gives each of them a fault with the same text.
        for (const std::size_t row : rows) {
            // The cell a fault is in: a `to` naming no run, or the run's id.
            const bool to = text.find(": to ") != std::string::npos;
            const int column = ColumnNamed(cells, to ? "to" : "id");
            worked.faults.push_back({row, column, text});
        }
        shown += (shown.empty() ? "" : "\n") + text;
    }
    // The caller gets a reason even when the command gave no text.
    worked.refused = shown.empty() ? std::string("the runs cannot be worked out") : shown;
}

} // namespace

RunsWorked WorkRuns(const job::Job& job, const std::optional<job::JobSpacing>& spacing,
                    const RunsCells& cells, const std::string& runsName,
                    const job::TitleBlock& title) {
    RunsWorked worked;
    // An empty table is not a refusal: refused is left alone.
    if (cells.rows.empty()) {
        // No runs: the report of the job without its network.
        worked.report = job::MakeJobReport(job, spacing, nullptr, title);
        return worked;
    }
    std::vector<std::size_t> rowLines;
    const std::string bytes = RunsCellsText(cells, &rowLines);
    HeldBytes source(bytes);
    std::string sized;
    TextSink sink(sized);
    cli::OutputBuffer out(sink);
    std::ostringstream errors;
    cli::NetworkRequest request = cli::JobNetworkRequest(job);
    // The reader must split on the separator the text was just written with.
    request.settings.reader.separator = cells.separator;
    job::JobNetwork network;
    // Called back with the joined network. Besides returning the results, it keeps what the report
    // and the bill need later. It holds references to locals of WorkRuns, so it must not be called
    // after WorkRuns returns. The results come first, since the bill and the slow runs are made
    // from them.
    request.sizer = [&](const DrainageNetwork& joined, job::JobRuns& runs) {
        runs.fileName = runsName;
        network.results = job::SizeJobRuns(job, spacing, joined, runs);
        network.bill = job::BillOf(job, joined, runs.runs, network.results);
        network.slowRuns = job::SlowRuns(network.results);
        network.runs = runs;
        worked.bill = network.bill;
        return network.results;
    };
    std::vector<cli::NetworkRunPoint> points;
    cli::BatchOutcome outcome;
    // A refusal comes in two ways, as a JobError thrown or as an incomplete outcome with its
    // messages in errors; both end in ReadRefusal.
    try {
        outcome = cli::RunNetwork(source, runsName, request, out, nullptr, errors, &points);
        // Puts out what the buffer still holds, so that sized is whole before it is read back.
        out.Flush();
    } catch (const job::JobError& error) {
        ReadRefusal(error.what(), rowLines, cells, worked);
        worked.report = job::MakeJobReport(job, spacing, nullptr, title);
        return worked;
    }
    if (!outcome.complete) {
        ReadRefusal(errors.str(), rowLines, cells, worked);
        worked.report = job::MakeJobReport(job, spacing, nullptr, title);
        return worked;
    }
    worked.report = job::MakeJobReport(job, spacing, &network, title);
    HeldBytes written(sized);
    cli::CsvReader reader(written);
    // Each record repeats the typed columns before the sized ones: with 5 typed columns, a record
    // of 8 fields keeps its last 3. A shorter record gives no figures instead of running past its
    // end.
    const std::size_t inputs = cells.columns.size();
    bool header = true;
    // Counts records after the header, and so relies on the output keeping the table's order of
    // runs.
    std::size_t row = 0;
    while (reader.Next()) {
        const std::vector<std::string_view>& fields = reader.Fields();
        if (header) {
            worked.sizedColumns.assign(
                fields.begin() + static_cast<std::ptrdiff_t>(std::min(inputs, fields.size())),
                fields.end());
            header = false;
            continue;
        }
        std::vector<std::string> figures(
            fields.begin() + static_cast<std::ptrdiff_t>(std::min(inputs, fields.size())),
            fields.end());
        const std::string invalid = std::string(cli::StatusInvalidInput) + ": ";
        // The last figure is the run's status. After the invalid-input prefix comes the reason,
        // whose opening words may name the faulty column; this must be read before figures is
        // moved away.
        if (!figures.empty() && figures.back().starts_with(invalid)) {
            const std::string reason = figures.back().substr(invalid.size());
            worked.faults.push_back({row, ColumnNamed(cells, reason), reason});
        }
        worked.sized.push_back(std::move(figures));
        ++row;
    }
    // Uses the separator and decimal comma of the outcome, so the bill is written in the same
    // style as the runs.
    worked.billCsv = job::BillCsv(job, worked.bill, outcome.separator, outcome.decimalComma);
    for (const cli::NetworkRunPoint& point : points) {
        worked.points.push_back({point.id, point.slope, point.designFlow});
    }
    return worked;
}

} // namespace drainage::window
