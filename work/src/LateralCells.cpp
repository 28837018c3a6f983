/*
 * Works the lateral of one table row: its input cells are read into texts and numbers side by
 * side, and the calculation's lengths, with details if wanted, go into the row's results. The
 * calculation uses the numbers; the texts serve to explain a failure. Reading comes first, and an
 * empty status from it means that the row can be calculated. Problems come back as status texts,
 * and the detailed ones are held in the object until the next replaces them. When cells are read
 * as the window does, a failed calculation gives the bare status without a reason.
 */
#include "work/LateralCells.hpp"

#include "core/DesignFacts.hpp"
#include "core/NumericText.hpp"
#include "work/BatchStatus.hpp"
#include "work/DetailColumns.hpp"
#include "work/LateralCalculation.hpp"
#include "work/MaterialName.hpp"

#include <optional>
#include <utility>

namespace drainage::cli {

namespace {

// Offsets of a lateral's cells from its first column. The same numbers index LateralColumns and
// scratch_, and the first six index NumberInputs, so an entry cannot be moved here alone.
enum Column : std::size_t { Dc, Spacing, Diameter, Slope, Sediment, Area, MaterialColumn, N };

// Kept in the order of the columns before MaterialColumn. N lies beyond the end of this array, so
// its text has to be picked apart from the others.
constexpr std::array<std::string_view LateralTexts::*, 6> NumberInputs = {
    &LateralTexts::dc,    &LateralTexts::spacing,  &LateralTexts::diameter,
    &LateralTexts::slope, &LateralTexts::sediment, &LateralTexts::area};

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

// An empty text counts as blank too, since nothing but a space or tab is looked for.
bool IsBlankText(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

// The order has to match the places that Answer fills: the two lengths, then the status, then the
// details in the order of DetailColumns.
void AppendLateralResults(std::vector<ResultColumn>& results, bool withDetails, UnitSystem units) {
    const bool metric = units == UnitSystem::Si;
    results.push_back({metric ? "max_length_m" : "max_length_ft", ResultColumn::Number});
    results.push_back({metric ? "required_length_m" : "required_length_ft", ResultColumn::Number});
    results.push_back({"status", ResultColumn::Status});
    if (withDetails) {
        for (const DetailColumn& column : DetailColumns(units)) {
            results.push_back({column.csvName, ResultColumn::Number});
        }
    }
}

// Says what is to happen where a needed column is missing: either its start value serves or the
// work stops. With `first` at 3 the diameter's need falls on column 5. The dc and the spacing are
// asked for only when fieldWide is set; sediment, material and n get no need here.
std::vector<ColumnNeed> LateralNeeds(std::size_t first, UnitSystem units, bool fieldWide) {
    const LateralTexts start = StartTexts(units);
    std::vector<ColumnNeed> needs;
    if (fieldWide) {
        needs.push_back({first + Dc, ColumnNeed::StartValue, "--dc", std::string(start.dc)});
        needs.push_back(
            {first + Spacing, ColumnNeed::StartValue, "--spacing", std::string(start.spacing)});
    }
    needs.push_back({first + Diameter, ColumnNeed::Stop, "--diameter", {}});
    needs.push_back({first + Slope, ColumnNeed::Stop, "--slope", {}});
    needs.push_back({first + Area, ColumnNeed::StartValue, "--area", std::string(start.area)});
    return needs;
}

// Returns an empty text when the row can be worked, otherwise the status to show. A cell that is
// not present leaves the caller's text and material as they were, while its number comes from
// startValues_, so the two must agree beforehand. Texts taken at once are views into the row's
// cells and must not outlive them.
std::string_view LateralCells::Read(const RowCells& cells, LateralTexts& inputs,
                                    LateralValues& values, Material& material) {
    if (cells.Has(first_ + MaterialColumn)) {
        const std::string_view name = cells.Text(first_ + MaterialColumn);
        const std::optional<Material> named = MaterialFromName(name);
        if (!named) {
            // A blank name gets wording of its own, except under the window's reading, where it is
            // an unknown material like others.
            return !cells.windowReading && IsBlankText(name) ? Invalid("material is empty")
                                                             : StatusUnknownMaterial;
        }
        material = *named;
    }
    // Each text is read once, here, rather than again wherever the
    // calculation writes a text of its own and reads it back. The plain
    // digits most cells hold are a strict number read at once, except
    // where a point separates thousands; each input is read in line, in the
    // order of the columns, which names the first that cannot be read.
    values = startValues_;
    // Where the comma is the decimal mark, 1.500 may mean fifteen hundred, and reading it at once
    // would give one and a half.
    const bool plainAtOnce = cells.windowReading || cells.convention.decimalMark == '.';
    const std::string_view* const texts = cells.texts.data() + first_;
    const char* const present = cells.present.data() + first_;
    const auto read = [&](Column column, std::string_view& input, double& value) {
        if (!present[column]) {
            return true; // the start value
        }
        if (plainAtOnce) {
            // What is no plain number, an empty cell included, goes on to ReadNumber, which finds
            // the reason.
            if (const std::optional<double> plain = PlainNumber(texts[column])) {
                input = texts[column];
                value = *plain;
                return true;
            }
        }
        return ReadNumber(cells, column, input, value);
    };
    if (!read(Dc, inputs.dc, values.dc) || !read(Spacing, inputs.spacing, values.spacing) ||
        !read(Diameter, inputs.diameter, values.diameter) ||
        !read(Slope, inputs.slope, values.slope) ||
        !read(Sediment, inputs.sediment, values.sediment) ||
        !read(Area, inputs.area, values.area)) {
        return status_;
    }
    if (cells.Has(first_ + N)) {
        const std::string_view n = cells.Text(first_ + N);
        if (material == Material::Other) {
            const NumberCell cell = ReadNumberCell(cells, first_ + N, scratch_[N]);
            // Only a text that is no number stops the row. Another problem, such as an empty cell,
            // leaves n without a text, so values.n keeps its start value and the calculation
            // decides.
            if (cell.problem == "is not a number") {
                return Invalid("n is not a number");
            }
            inputs.n = cell.problem.empty() ? cell.text : std::string_view();
        } else if (!cells.windowReading && !cells.fromDefault[first_ + N] && !IsBlankText(n)) {
            return Invalid("n is read only for material other");
        }
    }
    // This also covers an n that the caller set and no cell replaced, so that the number agrees
    // with the text.
    if (!inputs.n.empty()) {
        values.n = TextToNumber(inputs.n);
    }
    return {};
}

// Reads one cell by the file's own convention. On a problem it sets status_ and returns false,
// leaving the text and the number untouched. An empty sediment counts as 0; an empty cell in the
// other columns read here is a problem.
bool LateralCells::ReadNumber(const RowCells& cells, std::size_t column, std::string_view& input,
                              double& value) {
    const NumberCell cell = ReadNumberCell(cells, first_ + column, scratch_[column]);
    if (cell.problem.empty()) {
        input = cell.text;
    } else if (column == Sediment && cell.problem == "is empty") {
        input = EmptySediment;
    } else {
        Invalid(std::string(LateralColumns[column].name) + " " + std::string(cell.problem));
        return false;
    }
    value = TextToNumber(input);
    return true;
}

std::string_view LateralCells::Answer(const RowCells& cells, const LateralTexts& inputs,
                                      const LateralValues& values, Material material,
                                      bool withDetails, std::vector<std::string>& results,
                                      std::size_t at) {
    if (!withDetails) {
        // The result's two texts are all the row takes: moved on as they are,
        // with no answer made of them.
        LateralResult result = CalculateLateral(values, material, units_);
        if (result.failure) {
            const LateralFailure& failure = *result.failure;
            return cells.windowReading ? StatusInvalidInput
                                       : Why(failure.input, failure.cause, failure.text, inputs);
        }
        // Emptied and appended to, which copies in place, rather than
        // assigned, which first looks for the text within itself.
        results[at].clear();
        results[at].append(WithoutSignPosition(*result.maxLength));
        // Swapping hands the text over without a copy; the old one goes with the local result.
        results[at + 1].swap(*result.requiredLengthText);
        return StatusOk;
    }
    LateralAnswer answer = AnswerLateral(values, material, withDetails, units_);
    if (!answer.ok) {
        return cells.windowReading
                   ? StatusInvalidInput
                   : Why(answer.failedInput, answer.failureCause, answer.failure, inputs);
    }
    results[at] = WithoutSignPosition(answer.maxLength);
    results[at + 1] = std::move(answer.requiredLength);
    const std::span<const DetailColumn> details = DetailColumns(units_);
    for (std::size_t i = 0; i < details.size(); ++i) {
        // The place at + 2 belongs to the status, which is returned rather than written here. With
        // `at` at 4 the lengths go to 4 and 5, and the details start at 7.
        results[at + 3 + i] = std::move(answer.*details[i].value);
    }
    return StatusOk;
}

// The first input out of its range, or the cause of the step that failed.
std::string_view LateralCells::Why(std::optional<LateralInput> failedInput, FailureCause cause,
                                   std::string_view failure, const LateralTexts& inputs) {
    if (!failedInput) {
        return failure; // a length beyond the range
    }
    for (const InputColumn& input : InputColumns) {
        if (input.input != *failedInput) {
            continue;
        }
        const std::string name(LateralColumns[input.column].name);
        const std::string_view text =
            input.column == N ? inputs.n : inputs.*NumberInputs[input.column];
        const double value = TextToNumber(text);
        const AcceptedRange& range = input.range;
        const std::string low = PlainText(range.low);
        // Only the low end is tested here. With a low of 0, a value of 0 passes if the low is
        // included and otherwise gives "must be above 0"; a value of -1 fails either way. Whatever
        // passes is explained by the cause of the failure instead.
        if (value < range.low || (value == range.low && !range.lowIncluded)) {
            return Invalid(name + (range.lowIncluded ? " must be " + low + " or above"
                                                     : " must be above " + low));
        }
        return Invalid(name + " " + std::string(CauseText(cause)));
    }
    return failure;
}

// The view returned points into status_, so it has to be used before the next problem is recorded
// on this object.
std::string_view LateralCells::Invalid(const std::string& why) {
    status_ = std::string(StatusInvalidInput) + ": " + why;
    return status_;
}

} // namespace drainage::cli
