/*
 * Works out the maximum length of one lateral for each pairing of the requested diameters and
 * slopes, and writes the answers as a grid or as one detailed line a pairing, in CSV or in aligned
 * text. Both layouts take their answers from ForEachCell, which builds each through CellAnswer.
 * CSV goes out in a single pass. Aligned text needs two, the first to measure the columns and the
 * second to write them, and as no answers are held between the passes, each is calculated twice. A
 * failed cell does not stop the table: it is written in its place, and the result returned turns
 * false.
 */
#include "work/DesignTable.hpp"

#include "core/Sediment.hpp"
#include "tables/CsvField.hpp"
#include "tables/ShownText.hpp"
#include "work/DetailColumns.hpp"
#include "work/LateralCalculation.hpp"
#include "work/LateralReport.hpp"
#include "work/MaterialName.hpp"
#include "work/TextLayout.hpp"

#include <algorithm>
#include <string_view>

namespace drainage::cli {

namespace {

constexpr std::string_view DiameterHeading = "Diameter (inches)";
constexpr std::string_view MetricDiameterHeading = "Diameter (mm)";
constexpr std::string_view SlopeHeading = "Slope (%)";
constexpr std::string_view NHeading = "n";
constexpr std::string_view ColumnGap = "  ";
constexpr std::string_view FailedCellText = "-";

// The widths of right-aligned columns, each as wide as its widest cell, and
// lines laid out to them: measured in a first pass over the cells and written
// in a second, so that a table of any size is laid out in linear time with
// nothing held but a width for each column.
class ColumnWidths {
public:
    explicit ColumnWidths(std::size_t columns) : widths_(columns, 0) {}
    // Measured by DisplayWidth, not by bytes, as a label may hold characters of more than one
    // byte. Widths only grow, so every cell must be measured before the first line is written.
    void Measure(std::size_t column, std::string_view cell) {
        widths_[column] = std::max(widths_[column], DisplayWidth(cell));
    }
    // Where a column begins: the widths of those before it, each followed by a gap. With a first
    // column 17 wide and a second 5 wide, column 2 starts at 17 + 2 + 5 + 2 = 26.
    std::size_t Start(std::size_t column) const {
        std::size_t start = 0;
        for (std::size_t i = 0; i < column; ++i) {
            start += widths_[i] + ColumnGap.size();
        }
        return start;
    }
    // A line may have fewer cells than there are columns and then simply ends early, as a failed
    // line of WriteCellLines does. It must not have more, since each cell looks up its own width.
    void AppendLine(std::string& out, const std::vector<std::string_view>& cells) const {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            out += i == 0 ? "" : ColumnGap;
            AppendRightAligned(out, cells[i], widths_[i]);
        }
        out += '\n';
    }

private:
    std::vector<std::size_t> widths_;
};

LateralAnswer CellAnswer(const DesignTableRequest& request, std::string_view diameter,
                         std::string_view slope) {
    LateralTexts inputs;
    inputs.dc = request.dc;
    inputs.spacing = request.spacing;
    inputs.diameter = diameter;
    inputs.slope = slope;
    inputs.sediment = request.sediment;
    // A table has no area; with none, the required length cannot fail.
    inputs.area = "0";
    inputs.n = request.n;
    return AnswerLateral(inputs, request.material, request.details, request.units);
}

bool Metric(const DesignTableRequest& request) {
    return request.units == UnitSystem::Si;
}

std::string_view DiameterHeadingOf(const DesignTableRequest& request) {
    return Metric(request) ? MetricDiameterHeading : DiameterHeading;
}

// The n of a diameter, plastic tubing's by the diameter in inches.
std::string RoughnessOf(const DesignTableRequest& request, const std::string& diameter) {
    return RoughnessText(request.material,
                         Metric(request) ? UsText(Quantity::Diameter, diameter) : diameter,
                         request.n);
}

// Calls `cell(d, s, answer)` for each diameter and slope, row by row.
template <typename CellFunction>
void ForEachCell(const DesignTableRequest& request, CellFunction cell) {
    for (std::size_t d = 0; d < request.diameters.size(); ++d) {
        for (std::size_t s = 0; s < request.slopes.size(); ++s) {
            // Slopes vary fastest, and WriteGrid relies on it to tell where a row starts and ends.
            // The answer is a temporary that dies when the call returns, so a callback must copy
            // whatever it keeps longer.
            cell(d, s, CellAnswer(request, request.diameters[d], request.slopes[s]));
        }
    }
}

// A cell's text: the maximum length, or what stands for one that cannot be
// worked out.
std::string_view CellText(const DesignTableRequest& request, const LateralAnswer& answer) {
    if (answer.ok) {
        return WithoutSignPosition(answer.maxLength);
    }
    // An empty CSV field keeps the later fields in their columns; in aligned text a dash shows
    // that the cell was tried.
    return request.csv ? std::string_view() : FailedCellText;
}

// Writes a row for each diameter: the diameter, its n, then a maximum length for each slope.
// Returns false if any cell failed.
bool WriteGrid(const DesignTableRequest& request, OutputBuffer& out) {
    const std::size_t slopeCount = request.slopes.size();
    std::vector<std::string> ns;
    for (const std::string& diameter : request.diameters) {
        // The n does not depend on the slope, so it is found once a diameter and shared by both
        // layouts.
        ns.push_back(RoughnessOf(request, diameter));
    }
    bool allWorkedOut = true;
    std::string line;
    if (request.csv) {
        // The heading is left without a line end: each row begins by ending the line before it,
        // and the last line is ended after the loop.
        out.Append(Metric(request) ? "diameter_mm,n" : "diameter_in,n");
        for (const std::string& slope : request.slopes) {
            out.Append(',');
            AppendCsvField(out, slope);
        }
        ForEachCell(request, [&](std::size_t d, std::size_t s, const LateralAnswer& answer) {
            if (s == 0) {
                out.Append('\n');
                AppendCsvField(out, request.diameters[d]);
                out.Append(',');
                AppendCsvField(out, ns[d]);
            }
            out.Append(',');
            out.Append(CellText(request, answer));
            allWorkedOut = allWorkedOut && answer.ok;
        });
        out.Append('\n');
        return allWorkedOut;
    }

    std::vector<std::string> diameterLabels;
    for (const std::string& diameter : request.diameters) {
        // These labels own the text that the heading and the cells below only view, so they must
        // stay unchanged until the table is written.
        diameterLabels.push_back(ShownText(diameter));
    }
    std::vector<std::string> slopeLabels;
    for (const std::string& slope : request.slopes) {
        slopeLabels.push_back(ShownText(slope));
    }
    // Two columns come before the slopes, the diameter and the n, so slope s stands in column 2 +
    // s.
    ColumnWidths widths(slopeCount + 2);
    std::vector<std::string_view> heading = {DiameterHeadingOf(request), NHeading};
    heading.insert(heading.end(), slopeLabels.begin(), slopeLabels.end());
    for (std::size_t i = 0; i < heading.size(); ++i) {
        widths.Measure(i, heading[i]);
    }
    for (std::size_t d = 0; d < diameterLabels.size(); ++d) {
        widths.Measure(0, diameterLabels[d]);
        widths.Measure(1, ns[d]);
    }
    // The measuring pass sees each cell once, so success is gathered here and the writing pass
    // need not look at it again.
    ForEachCell(request, [&](std::size_t, std::size_t s, const LateralAnswer& answer) {
        widths.Measure(2 + s, CellText(request, answer));
        allWorkedOut = allWorkedOut && answer.ok;
    });
    // Puts the slope heading over the first slope column, by as many spaces as the columns before
    // it and their gaps take up.
    line.assign(widths.Start(2), ' ');
    line += SlopeHeading;
    line += '\n';
    widths.AppendLine(line, heading);
    out.Append(line);
    // One row's texts, kept until the row is written.
    std::vector<std::string> texts(slopeCount);
    std::vector<std::string_view> cells;
    ForEachCell(request, [&](std::size_t d, std::size_t s, const LateralAnswer& answer) {
        // Copied, because the answer is gone before the row's last slope is reached.
        texts[s] = CellText(request, answer);
        // The last slope completes the row, and only then can the line be laid out.
        if (s + 1 == slopeCount) {
            cells = {diameterLabels[d], ns[d]};
            cells.insert(cells.end(), texts.begin(), texts.end());
            line.clear();
            widths.AppendLine(line, cells);
            out.Append(line);
        }
    });
    return allWorkedOut;
}

// Writes a line for each pairing of diameter and slope, with the detail figures after the maximum
// length. Returns false if any pairing failed.
bool WriteCellLines(const DesignTableRequest& request, OutputBuffer& out) {
    bool allWorkedOut = true;
    // Each entry holds its heading and a pointer to the answer's member, so this one list keeps
    // headings and figures in the same order.
    const std::span<const DetailColumn> details = DetailColumns(request.units);
    if (request.csv) {
        out.Append(Metric(request) ? "diameter_mm,slope_pct,max_length_m"
                                   : "diameter_in,slope_pct,max_length_ft");
        for (const DetailColumn& column : details) {
            out.Append(',');
            out.Append(column.csvName);
        }
        out.Append('\n');
        ForEachCell(request, [&](std::size_t d, std::size_t s, const LateralAnswer& answer) {
            AppendCsvField(out, request.diameters[d]);
            out.Append(',');
            AppendCsvField(out, request.slopes[s]);
            out.Append(',');
            out.Append(WithoutSignPosition(answer.maxLength));
            for (const DetailColumn& column : details) {
                out.Append(',');
                out.Append(answer.*column.value);
            }
            out.Append('\n');
            allWorkedOut = allWorkedOut && answer.ok;
        });
        return allWorkedOut;
    }

    std::vector<std::string_view> heading = {DiameterHeadingOf(request), SlopeHeading,
                                             Metric(request) ? MetricMaxLengthLabel
                                                             : MaxLengthLabel};
    for (const DetailColumn& column : details) {
        heading.push_back(column.label);
    }
    ColumnWidths widths(heading.size());
    // The cells of one line: its diameter and slope, then its figures.
    std::vector<std::string> labels(2);
    std::vector<std::string_view> cells;
    // Fills `cells` for one pairing. The cells view `labels` and the answer, so they hold only
    // until the next call or the end of the callback, whichever is first.
    const auto lineCells = [&](std::size_t d, std::size_t s, const LateralAnswer& answer) {
        labels[0] = ShownText(request.diameters[d]);
        labels[1] = ShownText(request.slopes[s]);
        cells = {labels[0], labels[1], CellText(request, answer)};
        // A failed pairing has no figures to show, so its line ends at the dash after the slope.
        if (answer.ok) {
            for (const DetailColumn& column : details) {
                cells.push_back(answer.*column.value);
            }
        }
    };
    for (std::size_t i = 0; i < heading.size(); ++i) {
        widths.Measure(i, heading[i]);
    }
    ForEachCell(request, [&](std::size_t d, std::size_t s, const LateralAnswer& answer) {
        lineCells(d, s, answer);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            widths.Measure(i, cells[i]);
        }
        allWorkedOut = allWorkedOut && answer.ok;
    });
    std::string line;
    widths.AppendLine(line, heading);
    out.Append(line);
    ForEachCell(request, [&](std::size_t d, std::size_t s, const LateralAnswer& answer) {
        // Both passes build their cells through the same function, so what is written is what was
        // measured.
        lineCells(d, s, answer);
        line.clear();
        widths.AppendLine(line, cells);
        out.Append(line);
    });
    return allWorkedOut;
}

} // namespace

bool WriteDesignTable(const DesignTableRequest& request, OutputBuffer& out) {
    // CSV gets no title, so that its first line is the heading.
    if (!request.csv) {
        const bool metric = Metric(request);
        std::string title = metric ? "Maximum length (m) of one lateral: "
                                   : "Maximum length (feet) of one lateral: ";
        title += MaterialCaption(request.material);
        title += "\nDrainage coefficient " + ShownText(request.dc) +
                 (metric ? " mm/day, spacing " : " inch/day, spacing ") +
                 ShownText(request.spacing) + (metric ? " m, sediment " : " feet, sediment ") +
                 std::to_string(HeldSediment(request.sediment)) + " %\n\n";
        out.Append(title);
    }
    return request.details ? WriteCellLines(request, out) : WriteGrid(request, out);
}

} // namespace drainage::cli
