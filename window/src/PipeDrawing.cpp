#include "window/PipeDrawing.hpp"

#include "core/Sediment.hpp"
#include "toolkit/DrawingCanvas.hpp"

namespace drainage::window {

using toolkit::DrawingCanvas;

void SetPipeScale(DrawingCanvas& canvas) {
    canvas.setLogicalCorners(-60, 110, 60, -10);
}

void DrawPipeOutline(DrawingCanvas& canvas) {
    canvas.setFillStyle(DrawingCanvas::FillStyle::Transparent);
    canvas.setPenWidth(2);
    canvas.drawCircle(0, 50, 53);
    canvas.setFillStyle(DrawingCanvas::FillStyle::Solid);
    canvas.setFillColour(BoreCyan);
    canvas.drawCircle(0, 50, 50);
}

void DrawSedimentRows(DrawingCanvas& canvas, std::int16_t percent) {
    canvas.setPenWidth(1);
    for (std::int16_t i = 0; i <= percent; ++i) {
        const std::int16_t w = BoreHalfWidth(i);
        canvas.drawLine(-w, i, w, i, SedimentBrown);
    }
}

} // namespace drainage::window
