#include "cli/DesignTable.hpp"

#include "cli/CsvField.hpp"
#include "cli/DetailColumns.hpp"
#include "cli/LateralCalculation.hpp"
#include "cli/LateralReport.hpp"
#include "cli/MaterialName.hpp"
#include "cli/TextLayout.hpp"
#include "core/Sediment.hpp"

#include <algorithm>
#include <string_view>

namespace drainage::cli {

namespace {

constexpr std::string_view DiameterHeading = "Diameter (inches)";
constexpr std::string_view SlopeHeading = "Slope (%)";
constexpr std::string_view NHeading = "n";
constexpr std::string_view ColumnGap = "  ";
constexpr std::string_view FailedCellText = "-";

// Lines of right-aligned cells, each column as wide as its widest cell.
class AlignedLines {
public:
    void Add(std::vector<std::string> cells) { lines_.push_back(std::move(cells)); }
    std::size_t ColumnStart(std::size_t column) const {
        std::size_t start = 0;
        for (std::size_t i = 0; i < column; ++i) {
            start += Width(i) + ColumnGap.size();
        }
        return start;
    }
    void AppendTo(std::string& out) const {
        for (const auto& cells : lines_) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                out += i == 0 ? "" : ColumnGap;
                AppendRightAligned(out, cells[i], Width(i));
            }
            out += '\n';
        }
    }

private:
    std::size_t Width(std::size_t column) const {
        std::size_t width = 0;
        for (const auto& cells : lines_) {
            if (column < cells.size()) {
                width = std::max(width, DisplayWidth(cells[column]));
            }
        }
        return width;
    }
    std::vector<std::vector<std::string>> lines_;
};

struct Cell {
    std::string_view diameter;
    std::string_view slope;
    LateralAnswer answer;
};

void WriteGrid(const DesignTableRequest& request, const std::vector<Cell>& cells,
               OutputBuffer& out) {
    const std::size_t slopeCount = request.slopes.size();
    std::vector<std::vector<std::string>> rows;
    for (std::size_t d = 0; d < request.diameters.size(); ++d) {
        const std::string& diameter = request.diameters[d];
        std::vector<std::string> row = {diameter,
                                        RoughnessText(request.material, diameter, request.n)};
        for (std::size_t s = 0; s < slopeCount; ++s) {
            const LateralAnswer& answer = cells[d * slopeCount + s].answer;
            const std::string_view empty = request.csv ? "" : FailedCellText;
            row.emplace_back(answer.ok ? WithoutSignPosition(answer.maxLength) : empty);
        }
        rows.push_back(std::move(row));
    }

    if (request.csv) {
        out.Append("diameter_in,n");
        for (const std::string& slope : request.slopes) {
            out.Append(',');
            AppendCsvField(out, slope);
        }
        out.Append('\n');
        for (const auto& row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (i > 0) {
                    out.Append(',');
                }
                AppendCsvField(out, row[i]);
            }
            out.Append('\n');
        }
        return;
    }

    AlignedLines lines;
    std::vector<std::string> heading = {std::string(DiameterHeading), std::string(NHeading)};
    heading.insert(heading.end(), request.slopes.begin(), request.slopes.end());
    lines.Add(heading);
    for (auto& row : rows) {
        lines.Add(std::move(row));
    }
    std::string text(lines.ColumnStart(2), ' ');
    text += SlopeHeading;
    text += '\n';
    lines.AppendTo(text);
    out.Append(text);
}

void WriteCellLines(const DesignTableRequest& request, const std::vector<Cell>& cells,
                    OutputBuffer& out) {
    if (request.csv) {
        out.Append("diameter_in,slope_pct,max_length_ft");
        for (const DetailColumn& column : DetailColumns) {
            out.Append(',');
            out.Append(column.csvName);
        }
        out.Append('\n');
        for (const Cell& cell : cells) {
            AppendCsvField(out, cell.diameter);
            out.Append(',');
            AppendCsvField(out, cell.slope);
            out.Append(',');
            out.Append(WithoutSignPosition(cell.answer.maxLength));
            for (const DetailColumn& column : DetailColumns) {
                out.Append(',');
                out.Append(cell.answer.*column.value);
            }
            out.Append('\n');
        }
        return;
    }

    AlignedLines lines;
    std::vector<std::string> heading = {std::string(DiameterHeading), std::string(SlopeHeading),
                                        std::string(MaxLengthLabel)};
    for (const DetailColumn& column : DetailColumns) {
        heading.emplace_back(column.label);
    }
    lines.Add(std::move(heading));
    for (const Cell& cell : cells) {
        std::vector<std::string> line = {std::string(cell.diameter), std::string(cell.slope)};
        if (cell.answer.ok) {
            line.emplace_back(WithoutSignPosition(cell.answer.maxLength));
            for (const DetailColumn& column : DetailColumns) {
                line.push_back(cell.answer.*column.value);
            }
        } else {
            line.emplace_back(FailedCellText);
        }
        lines.Add(std::move(line));
    }
    std::string text;
    lines.AppendTo(text);
    out.Append(text);
}

} // namespace

bool WriteDesignTable(const DesignTableRequest& request, OutputBuffer& out) {
    std::vector<Cell> cells;
    bool allWorkedOut = true;
    for (const std::string& diameter : request.diameters) {
        for (const std::string& slope : request.slopes) {
            LateralTexts inputs;
            inputs.dc = request.dc;
            inputs.spacing = request.spacing;
            inputs.diameter = diameter;
            inputs.slope = slope;
            inputs.sediment = request.sediment;
            // A table has no area; with none, the required length cannot fail.
            inputs.area = "0";
            inputs.n = request.n;
            Cell cell{diameter, slope, AnswerLateral(inputs, request.material, request.details)};
            allWorkedOut = allWorkedOut && cell.answer.ok;
            cells.push_back(std::move(cell));
        }
    }

    if (!request.csv) {
        std::string title = "Maximum length (feet) of one lateral: ";
        title += MaterialCaption(request.material);
        title += "\nDrainage coefficient " + request.dc + " inch/day, spacing " + request.spacing +
                 " feet, sediment " + std::to_string(HeldSediment(request.sediment)) + " %\n\n";
        out.Append(title);
    }
    if (request.details) {
        WriteCellLines(request, cells, out);
    } else {
        WriteGrid(request, cells, out);
    }
    return allWorkedOut;
}

} // namespace drainage::cli
