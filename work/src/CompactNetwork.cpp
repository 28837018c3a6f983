#include "core/CalculationFailure.hpp"
#include "core/WatchedArithmetic.hpp"
#include "work/BatchStatus.hpp"
#include "work/CommandName.hpp"
#include "work/ExitStatus.hpp"
#include "work/InputCopy.hpp"
#include "work/NetworkShared.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>

namespace drainage::cli {

namespace {

class DiscardingSink : public ByteSink {
public:
    void Write(std::string_view) override {}
};

// What is known of a run between the readings, a bit each.
enum RunState : std::uint8_t {
    OwnInvalid = 1,   // its own row cannot be worked out
    NoSum = 2,        // its drained acres are not known: itself or a run above is invalid
    SumOverflow = 4,  // its drained acres are too large to sum
    SizingFailed = 8, // it cannot be sized for its water
    Below = 16,       // some run above it could not be worked out
    // A lateral's water, where nothing empties into it, follows from its own
    // row alone, so the first reading sizes it already.
    Lateral = 32,
    LateralSizingFailed = 64,
    // Its drained acres come in part from a lateral's spacing, a 32-bit float,
    // and are shown to a float's digits.
    ThroughFloat = 128,
};

// Everything held of the file's runs: a few figures and flags a run.
struct CompactRuns {
    std::string texts; // each run's id, then its `to`
    std::vector<std::uint32_t> bounds{0};
    std::vector<std::uint32_t> lines;
    std::vector<double> acres; // its own, then all it drains
    std::vector<std::uint8_t> states;
    DiameterLists diameterLists;
    std::optional<NetworkColumn> missing;
    std::vector<std::pair<std::size_t, std::string>> malformed;
    bool tooLarge = false;
};

// The first reading: each run's id and `to`, its line and its own acres.
class GatherRuns : public RowWork {
public:
    GatherRuns(const NetworkRequest& request, const NetworkFigures& figures, CompactRuns& runs)
        : runs_(runs), figures_(figures), reader_(request, runs.diameterLists),
          units_(request.units) {}

    std::span<const CsvColumn> Columns() const override { return NetworkColumnsIn(units_); }
    std::span<const ResultColumn> Results() const override { return NetworkResultsIn(units_); }
    bool WritesRows() const override { return false; }
    std::vector<ColumnNeed> Needs(const std::vector<char>& given) const override {
        return NetworkColumnNeeds(given);
    }
    // Whether any run drains water, or cannot be read (and so says why).
    bool AnyDrains() const { return anyDrains_; }

    std::string_view Work(const RowCells& cells, std::vector<std::string>&) override {
        for (const NetworkColumn column : RequiredColumns) {
            if (!cells.Has(column) && !runs_.missing) {
                runs_.missing = column;
            }
        }
        Add(cells.Has(Id) ? cells.Text(Id) : std::string_view());
        Add(cells.Has(To) ? cells.Text(To) : std::string_view());
        constexpr std::size_t mostLine = std::numeric_limits<std::uint32_t>::max();
        runs_.lines.push_back(static_cast<std::uint32_t>(std::min(cells.line, mostLine)));
        const PipeRun run = reader_.Read(cells);
        double acres = 0;
        bool valid = run.invalid.empty();
        if (valid) {
            try {
                acres = OwnAcres(run);
                CheckRunPipe(run);
            } catch (const CalculationFailure&) {
                valid = false;
            }
        }
        std::uint8_t state = valid ? 0 : OwnInvalid | NoSum;
        if (valid && run.spacing) {
            state |= Lateral;
            try {
                SizeRun(run, false, acres, figures_.dc, figures_.diameters, figures_.minVelocity);
            } catch (const CalculationFailure&) {
                state |= LateralSizingFailed;
            }
        }
        anyDrains_ = anyDrains_ || !valid || acres > 0;
        runs_.acres.push_back(valid ? acres : 0);
        runs_.states.push_back(state);
        return StatusOk;
    }

    void Skipped(std::size_t line, std::string_view status) override {
        if (status != StatusEmptyRow) {
            runs_.malformed.emplace_back(line, status);
        }
    }

private:
    bool anyDrains_ = false;
    void Add(std::string_view text) {
        runs_.texts.append(text);
        if (runs_.texts.size() > std::numeric_limits<std::uint32_t>::max()) {
            runs_.tooLarge = true;
            runs_.texts.clear();
        }
        runs_.bounds.push_back(static_cast<std::uint32_t>(runs_.texts.size()));
    }

    CompactRuns& runs_;
    const NetworkFigures& figures_;
    NetworkRunReader reader_;
    UnitSystem units_;
};

// Whether the second reading must size the run to know whether it fails:
// a run whose water is known, that is not an outlet (whose failure reaches no
// other run, and is left to the last reading), nor a lateral with nothing
// above it (sized in the first).
bool SizedInSecondReading(const DrainageNetwork& network, const CompactRuns& runs,
                          std::size_t run) {
    return (runs.states[run] & (NoSum | SumOverflow)) == 0 &&
           network.Downstream(run) != DrainageNetwork::Outlet &&
           ((runs.states[run] & Lateral) == 0 || network.HasUpstream(run));
}

// A run's own row worked out again: its failure, or nothing.
std::optional<std::string> OwnFailure(const PipeRun& run) {
    if (!run.invalid.empty()) {
        return run.invalid;
    }
    try {
        OwnAcres(run);
        CheckRunPipe(run);
    } catch (const CalculationFailure& failure) {
        return failure.what();
    }
    return std::nullopt;
}

// The second reading: which runs whose water is known cannot be sized for it.
class FindSizingFailures : public RowWork {
public:
    FindSizingFailures(const NetworkRequest& request, const NetworkFigures& figures,
                       const DrainageNetwork& network, CompactRuns& runs)
        : runs_(runs), network_(network), figures_(figures), reader_(request, runs.diameterLists),
          units_(request.units) {}

    std::span<const CsvColumn> Columns() const override { return NetworkColumnsIn(units_); }
    std::span<const ResultColumn> Results() const override { return NetworkResultsIn(units_); }
    bool WritesRows() const override { return false; }

    std::string_view Work(const RowCells& cells, std::vector<std::string>&) override {
        const std::size_t i = next_++;
        if (!SizedInSecondReading(network_, runs_, i)) {
            return StatusOk;
        }
        const PipeRun run = reader_.Read(cells);
        try {
            SizeRun(run, network_.HasUpstream(i), runs_.acres[i], figures_.dc, figures_.diameters,
                    figures_.minVelocity);
        } catch (const CalculationFailure&) {
            runs_.states[i] |= SizingFailed;
        }
        return StatusOk;
    }

private:
    CompactRuns& runs_;
    const DrainageNetwork& network_;
    const NetworkFigures& figures_;
    NetworkRunReader reader_;
    UnitSystem units_;
    std::size_t next_ = 0;
};

// The last reading: each row written back with its run sized again.
class WriteSizedRuns : public FigureWork {
public:
    WriteSizedRuns(const NetworkRequest& request, const NetworkFigures& figures,
                   const DrainageNetwork& network, CompactRuns& runs, BillGathering* bill)
        : runs_(runs), network_(network), figures_(figures), reader_(request, runs.diameterLists),
          units_(request.units), bill_(bill) {}

    std::span<const CsvColumn> Columns() const override { return NetworkColumnsIn(units_); }
    std::span<const ResultColumn> Results() const override { return NetworkResultsIn(units_); }

    std::string_view WorkFigures(const RowCells& cells, std::span<ResultFigure> figures) override {
        const std::size_t i = next_++;
        const std::uint8_t state = runs_.states[i];
        if ((state & OwnInvalid) == 0 && (state & Below) != 0) {
            return "upstream not worked out";
        }
        const PipeRun run = reader_.Read(cells);
        // Its own row was worked out in the first reading: only one found
        // invalid there is worked out again, for why.
        if ((state & OwnInvalid) != 0) {
            if (std::optional<std::string> failure = OwnFailure(run)) {
                return Invalid(*failure);
            }
        }
        SizingAnswer answer;
        try {
            answer = SizeRun(run, network_.HasUpstream(i), runs_.acres[i], figures_.dc,
                             figures_.diameters, figures_.minVelocity);
        } catch (const CalculationFailure& failure) {
            return Invalid(failure.what());
        }
        if (bill_ != nullptr) {
            bill_->Add(run, answer);
        }
        return WriteSizedRun(units_, runs_.acres[i], (state & ThroughFloat) != 0, answer, figures);
    }

private:
    std::string_view Invalid(std::string_view why) {
        status_.assign(StatusInvalidInput);
        status_ += ": ";
        status_ += why;
        return status_;
    }

    CompactRuns& runs_;
    const DrainageNetwork& network_;
    const NetworkFigures& figures_;
    NetworkRunReader reader_;
    UnitSystem units_;
    BillGathering* bill_;
    std::size_t next_ = 0;
    std::string status_;
};

// Sums each run's acres with those of the runs above it, upstream first and
// in the order of their ids, as DrainageNetwork::DrainedAcres does: a run
// below one that is invalid has no sum, and one whose sum overflows is marked
// so, its failure raised only if nothing above it failed.
void SumAcres(const DrainageNetwork& network, CompactRuns& runs) {
    for (const std::uint32_t run : network.UpstreamFirst()) {
        if ((runs.states[run] & NoSum) != 0) {
            continue;
        }
        double acres = runs.acres[run];
        if ((runs.states[run] & Lateral) != 0) {
            runs.states[run] |= ThroughFloat;
        }
        for (const std::uint32_t above : network.Upstream(run)) {
            if ((runs.states[above] & (NoSum | SumOverflow)) != 0) {
                runs.states[run] |= NoSum;
                break;
            }
            runs.states[run] |= runs.states[above] & ThroughFloat;
            try {
                acres = watched::Add(acres, runs.acres[above]);
            } catch (const CalculationFailure&) {
                runs.states[run] |= SumOverflow;
                break;
            }
        }
        runs.acres[run] = acres;
    }
}

// Marks every run below one that could not be worked out. A sum that
// overflowed with every run above it worked out is the failure of the whole
// system, raised again from the same figures.
void MarkRunsBelowFailures(const DrainageNetwork& network, CompactRuns& runs) {
    for (const std::uint32_t run : network.UpstreamFirst()) {
        for (const std::uint32_t above : network.Upstream(run)) {
            if ((runs.states[above] & (OwnInvalid | SizingFailed | Below | SumOverflow)) != 0) {
                runs.states[run] |= Below;
                break;
            }
        }
        if ((runs.states[run] & (SumOverflow | Below | OwnInvalid)) == SumOverflow) {
            double acres = runs.acres[run];
            for (const std::uint32_t above : network.Upstream(run)) {
                acres = watched::Add(acres, runs.acres[above]);
            }
        }
    }
}

} // namespace

BatchOutcome RunCompactNetwork(ByteSource& source, std::string_view sourceName,
                               const NetworkRequest& request, OutputBuffer& out, std::string* bill,
                               std::ostream& errors) {
    const NetworkFigures figures = FiguresOf(request);
    const InputCopy input(source);
    CompactRuns runs;
    // Sized once for the most rows the file can have; what no row fills is
    // never touched, so it costs no memory.
    runs.texts.reserve(input.Size());
    runs.bounds.reserve(2 * input.MostRows() + 1);
    runs.lines.reserve(input.MostRows());
    runs.acres.reserve(input.MostRows());
    runs.states.reserve(input.MostRows());
    DiscardingSink discard;
    OutputBuffer nowhere(discard);
    bool drains = false;
    {
        const std::unique_ptr<ByteSource> first = input.Open();
        std::ostringstream firstErrors;
        GatherRuns gather(request, figures, runs);
        // Its rows are said below, as runs of the network.
        BatchSettings settings = request.settings;
        settings.summary = false;
        const BatchOutcome read =
            RunRowBatch(*first, sourceName, nowhere, firstErrors, settings, gather);
        // The header's columns a person may have misnamed are said once, here.
        errors << firstErrors.str();
        if (!read.complete) {
            return {Malformed, false};
        }
        drains = gather.AnyDrains();
    }
    if (ReportUnreadRows(runs.malformed, runs.missing, sourceName, errors)) {
        return {Malformed, false};
    }
    if (runs.tooLarge) {
        errors << sourceName << ": the ids and tos of the runs are over 4 GiB\n";
        return {Malformed, false};
    }
    const DrainageNetwork network(runs.texts, runs.bounds);
    if (!network.IsNetwork()) {
        const std::size_t count = runs.lines.size();
        std::vector<std::string_view> ids(count);
        std::vector<std::string_view> tos(count);
        const std::string_view texts(runs.texts);
        for (std::size_t i = 0; i < count; ++i) {
            ids[i] = texts.substr(runs.bounds[2 * i], runs.bounds[2 * i + 1] - runs.bounds[2 * i]);
            tos[i] = texts.substr(runs.bounds[2 * i + 1],
                                  runs.bounds[2 * i + 2] - runs.bounds[2 * i + 1]);
        }
        const std::vector<std::size_t> lines(runs.lines.begin(), runs.lines.end());
        ReportFaults(network, ids, tos, lines, sourceName, errors);
        return {Malformed, false};
    }
    // A network that drains nothing would size every pipe at the smallest
    // diameter, each "ok".
    if (!drains && !runs.states.empty()) {
        errors << CommandName << ": " << sourceName
               << ": no run drains anything: give the laterals an area or a spacing column "
                  "(filled)\n";
        return {Malformed, false};
    }
    // The ids are the network's business only while it is joined.
    std::string().swap(runs.texts);
    std::vector<std::uint32_t>().swap(runs.bounds);
    std::vector<std::uint32_t>().swap(runs.lines);

    SumAcres(network, runs);
    bool secondReading = false;
    for (std::size_t run = 0; run < runs.states.size(); ++run) {
        if ((runs.states[run] & (Lateral | LateralSizingFailed)) ==
                (Lateral | LateralSizingFailed) &&
            !network.HasUpstream(run)) {
            runs.states[run] |= SizingFailed;
        }
        secondReading = secondReading || SizedInSecondReading(network, runs, run);
    }
    if (secondReading) {
        const std::unique_ptr<ByteSource> second = input.Open();
        std::ostringstream secondErrors;
        FindSizingFailures find(request, figures, network, runs);
        RunRowBatch(*second, sourceName, nowhere, secondErrors, request.settings, find);
    }
    MarkRunsBelowFailures(network, runs);

    const std::unique_ptr<ByteSource> last = input.Open();
    BillGathering gathering;
    WriteSizedRuns write(request, figures, network, runs, bill != nullptr ? &gathering : nullptr);
    const BatchOutcome outcome =
        RunRowBatch(*last, sourceName, out, errors, request.settings, write);
    if (bill != nullptr && outcome.complete) {
        *bill = BillText(gathering.Lines(), outcome, request.units);
    }
    return outcome;
}

} // namespace drainage::cli
