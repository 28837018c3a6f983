#include "window/PipeDrawing.hpp"

#include "core/Sediment.hpp"
#include "toolkit/PictureCanvas.hpp"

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

void DrawSedimentRows(PictureCanvas& canvas, std::int16_t percent) {
    canvas.SetDrawWidth(1);
    for (std::int16_t i = 0; i <= percent; ++i) {
        const std::int16_t w = BoreHalfWidth(i);
        canvas.Line(-w, i, w, i, SedimentBrown);
    }
}

} // namespace drainage::window
