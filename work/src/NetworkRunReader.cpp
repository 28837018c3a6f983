/*
 * Turns one row of the table into a PipeRun in US units, filling in from the request what the row
 * leaves open. A bad cell does not stop the reading: the run is marked invalid with a reason, and
 * the rest is still read. Read sets the cells and the run that the other methods work on, so they
 * are of use only while it runs.
 */
#include "work/NetworkRunReader.hpp"

#include "core/NumericText.hpp"
#include "core/Roughness.hpp"
#include "core/Sediment.hpp"
#include "tables/NameMatch.hpp"
#include "work/MaterialName.hpp"

#include <algorithm>

namespace drainage::cli {

namespace {

// How each column's metric figure converts to the US one.
constexpr std::array<Quantity, 11> ColumnQuantities = {
    Quantity::Unitless, Quantity::Unitless, Quantity::Length,   Quantity::Unitless,
    Quantity::Unitless, Quantity::Unitless, Quantity::Unitless, Quantity::Diameter,
    Quantity::Diameter, Quantity::Area,     Quantity::Length};
// Catches a column added without its quantity, but not two in the wrong order: entry i must stand
// for column i.
static_assert(ColumnQuantities.size() == NetworkColumns.size());

// Most cells begin with what they hold: one comparison or two.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

double UsFigure(UnitSystem units, Quantity quantity, double value) {
    return units == UnitSystem::Si ? ToUs(quantity, value) : value;
}

// The request's sediment is worked out once here and reused for each row without its own.
NetworkRunReader::NetworkRunReader(const NetworkRequest& request, DiameterLists& diameterLists)
    : request_(request), diameterLists_(diameterLists),
      requestSediment_(HeldSediment(request.sediment)) {}

PipeRun NetworkRunReader::Read(const RowCells& cells) {
    cells_ = &cells;
    soil_ = false;
    PipeRun run;
    // Set before the first cell is read, since Invalid writes its reason through it.
    run_ = &run;
    // The 0 only fills the place: Number has already marked the run invalid when it returns
    // nothing.
    run.length = Number(Length).value_or(0);
    run.pipe.slope = Number(Slope).value_or(0);
    if (Given(MaterialColumn)) {
        const std::optional<Material> material = MaterialFromName(cells.Text(MaterialColumn));
        if (material) {
            run.pipe.material = *material;
        } else {
            Invalid("unknown material");
        }
    } else {
        run.pipe.material = request_.material;
    }
    if (run.pipe.material == Material::Other) {
        // An unreadable n becomes an empty text and so takes the default, with the run already
        // marked invalid. An empty n in the request takes the default too.
        const std::string_view n =
            Given(N) ? NumberText(N).value_or(std::string_view()) : request_.n;
        run.pipe.otherN = TextToNumber(n.empty() ? OtherRoughnessDefault : n);
    } else if (Given(N)) {
        Invalid("n is read only for material other");
    }
    run.pipe.sediment =
        Given(Sediment) ? HeldSediment(NumberText(Sediment).value_or("0")) : requestSediment_;
    if (Given(Diameter)) {
        run.diameter = Number(Diameter);
    }
    if (Given(DiameterList)) {
        const std::optional<std::span<const double>> list =
            diameterLists_.Add(cells, cells.Text(DiameterList), request_.units);
        if (list) {
            run.diameters = *list;
        } else {
            Invalid("diameters is not a list of numbers");
        }
    }
    if (Given(Area) && Given(Spacing)) {
        // Tested first, so that neither column silently wins over the other.
        Invalid("give area or spacing but not both");
    } else if (Given(Spacing) && request_.soilSpacing && MatchesName(cells.Text(Spacing), "soil")) {
        // The spacing stays unset. Without `soilSpacing` the word falls through and is read as a
        // number.
        soil_ = true;
    } else if (Given(Spacing)) {
        run.spacing = static_cast<float>(Number(Spacing).value_or(0));
    } else if (Given(Area)) {
        run.area = Number(Area).value_or(0);
    }
    return run;
}

// A cell of blanks counts as not given, so the request's value applies.
bool NetworkRunReader::Given(NetworkColumn column) const {
    return cells_->Has(column) && !IsBlank(cells_->Text(column));
}

void NetworkRunReader::Invalid(std::string why) {
    // The first reason stays: after a bad length, an unknown material changes nothing.
    if (run_->invalid.empty()) {
        run_->invalid = std::move(why);
    }
}

std::optional<std::string_view> NetworkRunReader::NumberText(NetworkColumn column) {
    // Each column has its own scratch, so reading one leaves another's text alone.
    const NumberCell cell = ReadNumberCell(*cells_, column, scratch_[column]);
    if (!cell.problem.empty()) {
        Invalid(std::string(NetworkColumns[column].name) + " " + std::string(cell.problem));
        return std::nullopt;
    }
    return cell.text;
}

std::optional<double> NetworkRunReader::Number(NetworkColumn column) {
    if (!cells_->Has(column)) {
        Invalid(std::string(NetworkColumns[column].name) + " is empty");
        return std::nullopt;
    }
    // Digits with at most one point, which most cells hold, are a number
    // however the row's numbers are read where the decimal mark is a point,
    // and are read here in one pass, to the same value.
    if (cells_->windowReading || cells_->fromDefault[column] ||
        cells_->convention.decimalMark == '.') {
        // With a decimal comma "1.500" may mean 1500, so it is left to NumberText, as is text that
        // is not plain.
        if (const std::optional<double> plain = PlainNumber(cells_->Text(column))) {
            return UsFigure(request_.units, ColumnQuantities[column], *plain);
        }
    }
    const std::optional<std::string_view> text = NumberText(column);
    if (!text) {
        return std::nullopt;
    }
    return UsFigure(request_.units, ColumnQuantities[column], TextToNumber(*text));
}

} // namespace drainage::cli
