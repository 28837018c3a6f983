/*
 * Turns a bill of pipe and fittings into CSV text: a header, the pipe rows, the fitting rows and,
 * when the job has prices, a closing total. The lambdas format one cell each and row joins them,
 * so units and the decimal sign are settled in one place. The bill has to be worked out from the
 * same job, since fitting prices are looked up in the job and their costs in the bill.
 */
#include "job/BillCsv.hpp"

#include "core/MaterialNames.hpp"
#include "core/MetricUnits.hpp"
#include "core/NumericText.hpp"

#include <algorithm>

namespace drainage::job {

std::string BillCsv(const Job& job, const JobBill& bill, char separator, bool decimalComma) {
    const bool metric = job.units == UnitSystem::Si;
    const bool priced = job.prices.has_value();
    // The point is swapped after formatting, so 4.5 becomes 4,5. Cells are not quoted, so a caller
    // asking for decimal commas has to pass another separator.
    const auto number = [decimalComma](double value) {
        std::string text = PlainText(value);
        if (decimalComma) {
            std::replace(text.begin(), text.end(), '.', ',');
        }
        return text;
    };
    const auto diameter = [&](double inches) {
        return number(metric ? ToMetric(Quantity::Diameter, inches) : inches);
    };
    // A missing price or cost gives an empty cell, not 0, so that it does not read as free.
    const auto cost = [&](const std::optional<double>& value) {
        return value ? number(*value) : std::string();
    };
    std::string text;
    const auto row = [&](std::initializer_list<std::string> cells) {
        bool first = true;
        for (const std::string& cell : cells) {
            if (!first) {
                text += separator;
            }
            first = false;
            text += cell;
        }
        text += '\n';
    };
    const std::string unit = metric ? "mm" : "in";
    if (priced) {
        row({"item", "material", "diameter_" + unit, "to_diameter_" + unit,
             metric ? "length_m" : "length_ft", "count", "unit_price", "cost"});
    } else {
        row({"item", "material", "diameter_" + unit, "to_diameter_" + unit,
             metric ? "length_m" : "length_ft", "count"});
    }
    for (std::size_t i = 0; i < bill.pipe.size(); ++i) {
        const BillLine& line = bill.pipe[i];
        // A material's position in NamedMaterials is the index of its name in MaterialNames, so
        // the two lists must keep the same order.
        const std::string material(MaterialNames[static_cast<std::size_t>(
            std::find(NamedMaterials.begin(), NamedMaterials.end(), line.material) -
            NamedMaterials.begin())]);
        const std::string length =
            number(metric ? ToMetric(Quantity::Length, line.length) : line.length);
        const std::string runs = PlainText(static_cast<std::int32_t>(line.runs));
        if (priced) {
            // pipePrice and pipeCost run parallel to pipe and are read only when the job has
            // prices.
            row({"pipe", material, diameter(line.diameter), "", length, runs,
                 cost(bill.pipePrice[i]), cost(bill.pipeCost[i])});
        } else {
            row({"pipe", material, diameter(line.diameter), "", length, runs});
        }
    }
    for (std::size_t i = 0; i < bill.fittings.size(); ++i) {
        const FittingLine& line = bill.fittings[i];
        const std::string kind(FittingKey(line.kind));
        const std::string branch = line.branch ? diameter(*line.branch) : std::string();
        const std::string count = PlainText(static_cast<std::int32_t>(line.count));
        if (priced) {
            const auto price = job.prices->fittings.find(line.kind);
            row({kind, "", diameter(line.diameter), branch, "", count,
                 price != job.prices->fittings.end() ? number(price->second) : std::string(),
                 cost(bill.fittingCost[i])});
        } else {
            row({kind, "", diameter(line.diameter), branch, "", count});
        }
    }
    if (priced) {
        // The six empty cells put the total in the eighth column, under cost.
        row({"total", "", "", "", "", "", "", cost(bill.total)});
    }
    return text;
}

} // namespace drainage::job
