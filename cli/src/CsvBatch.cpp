#include "cli/CsvBatch.hpp"

#include "cli/BatchStatus.hpp"
#include "cli/DetailColumns.hpp"
#include "cli/LateralCalculation.hpp"
#include "cli/MaterialName.hpp"
#include "core/DesignFacts.hpp"
#include "core/NumericText.hpp"

#include <string>
#include <vector>

namespace drainage::cli {

namespace {

enum Column : std::size_t { Dc, Spacing, Diameter, Slope, Sediment, Area, MaterialColumn, N };

constexpr std::array<std::string_view LateralTexts::*, 6> NumberInputs = {
    &LateralTexts::dc,    &LateralTexts::spacing,  &LateralTexts::diameter,
    &LateralTexts::slope, &LateralTexts::sediment, &LateralTexts::area};

constexpr std::array<double LateralValues::*, 6> NumberValues = {
    &LateralValues::dc,    &LateralValues::spacing,  &LateralValues::diameter,
    &LateralValues::slope, &LateralValues::sediment, &LateralValues::area};

// Each input of the calculation: its column and the range it accepts.
struct InputColumn {
    LateralInput input;
    Column column;
    AcceptedRange range;
};

constexpr InputColumn InputColumns[] = {
    {LateralInput::DrainageCoefficient, Dc, DrainageCoefficientRange},
    {LateralInput::Spacing, Spacing, SpacingRange},
    {LateralInput::ManningN, N, ManningNRange},
    {LateralInput::Diameter, Diameter, DiameterRange},
    {LateralInput::Slope, Slope, SlopeRange},
    {LateralInput::Sediment, Sediment, SedimentRange},
    {LateralInput::Area, Area, AreaRange},
};

// Why a step failed, where its input lies within its range.
std::string_view CauseText(FailureCause cause) {
    switch (cause) {
    case FailureCause::DivisionByZero:
        return "leads to a division by zero";
    case FailureCause::InvalidOperation:
        return "leads to a result that is no number";
    case FailureCause::Overflow:
    case FailureCause::OutOfRange:
        return "leads to a result beyond the calculation's range";
    case FailureCause::NegativeRoot:
        return "leads to the root of a negative number";
    case FailureCause::NotAboveZero:
        break;
    }
    return "is beyond the 32-bit range";
}

// What an empty sediment cell stands for: no sediment.
constexpr std::string_view EmptySediment = "0";

bool IsBlankText(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

class LateralRows : public RowWork {
public:
    LateralRows(bool withDetails, UnitSystem units)
        : withDetails_(withDetails), units_(units), details_(DetailColumns(units)),
          startValues_(ReadValues(StartTexts(units))) {
        const bool metric = units == UnitSystem::Si;
        results_ = {{metric ? "max_length_m" : "max_length_ft", ResultColumn::Number},
                    {metric ? "required_length_m" : "required_length_ft", ResultColumn::Number},
                    {"status", ResultColumn::Status}};
        if (withDetails) {
            for (const DetailColumn& column : details_) {
                results_.push_back({column.csvName, ResultColumn::Number});
            }
        }
    }

    std::span<const CsvColumn> Columns() const override {
        return units_ == UnitSystem::Si ? std::span<const CsvColumn>(MetricLateralColumns)
                                        : std::span<const CsvColumn>(LateralColumns);
    }
    std::span<const ResultColumn> Results() const override { return results_; }

    std::string_view Work(const RowCells& cells, std::vector<std::string>& results) override {
        LateralTexts inputs = StartTexts(units_);
        Material material = StartMaterial;
        if (cells.Has(MaterialColumn)) {
            const std::string_view name = cells.Text(MaterialColumn);
            const std::optional<Material> named = MaterialFromName(name);
            if (!named) {
                return !cells.windowReading && IsBlankText(name) ? Invalid("material is empty")
                                                                 : StatusUnknownMaterial;
            }
            material = *named;
        }
        // Each text is read once, here, rather than again wherever the
        // calculation writes a text of its own and reads it back. The plain
        // digits most cells hold are a strict number read at once, except
        // where a point separates thousands.
        LateralValues values = startValues_;
        const bool plainAtOnce = cells.windowReading || cells.convention.decimalMark == '.';
        for (std::size_t i = 0; i < NumberInputs.size(); ++i) {
            if (!cells.Has(i)) {
                continue; // the start value
            }
            const std::string_view text = cells.Text(i);
            if (const std::optional<double> plain =
                    plainAtOnce ? PlainNumber(text) : std::nullopt) {
                inputs.*NumberInputs[i] = text;
                values.*NumberValues[i] = *plain;
                continue;
            }
            const NumberCell cell = ReadNumberCell(cells, i, scratch_[i]);
            if (cell.problem.empty()) {
                inputs.*NumberInputs[i] = cell.text;
            } else if (i == Sediment && cell.problem == "is empty") {
                inputs.sediment = EmptySediment;
            } else {
                return Invalid(std::string(LateralColumns[i].name) + " " +
                               std::string(cell.problem));
            }
            values.*NumberValues[i] = TextToNumber(inputs.*NumberInputs[i]);
        }
        if (cells.Has(N)) {
            const std::string_view n = cells.Text(N);
            if (material == Material::Other) {
                const NumberCell cell = ReadNumberCell(cells, N, scratch_[N]);
                if (cell.problem == "is not a number") {
                    return Invalid("n is not a number");
                }
                inputs.n = cell.problem.empty() ? cell.text : std::string_view();
            } else if (!cells.windowReading && !cells.fromDefault[N] && !IsBlankText(n)) {
                return Invalid("n is read only for material other");
            }
        }
        if (!inputs.n.empty()) {
            values.n = TextToNumber(inputs.n);
        }
        LateralAnswer answer = AnswerLateral(values, material, withDetails_, units_);
        if (!answer.ok) {
            return cells.windowReading ? StatusInvalidInput : Why(answer, inputs);
        }
        results[0] = WithoutSignPosition(answer.maxLength);
        results[1] = std::move(answer.requiredLength);
        if (withDetails_) {
            for (std::size_t i = 0; i < details_.size(); ++i) {
                results[3 + i] = std::move(answer.*details_[i].value);
            }
        }
        return StatusOk;
    }

private:
    // The status of a row the calculation could not work out: the first input
    // out of its range, or the cause of the step that failed.
    std::string_view Why(const LateralAnswer& answer, const LateralTexts& inputs) {
        if (!answer.failedInput) {
            return answer.failure; // a length beyond the range
        }
        for (const InputColumn& input : InputColumns) {
            if (input.input != *answer.failedInput) {
                continue;
            }
            const std::string name(LateralColumns[input.column].name);
            const std::string_view text =
                input.column == N ? inputs.n : inputs.*NumberInputs[input.column];
            const double value = TextToNumber(text);
            const AcceptedRange& range = input.range;
            const std::string low = PlainText(range.low);
            if (value < range.low || (value == range.low && !range.lowIncluded)) {
                return Invalid(name + (range.lowIncluded ? " must be " + low + " or above"
                                                         : " must be above " + low));
            }
            return Invalid(name + " " + std::string(CauseText(answer.failureCause)));
        }
        return answer.failure;
    }

    std::string_view Invalid(const std::string& why) {
        status_ = std::string(StatusInvalidInput) + ": " + why;
        return status_;
    }

    bool withDetails_;
    UnitSystem units_;
    std::span<const DetailColumn> details_;
    LateralValues startValues_;
    std::vector<ResultColumn> results_;
    std::array<std::string, LateralColumns.size()> scratch_;
    std::string status_;
};

} // namespace

BatchOutcome RunCsvBatch(ByteSource& source, std::string_view sourceName, OutputBuffer& out,
                         std::ostream& errors, const BatchSettings& settings, bool withDetails,
                         UnitSystem units) {
    LateralRows rows(withDetails, units);
    return RunRowBatch(source, sourceName, out, errors, settings, rows);
}

} // namespace drainage::cli
