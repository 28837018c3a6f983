#include "work/NetworkRunReader.hpp"

#include "core/NumericText.hpp"
#include "core/Roughness.hpp"
#include "core/Sediment.hpp"
#include "tables/NameMatch.hpp"
#include "work/MaterialName.hpp"

namespace drainage::cli {

namespace {

// How each column's metric figure converts to the US one.
constexpr std::array<Quantity, 11> ColumnQuantities = {
    Quantity::Unitless, Quantity::Unitless, Quantity::Length,   Quantity::Unitless,
    Quantity::Unitless, Quantity::Unitless, Quantity::Unitless, Quantity::Diameter,
    Quantity::Diameter, Quantity::Area,     Quantity::Length};
static_assert(ColumnQuantities.size() == NetworkColumns.size());

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

double UsFigure(UnitSystem units, Quantity quantity, double value) {
    return units == UnitSystem::Si ? ToUs(quantity, value) : value;
}

PipeRun NetworkRunReader::Read(const RowCells& cells) {
    cells_ = &cells;
    soil_ = false;
    PipeRun run;
    run_ = &run;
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
        const std::string_view n =
            Given(N) ? NumberText(N).value_or(std::string_view()) : request_.n;
        run.pipe.otherN = TextToNumber(n.empty() ? OtherRoughnessDefault : n);
    } else if (Given(N)) {
        Invalid("n is read only for material other");
    }
    run.pipe.sediment = HeldSediment(Given(Sediment) ? NumberText(Sediment).value_or("0")
                                                     : std::string_view(request_.sediment));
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
        Invalid("give area or spacing but not both");
    } else if (Given(Spacing) && request_.soilSpacing && MatchesName(cells.Text(Spacing), "soil")) {
        soil_ = true;
    } else if (Given(Spacing)) {
        run.spacing = static_cast<float>(Number(Spacing).value_or(0));
    } else if (Given(Area)) {
        run.area = Number(Area).value_or(0);
    }
    return run;
}

bool NetworkRunReader::Given(NetworkColumn column) const {
    return cells_->Has(column) && !IsBlank(cells_->Text(column));
}

void NetworkRunReader::Invalid(std::string why) {
    if (run_->invalid.empty()) {
        run_->invalid = std::move(why);
    }
}

std::optional<std::string_view> NetworkRunReader::NumberText(NetworkColumn column) {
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
    const std::optional<std::string_view> text = NumberText(column);
    if (!text) {
        return std::nullopt;
    }
    return UsFigure(request_.units, ColumnQuantities[column], TextToNumber(*text));
}

} // namespace drainage::cli
