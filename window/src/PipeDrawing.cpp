#include "window/PipeDrawing.hpp"

#include "platform/NumericText.hpp"
#include "platform/toolkit/PictureCanvas.hpp"

#include <cmath>

namespace drainage::window {

using toolkit::PictureCanvas;

void SetPipeScale(PictureCanvas& canvas) {
    canvas.Scale(-60, 110, 60, -10);
}

void DrawPipeOutline(PictureCanvas& canvas) {
    canvas.SetFillStyle(PictureCanvas::FillStyle::Transparent);
    canvas.SetDrawWidth(2);
    canvas.Circle(0, 50, 53);
    canvas.SetFillStyle(PictureCanvas::FillStyle::Solid);
    canvas.SetFillColor(BoreCyan);
    canvas.Circle(0, 50, 50);
}

std::int16_t BoreHalfWidth(std::int16_t i) {
    // 16-bit arithmetic: (100 - i) i is at most 2500.
    const auto fromTop = static_cast<std::int16_t>(100 - i);
    const auto product = static_cast<std::int16_t>(fromTop * i);
    return RoundInteger(std::sqrt(static_cast<double>(product)));
}

void DrawSedimentRows(PictureCanvas& canvas, std::int16_t percent) {
    canvas.SetDrawWidth(1);
    for (std::int16_t i = 0; i <= percent; ++i) {
        const std::int16_t w = BoreHalfWidth(i);
        canvas.Line(-w, i, w, i, SedimentBrown);
    }
}

} // namespace drainage::window
