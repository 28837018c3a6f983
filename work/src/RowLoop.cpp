#include "work/RowLoop.hpp"

#include "tables/CsvField.hpp"
#include "work/BatchStatus.hpp"
#include "work/FigureWork.hpp"

#include <algorithm>
#include <string>

namespace drainage::cli {

namespace {

bool IsBlankText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Writes the batch's rows, the file's own cells first.
class RowWriter {
public:
    RowWriter(OutputBuffer& out, const CsvReader& reader, std::span<const ResultColumn> results,
              bool decimalComma)
        : out_(out), reader_(reader), results_(results), separator_(reader.Separator()),
          decimalComma_(decimalComma) {}

    void Header(const std::vector<std::string_view>& names) {
        if (reader_.SeparatorLine()) {
            out_.Append("sep=");
            out_.Append(separator_);
            out_.Append('\n');
        }
        for (std::string_view name : names) {
            AppendCsvField(out_, name, separator_);
            out_.Append(separator_);
        }
        for (std::size_t i = 0; i < results_.size(); ++i) {
            out_.Append(i == 0 ? "" : std::string_view(&separator_, 1));
            out_.Append(results_[i].name);
        }
        out_.Append('\n');
    }

    // The row as it came, quoted afresh only where the input quoted something,
    // then its results and status.
    void Row(const std::vector<std::string>& values, std::string_view status) {
        OwnCells();
        for (std::size_t i = 0; i < results_.size(); ++i) {
            if (i > 0) {
                out_.Append(separator_);
            }
            if (results_[i].kind == ResultColumn::Status) {
                AppendCsvField(out_, status, separator_);
            } else if (i < values.size() && !values[i].empty()) {
                AppendValue(values[i], results_[i].kind == ResultColumn::Number);
            }
        }
        out_.Append('\n');
    }

    // The same with the results given as figures, their digits written in place.
    void Row(std::span<const ResultFigure> figures, std::string_view status) {
        OwnCells();
        for (std::size_t i = 0; i < results_.size(); ++i) {
            if (i > 0) {
                out_.Append(separator_);
            }
            if (results_[i].kind == ResultColumn::Status) {
                AppendCsvField(out_, status, separator_);
            } else if (i < figures.size()) {
                AppendFigure(figures[i]);
            }
        }
        out_.Append('\n');
    }

private:
    void OwnCells() {
        if (reader_.AnyQuoted()) {
            for (std::string_view field : reader_.Fields()) {
                AppendCsvField(out_, field, separator_);
                out_.Append(separator_);
            }
        } else {
            out_.Append(reader_.Text());
            out_.Append(separator_);
        }
    }

    // As AppendValue writes the figure's text: digits, a sign, a point and an
    // exponent need no quotes, but a decimal comma does where it separates.
    void AppendFigure(const ResultFigure& figure) {
        char* const at = out_.Room();
        char* end = WriteFigure(at, figure);
        if (decimalComma_) {
            char* const point = std::find(at, end, '.');
            if (point != end) {
                *point = ',';
                if (separator_ == ',') {
                    std::copy_backward(at, end, end + 1);
                    *at = '"';
                    end += 2;
                    end[-1] = '"';
                }
            }
        }
        out_.Wrote(end);
    }

    void AppendValue(const std::string& value, bool number) {
        if (number && !decimalComma_) {
            out_.Append(value); // digits, a sign, a point and an exponent need no quotes
        } else if (decimalComma_ && number && value.find('.') != std::string::npos) {
            std::string comma = value;
            std::replace(comma.begin(), comma.end(), '.', ',');
            AppendCsvField(out_, comma, separator_);
        } else {
            AppendCsvField(out_, value, separator_);
        }
    }

    OutputBuffer& out_;
    const CsvReader& reader_;
    std::span<const ResultColumn> results_;
    char separator_;
    bool decimalComma_;
};

std::string FieldCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " field" : " fields");
}

} // namespace

void WriteHeaderRow(OutputBuffer& out, const CsvReader& reader,
                    const std::vector<std::string_view>& names,
                    std::span<const ResultColumn> results) {
    RowWriter(out, reader, results, false).Header(names);
}

void WorkRows(CsvReader& reader, const RowContext& context, RowWork& work, OutputBuffer& out,
              RowTally& tally) {
    const BatchSettings& settings = *context.settings;
    const std::span<const CsvColumn> schema = context.schema;
    const CsvHeader& header = context.header;
    const std::size_t headerSize = context.headerSize;
    RowWriter writer(out, reader, work.Results(), context.decimalComma);
    const bool write = work.WritesRows();
    RowCells cells;
    cells.texts.resize(schema.size());
    cells.present.resize(schema.size());
    cells.fromDefault.resize(schema.size());
    cells.convention = context.decimalComma ? CommaConvention : PointConvention;
    cells.windowReading = settings.windowReading;
    std::vector<std::string> results;
    // A work that gives figures has their digits written in place.
    auto* const figureWork = dynamic_cast<FigureWork*>(&work);
    std::vector<ResultFigure> figures(work.Results().size());
    std::string malformed;
    const std::vector<std::string> noResults;
    while (reader.Next()) {
        const std::vector<std::string_view>& fields = reader.Fields();
        if (reader.Blank() && headerSize > 1) {
            continue;
        }
        if (fields.size() != headerSize) {
            malformed = std::string(StatusMalformedRow) + ": " + FieldCount(fields.size()) +
                        " where the header has " + std::to_string(headerSize);
            if (write) {
                writer.Row(noResults, malformed);
            }
            tally.Count(malformed, reader.Line());
            work.Skipped(reader.Line(), malformed);
            continue;
        }
        if (std::all_of(fields.begin(), fields.end(),
                        [](std::string_view field) { return field.empty(); })) {
            if (write) {
                writer.Row(noResults, StatusEmptyRow);
            }
            tally.Count(StatusEmptyRow);
            work.Skipped(reader.Line(), StatusEmptyRow);
            continue;
        }
        for (std::size_t i = 0; i < schema.size(); ++i) {
            const std::size_t field = header.fieldOfColumn[i];
            const bool inFile = field != CsvHeader::Absent;
            const std::string_view text = inFile ? fields[field] : std::string_view();
            const bool useDefault =
                settings.defaults.size() > i && settings.defaults[i] && IsBlankText(text);
            cells.present[i] = inFile || useDefault;
            cells.fromDefault[i] = useDefault;
            cells.texts[i] = useDefault ? std::string_view(*settings.defaults[i]) : text;
        }
        cells.line = reader.Line();
        if (figureWork != nullptr) {
            std::fill(figures.begin(), figures.end(), ResultFigure{});
            const std::string_view status = figureWork->WorkFigures(cells, figures);
            if (write) {
                writer.Row(figures, status);
            }
            tally.Count(status);
            continue;
        }
        results.resize(work.Results().size());
        for (std::string& result : results) {
            result.clear();
        }
        const std::string_view status = work.Work(cells, results);
        if (write) {
            writer.Row(results, status);
        }
        tally.Count(status);
    }
}

} // namespace drainage::cli
