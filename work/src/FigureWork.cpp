/*
 * Has a row's figures worked as numbers first, then writes each as text into the result of the
 * same index.
 */
#include "work/FigureWork.hpp"

#include "core/NumberWriter.hpp"

namespace drainage::cli {

char* WriteFigure(char* at, const ResultFigure& figure) {
    switch (figure.form) {
    case ResultFigure::Plain:
        return NumberWriter::Plain(at, figure.value);
    case ResultFigure::FloatHeld:
        return NumberWriter::FloatHeld(at, figure.value);
    case ResultFigure::None:
        break;
    }
    // A figure of no form writes nothing: end equals start, so its result becomes an empty text.
    return at;
}

std::string_view FigureWork::Work(const RowCells& cells, std::vector<std::string>& results) {
    figures_.assign(results.size(), ResultFigure{});
    const std::string_view status = WorkFigures(cells, figures_);
    for (std::size_t i = 0; i < results.size(); ++i) {
        char text[NumberWriter::NumberTextMost];
        results[i].assign(text, WriteFigure(text, figures_[i]));
    }
    return status;
}

} // namespace drainage::cli
