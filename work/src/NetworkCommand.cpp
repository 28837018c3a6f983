/*
 * Sizes the pipes of a drainage network given as a table, and writes each row back with its
 * results. The main path holds the whole input and reads it twice: the first reading gathers the
 * runs, then the network is checked and sized, and the second reading writes the rows. Results are
 * matched to rows by order alone, so both readings must hand over the same rows in the same order.
 * Figures are worked in US units and turned to metric only where they are shown. A request with
 * neither a sizer nor a wish for points goes to the compact path instead.
 */
#include "work/NetworkCommand.hpp"

#include "core/CalculationFailure.hpp"
#include "core/DrainageNetwork.hpp"
#include "core/NetworkSizing.hpp"
#include "core/NumericText.hpp"
#include "core/Sediment.hpp"
#include "job/NetworkFaultText.hpp"
#include "tables/HeldSource.hpp"
#include "tables/ShownText.hpp"
#include "tables/StrictNumber.hpp"
#include "work/BatchStatus.hpp"
#include "work/CommandName.hpp"
#include "work/ExitStatus.hpp"
#include "work/MaterialName.hpp"
#include "work/NetworkRunReader.hpp"
#include "work/NetworkShared.hpp"
#include "work/PipeSizingCommand.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <map>
#include <span>
#include <sstream>

namespace drainage::cli {

namespace {

// At most this many faults of a file are named.
constexpr std::size_t FaultsNamed = 20;

// WriteSizedRun fills the seven numbers by index and returns the status as text, so a change of
// order here must be made there too.
constexpr std::array<ResultColumn, 8> NetworkResults = {{
    {"drained_acres", ResultColumn::Number},
    {"design_flow_ft3_per_s", ResultColumn::Number},
    {"diameter_in", ResultColumn::Number},
    {"n_used", ResultColumn::Number},
    {"capacity_ft3_per_s", ResultColumn::Number},
    {"capacity_used_pct", ResultColumn::Number},
    {"velocity_ft_per_s", ResultColumn::Number},
    {"status", ResultColumn::Status},
}};

// The columns stand in the same order as the US ones, so that one index means the same figure in
// both tables.
constexpr std::array<ResultColumn, 8> MetricNetworkResults = {{
    {"drained_ha", ResultColumn::Number},
    {"design_flow_l_per_s", ResultColumn::Number},
    {"diameter_mm", ResultColumn::Number},
    {"n_used", ResultColumn::Number},
    {"capacity_l_per_s", ResultColumn::Number},
    {"capacity_used_pct", ResultColumn::Number},
    {"velocity_m_per_s", ResultColumn::Number},
    {"status", ResultColumn::Status},
}};

bool Metric(UnitSystem units) {
    return units == UnitSystem::Si;
}

// A figure of the answer in the units asked for.
std::string ShownFigure(UnitSystem units, Quantity quantity, double us) {
    return PlainText(Metric(units) ? ToMetric(quantity, us) : us);
}

// Texts kept one after another in one string, each found by where it ends.
class TextStore {
public:
    void Add(std::string_view text) {
        texts_.append(text);
        ends_.push_back(texts_.size());
    }
    // What is appended here becomes an entry only at Close, which marks its end; an Add in between
    // would take the open text into its own entry.
    std::string& Open() { return texts_; } // for a text appended piece by piece
    void Close() { ends_.push_back(texts_.size()); }
    std::string_view operator[](std::size_t i) const {
        // "A1" and "B" are held as "A1B" with the ends 2 and 3, so entry 1 begins at 2 and is one
        // character long. An empty text repeats the end before it. The view lasts only until the
        // next text is added, which may move the string.
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(texts_).substr(begin, ends_[i] - begin);
    }
    std::size_t Size() const { return ends_.size(); }

private:
    std::string texts_;
    std::vector<std::size_t> ends_;
};

// Everything the rows of the file hold that the network needs, in their order.
struct NetworkRows {
    // Entry i of `ids`, `tos`, `runs` and `lines` belongs to the same row. The network and the
    // results count the runs by that same index, so a row adds to all four or to none.
    TextStore ids;
    TextStore tos;
    std::vector<PipeRun> runs;
    std::vector<std::size_t> lines;
    std::vector<std::size_t> soilRuns; // a job's runs whose spacing reads `soil`
    // Runs keep spans handed out by this store, so it has to live as long as they do.
    DiameterLists diameterLists;
    // A column every network needs that the file lacks.
    std::optional<NetworkColumn> missing;
    // The malformed rows, by line and status: no run can be read from them,
    // so whatever they drain would be missing below them.
    std::vector<std::pair<std::size_t, std::string>> malformed;
};

// The first reading: every run of the file, its id, where it goes and its line.
class CollectRuns : public RowWork {
public:
    CollectRuns(const NetworkRequest& request, NetworkRows& rows)
        : rows_(rows), reader_(request, rows.diameterLists), units_(request.units) {}

    std::span<const CsvColumn> Columns() const override { return NetworkColumnsIn(units_); }
    std::span<const ResultColumn> Results() const override { return NetworkResultsIn(units_); }
    bool WritesRows() const override { return false; }

    std::vector<ColumnNeed> Needs(const std::vector<char>& given) const override {
        return NetworkColumnNeeds(given);
    }

    std::string_view Work(const RowCells& cells, std::vector<std::string>&) override {
        for (const NetworkColumn column : RequiredColumns) {
            // Every row comes through here, but the first column found missing is kept, since one
            // is enough to refuse the file.
            if (!cells.Has(column) && !rows_.missing) {
                rows_.missing = column;
            }
        }
        // A missing id or destination is still added, as an empty text, so that the rows after it
        // keep their index.
        rows_.ids.Add(cells.Has(Id) ? cells.Text(Id) : std::string_view());
        rows_.tos.Add(cells.Has(To) ? cells.Text(To) : std::string_view());
        rows_.runs.push_back(reader_.Read(cells));
        // The reader's answer is about the row it read last, so it is asked before the next Read.
        // The run was just added, hence the index one below the size.
        if (reader_.SoilSpacing()) {
            rows_.soilRuns.push_back(rows_.runs.size() - 1);
        }
        rows_.lines.push_back(cells.line);
        return StatusOk;
    }

    void Skipped(std::size_t line, std::string_view status) override {
        // An empty row drains nothing and is passed over in silence; a row skipped for another
        // reason is kept, and later stops the whole network.
        if (status != StatusEmptyRow) {
            rows_.malformed.emplace_back(line, status);
        }
    }

private:
    NetworkRows& rows_;
    NetworkRunReader reader_;
    UnitSystem units_;
};

// The second reading: each row written back with its run's results, in the
// same order as the first reading met them.
class WriteRuns : public FigureWork {
public:
    WriteRuns(const std::vector<RunResult>& results, UnitSystem units)
        : results_(results), units_(units) {}

    std::span<const CsvColumn> Columns() const override { return NetworkColumnsIn(units_); }
    std::span<const ResultColumn> Results() const override { return NetworkResultsIn(units_); }

    std::string_view WorkFigures(const RowCells&, std::span<ResultFigure> figures) override {
        // Each row handed over takes the next result, whatever its state. A result left untaken
        // for one row would shift the figures of all the rows below it.
        const RunResult& result = results_[next_++];
        switch (result.state) {
        case RunResult::State::WorkedOut:
            break;
        case RunResult::State::Invalid:
            // The status is returned as a view, so its text is held in the member and stays good
            // until the next invalid row replaces it. The figures are left untouched here, as they
            // are for a run whose upstream was not worked out.
            status_ = std::string(StatusInvalidInput) + ": " + result.failure;
            return status_;
        case RunResult::State::UpstreamNotWorkedOut:
            return "upstream not worked out";
        }
        return WriteSizedRun(units_, result.drainedAcres, result.drainedThroughFloat, result.answer,
                             figures);
    }

private:
    const std::vector<RunResult>& results_;
    UnitSystem units_;
    std::size_t next_ = 0;
    std::string status_;
};

// Lets the first reading run through the same row batch as the second while its output goes
// nowhere.
class DiscardingSink : public ByteSink {
public:
    void Write(std::string_view) override {}
};

std::string HeldBytes(ByteSource& source) {
    std::string bytes;
    std::size_t size = 0;
    for (;;) {
        // The buffer begins at 64 KiB and then grows to twice what has been read: with 64 KiB
        // filled it becomes 128 KiB. There is thus room left at each Read, and a count of 0 can
        // only mean the end of the source.
        bytes.resize(std::max<std::size_t>(size * 2, 64 * 1024));
        const std::size_t read = source.Read(bytes.data() + size, bytes.size() - size);
        if (read == 0) {
            break;
        }
        size += read;
    }
    bytes.resize(size);
    return bytes;
}

} // namespace

std::span<const CsvColumn> NetworkColumnsIn(UnitSystem units) {
    return Metric(units) ? std::span<const CsvColumn>(MetricNetworkColumns)
                         : std::span<const CsvColumn>(NetworkColumns);
}

std::span<const ResultColumn> NetworkResultsIn(UnitSystem units) {
    return Metric(units) ? std::span<const ResultColumn>(MetricNetworkResults)
                         : std::span<const ResultColumn>(NetworkResults);
}

// Turns the request's texts into the US figures the sizing works with. A minimum velocity that was
// not given stays unset.
NetworkFigures FiguresOf(const NetworkRequest& request) {
    NetworkFigures figures;
    // The coefficient is narrowed to a float here, which is why the flows worked from it are later
    // shown as float-held.
    figures.dc = static_cast<float>(
        UsFigure(request.units, Quantity::DepthPerDay, TextToNumber(request.dc)));
    if (request.minVelocity) {
        figures.minVelocity =
            UsFigure(request.units, Quantity::Velocity, TextToNumber(*request.minVelocity));
    }
    // A copy is converted, so the request keeps the diameters as they were given.
    std::vector<std::string> diameters = request.diameters;
    if (Metric(request.units)) {
        for (std::string& diameter : diameters) {
            diameter = UsText(Quantity::Diameter, diameter);
        }
    }
    figures.diameters = ListedDiameters(diameters);
    return figures;
}

// Fills `figures` 0 to 6 in the order of the result columns and returns the verdict's text for the
// status column. The caller must pass room for at least seven figures.
std::string_view WriteSizedRun(UnitSystem units, double drainedAcres, bool drainedThroughFloat,
                               const SizingAnswer& answer, std::span<ResultFigure> figures) {
    const auto shown = [units](Quantity quantity, double us) {
        return Metric(units) ? ToMetric(quantity, us) : us;
    };
    // The design flow holds the drainage coefficient's float, and what
    // the run drains a lateral's spacing where one is above it.
    figures[0] = {shown(Quantity::Area, drainedAcres),
                  drainedThroughFloat ? ResultFigure::FloatHeld : ResultFigure::Plain};
    figures[1] = {shown(Quantity::Flow, answer.designFlow), ResultFigure::FloatHeld};
    figures[2] = {shown(Quantity::Diameter, answer.pipe.diameter), ResultFigure::Plain};
    // n is a float, whose own 7 digits are the float's.
    figures[3] = {answer.pipe.n, ResultFigure::FloatHeld};
    // The capacity and velocity come through n and the flow area, floats too.
    figures[4] = {shown(Quantity::Flow, answer.pipe.Q), ResultFigure::FloatHeld};
    // A percentage reads the same in both unit systems, so it is not converted; nor is n above.
    figures[5] = {answer.capacityUsed, ResultFigure::FloatHeld};
    figures[6] = {shown(Quantity::Velocity, answer.pipe.velocity), ResultFigure::FloatHeld};
    return VerdictText(answer.verdict);
}

// Returns true when something was reported and the network must not be worked. Malformed rows are
// told first, and a missing column is named only when there are none.
bool ReportUnreadRows(std::span<const std::pair<std::size_t, std::string>> malformed,
                      std::optional<NetworkColumn> missing, std::string_view sourceName,
                      std::ostream& errors) {
    if (!malformed.empty()) {
        for (std::size_t i = 0; i < malformed.size() && i < FaultsNamed; ++i) {
            errors << CommandName << ": " << sourceName << ", line " << malformed[i].first << ": "
                   << malformed[i].second << '\n';
        }
        // With 23 malformed rows, 20 are named and this line says "and 3 more malformed rows".
        if (malformed.size() > FaultsNamed) {
            errors << CommandName << ": " << sourceName << ": and "
                   << malformed.size() - FaultsNamed << " more malformed rows\n";
        }
        return true;
    }
    if (missing) {
        errors << CommandName << ": " << sourceName << ": no column \""
               << NetworkColumns[*missing].name << "\": a network needs id, to, length and slope\n";
        return true;
    }
    return false;
}

// The lists must be the ones the network was built from, in the same order, so that a fault can be
// told by the ids and lines of its runs. The same limit holds as for malformed rows.
void ReportFaults(const DrainageNetwork& network, std::span<const std::string_view> ids,
                  std::span<const std::string_view> tos, std::span<const std::size_t> lines,
                  std::string_view sourceName, std::ostream& errors) {
    const std::vector<NetworkFault>& faults = network.Faults();
    for (std::size_t i = 0; i < faults.size() && i < FaultsNamed; ++i) {
        errors << CommandName << ": " << sourceName << ", "
               << job::NetworkFaultText(faults[i], ids, tos, lines) << '\n';
    }
    if (faults.size() > FaultsNamed) {
        errors << CommandName << ": " << sourceName << ": and " << faults.size() - FaultsNamed
               << " more faults\n";
    }
}

// Writes the bill with the separator and decimal mark that the rows were written with, so that
// both can be opened in the same way.
std::string BillText(const std::vector<BillLine>& bill, const BatchOutcome& form,
                     UnitSystem units) {
    // Takes its text by value and edits that copy: with a decimal comma "12.5" becomes "12,5".
    const auto number = [&form](std::string text) {
        if (form.decimalComma) {
            std::replace(text.begin(), text.end(), '.', ',');
        }
        return text;
    };
    const char separator = form.separator;
    std::string text = "material";
    const bool metric = Metric(units);
    for (const char* name :
         {metric ? "diameter_mm" : "diameter_in", metric ? "length_m" : "length_ft", "runs"}) {
        text += separator;
        text += name;
    }
    text += '\n';
    for (const BillLine& line : bill) {
        text += MaterialName(line.material);
        text += separator + number(ShownFigure(units, Quantity::Diameter, line.diameter));
        text += separator + number(ShownFigure(units, Quantity::Length, line.length));
        // A count has no decimal mark, so it needs no change for a decimal comma.
        text += separator + PlainText(static_cast<std::int32_t>(line.runs));
        text += '\n';
    }
    return text;
}

// `given` is indexed by NetworkColumn. Area and spacing are suggested together, and only when
// neither is there, because one of them is enough for a run to drain something.
std::vector<ColumnNeed> NetworkColumnNeeds(const std::vector<char>& given) {
    std::vector<ColumnNeed> needs;
    for (const NetworkColumn column : RequiredColumns) {
        needs.push_back({column, ColumnNeed::Suggest, {}, {}});
    }
    if (!given[Area] && !given[Spacing]) {
        needs.push_back({Area, ColumnNeed::Suggest, {}, {}});
        needs.push_back({Spacing, ColumnNeed::Suggest, {}, {}});
    }
    return needs;
}

// `bill` and `points` may be null, and are filled only once the rows were written completely. On
// the path that holds the input, `out` receives nothing before the second reading, so a refused
// network leaves no half-written table.
BatchOutcome RunNetwork(ByteSource& source, std::string_view sourceName,
                        const NetworkRequest& request, OutputBuffer& out, std::string* bill,
                        std::ostream& errors, std::vector<NetworkRunPoint>* points) {
    const NetworkFigures figures = FiguresOf(request);
    try {
        // Called for its exception alone, before any of the source is read; the flow it returns is
        // not used.
        MainDesignFlow(figures.dc, 0); // refuses a drainage coefficient that is not above 0
    } catch (const CalculationFailure&) {
        errors << CommandName << ": " << InvalidInputWarning << '\n';
        return {InvalidInput, false};
    }
    // A sizer needs all the runs at once, and points need their ids and slopes after the sizing,
    // so either one calls for the held reading below.
    if (!request.sizer && points == nullptr) {
        return RunCompactNetwork(source, sourceName, request, out, bill, errors);
    }
    // The source is used up by one reading, so its bytes are kept for the second.
    const std::string bytes = HeldBytes(source);

    NetworkRows rows;
    {
        HeldSource first(bytes);
        DiscardingSink discard;
        OutputBuffer nowhere(discard);
        std::ostringstream firstErrors;
        CollectRuns collect(request, rows);
        // Its rows are said below, as runs of the network.
        BatchSettings settings = request.settings;
        settings.summary = false;
        const BatchOutcome read =
            RunRowBatch(first, sourceName, nowhere, firstErrors, settings, collect);
        // The header's columns a person may have misnamed are said once, here.
        errors << firstErrors.str();
        // Runs from a reading that was cut short would leave gaps in the network, so nothing is
        // sized from them.
        if (!read.complete) {
            return {Malformed, false};
        }
    }
    if (ReportUnreadRows(rows.malformed, rows.missing, sourceName, errors)) {
        return {Malformed, false};
    }
    // The views are taken only now that the first reading is over, because adding another text
    // could move the strings they point into.
    std::vector<std::string_view> ids(rows.ids.Size());
    std::vector<std::string_view> tos(rows.tos.Size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ids[i] = rows.ids[i];
        tos[i] = rows.tos[i];
    }
    const DrainageNetwork network(ids, tos);
    if (!network.IsNetwork()) {
        ReportFaults(network, ids, tos, rows.lines, sourceName, errors);
        return {Malformed, false};
    }

    // A network that drains nothing would size every pipe at the smallest
    // diameter, each "ok". (A job's laterals spaced by its soil drain too.)
    if (!rows.runs.empty() && rows.soilRuns.empty() &&
        std::none_of(rows.runs.begin(), rows.runs.end(), [](const PipeRun& run) {
            // An invalid run also lets the file through, so that its own row can say what is wrong
            // with it. A file without runs never comes to this test.
            return run.area > 0 || (run.spacing && *run.spacing > 0) || !run.invalid.empty();
        })) {
        errors << CommandName << ": " << sourceName
               << ": no run drains anything: give the laterals an area or a spacing column "
                  "(filled)\n";
        return {Malformed, false};
    }
    std::vector<RunResult> results;
    if (request.sizer) {
        // The job gets its own copies of the texts and runs, in the order of the network's
        // indexes.
        job::JobRuns runs{std::string(sourceName),
                          std::vector<std::string>(ids.begin(), ids.end()),
                          std::vector<std::string>(tos.begin(), tos.end()),
                          rows.lines,
                          rows.runs,
                          rows.soilRuns};
        results = request.sizer(network, runs);
        // The runs as the sizer leaves them in the job are the ones the bill and the points are
        // made from.
        rows.runs = std::move(runs.runs);
    } else {
        results =
            SizeNetwork(network, rows.runs, figures.dc, figures.diameters, figures.minVelocity);
    }
    // Reads the same bytes again from the start, now with the request's own settings and the real
    // output.
    HeldSource second(bytes);
    WriteRuns write(results, request.units);
    const BatchOutcome outcome =
        RunRowBatch(second, sourceName, out, errors, request.settings, write);
    // Waits for the outcome because that is what tells the separator and decimal mark.
    if (bill != nullptr && outcome.complete) {
        *bill = BillText(BillOfMaterials(rows.runs, results), outcome, request.units);
    }
    if (points != nullptr && outcome.complete) {
        for (std::size_t i = 0; i < results.size(); ++i) {
            // Runs without an answer give no point, so the points can be fewer than the rows. They
            // are added after whatever the list already holds, with the id copied because `rows`
            // ends with this call.
            if (results[i].state == RunResult::State::WorkedOut) {
                const SizingAnswer& answer = results[i].answer;
                points->push_back({std::string(rows.ids[i]), rows.runs[i].pipe.slope,
                                   answer.designFlow, answer.pipe.diameter,
                                   answer.verdict == SizingVerdict::BelowMinimumVelocity});
            }
        }
    }
    return outcome;
}

} // namespace drainage::cli
