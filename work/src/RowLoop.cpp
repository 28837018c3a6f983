#include "work/RowLoop.hpp"

#include "core/NumberWriter.hpp"
#include "tables/CsvField.hpp"
#include "work/BatchStatus.hpp"
#include "work/FigureWork.hpp"

#include <algorithm>
#include <cstring>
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
    // then its results and status: written in place where it has room, as
    // nearly every row has, else a piece at a time.
    void Row(const std::vector<std::string>& values, std::string_view status) {
        std::size_t most = CellsMost() + MostCsvFieldSize(status.size()) + results_.size() + 1;
        for (const std::string& value : values) {
            most += MostCsvFieldSize(value.size());
        }
        if (most > OutputBuffer::RoomMost) {
            AppendCells();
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
            return;
        }
        char* p = PutCells(out_.Room());
        for (std::size_t i = 0; i < results_.size(); ++i) {
            if (i > 0) {
                *p++ = separator_;
            }
            if (results_[i].kind == ResultColumn::Status) {
                p = PutCsvField(p, status, separator_);
            } else if (i < values.size() && !values[i].empty()) {
                p = PutValue(p, values[i], results_[i].kind == ResultColumn::Number);
            }
        }
        *p++ = '\n';
        out_.Wrote(p);
    }

    // The same with the results given as figures, their digits written in place.
    void Row(std::span<const ResultFigure> figures, std::string_view status) {
        const std::size_t most =
            CellsMost() + MostCsvFieldSize(status.size()) + results_.size() * (FigureMost + 1) + 1;
        if (most > OutputBuffer::RoomMost) {
            AppendCells();
            for (std::size_t i = 0; i < results_.size(); ++i) {
                if (i > 0) {
                    out_.Append(separator_);
                }
                if (results_[i].kind == ResultColumn::Status) {
                    AppendCsvField(out_, status, separator_);
                } else if (i < figures.size()) {
                    out_.Wrote(PutFigure(out_.Room(), figures[i]));
                }
            }
            out_.Append('\n');
            return;
        }
        char* p = PutCells(out_.Room());
        for (std::size_t i = 0; i < results_.size(); ++i) {
            if (i > 0) {
                *p++ = separator_;
            }
            if (results_[i].kind == ResultColumn::Status) {
                p = PutCsvField(p, status, separator_);
            } else if (i < figures.size()) {
                p = PutFigure(p, figures[i]);
            }
        }
        *p++ = '\n';
        out_.Wrote(p);
    }

private:
    // A figure's text, with a decimal comma in quotes.
    static constexpr std::size_t FigureMost = NumberWriter::NumberTextMost + 2;

    // The most the row's own cells take written, with the separator after them.
    std::size_t CellsMost() const {
        if (!reader_.AnyQuoted()) {
            return reader_.Text().size() + 1;
        }
        std::size_t most = 0;
        for (std::string_view field : reader_.Fields()) {
            most += MostCsvFieldSize(field.size()) + 1;
        }
        return most;
    }

    // The row's own cells and the separator after them, at `at`, which has
    // room for CellsMost; gives where they end.
    char* PutCells(char* at) const {
        if (reader_.AnyQuoted()) {
            for (std::string_view field : reader_.Fields()) {
                at = PutCsvField(at, field, separator_);
                *at++ = separator_;
            }
            return at;
        }
        const std::string_view text = reader_.Text();
        if (!text.empty()) {
            std::memcpy(at, text.data(), text.size()); // an empty text may view nothing
        }
        at += text.size();
        *at++ = separator_;
        return at;
    }

    void AppendCells() {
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

    // A result at `at`, which has room for MostCsvFieldSize of it.
    char* PutValue(char* at, const std::string& value, bool number) const {
        if (number && !decimalComma_) {
            std::memcpy(at, value.data(), value.size()); // no quotes needed
            return at + value.size();
        }
        if (decimalComma_ && number && value.find('.') != std::string::npos) {
            std::string comma = value;
            std::replace(comma.begin(), comma.end(), '.', ',');
            return PutCsvField(at, comma, separator_);
        }
        return PutCsvField(at, value, separator_);
    }

    // As PutValue writes the figure's text, at `at`, which has room for
    // FigureMost: digits, a sign, a point and an exponent need no quotes, but
    // a decimal comma does where it separates.
    char* PutFigure(char* at, const ResultFigure& figure) const {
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
        return end;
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
    // Where each column's text comes from: its field, or none; and the default
    // of the command line that stands for it when it is absent or blank. A
    // column without a default is the same for every row but for its field's
    // text, and one absent without a default is always empty.
    struct ColumnCell {
        std::size_t column;
        std::size_t field;
        const std::string* fallback;
    };
    std::vector<ColumnCell> fromFields;
    std::vector<ColumnCell> withDefaults;
    for (std::size_t i = 0; i < schema.size(); ++i) {
        const std::size_t field = header.fieldOfColumn[i];
        const std::string* const fallback =
            settings.defaults.size() > i && settings.defaults[i] ? &*settings.defaults[i] : nullptr;
        cells.present[i] = field != CsvHeader::Absent;
        cells.fromDefault[i] = false;
        if (fallback != nullptr) {
            withDefaults.push_back({i, field, fallback});
        } else if (field != CsvHeader::Absent) {
            fromFields.push_back({i, field, nullptr});
        }
    }
    const std::size_t resultCount = work.Results().size();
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
        // A record with no quote is its fields joined by the separator: all
        // empty where it is the separators alone.
        if (reader.AnyQuoted() ? std::all_of(fields.begin(), fields.end(),
                                             [](std::string_view field) { return field.empty(); })
                               : reader.Text().size() + 1 == fields.size()) {
            if (write) {
                writer.Row(noResults, StatusEmptyRow);
            }
            tally.Count(StatusEmptyRow);
            work.Skipped(reader.Line(), StatusEmptyRow);
            continue;
        }
        for (const ColumnCell& cell : fromFields) {
            cells.texts[cell.column] = fields[cell.field];
        }
        for (const ColumnCell& cell : withDefaults) {
            const bool inFile = cell.field != CsvHeader::Absent;
            const std::string_view text = inFile ? fields[cell.field] : std::string_view();
            const bool useDefault = IsBlankText(text);
            cells.present[cell.column] = inFile || useDefault;
            cells.fromDefault[cell.column] = useDefault;
            cells.texts[cell.column] = useDefault ? std::string_view(*cell.fallback) : text;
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
        results.resize(resultCount);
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
