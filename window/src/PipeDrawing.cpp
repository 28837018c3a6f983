#include "window/PipeDrawing.hpp"

#include "core/Sediment.hpp"
#include "toolkit/DrawingCanvas.hpp"

namespace drainage::window {

using toolkit::DrawingCanvas;
using namespace pipe_section;

void SetPipeScale(DrawingCanvas& canvas) {
    canvas.setLogicalCorners(ViewLeft, ViewTop, ViewRight, ViewBottom);
}

void DrawPipeOutline(DrawingCanvas& canvas) {
    canvas.setFillStyle(DrawingCanvas::FillStyle::Transparent);
    canvas.setPenWidth(2);
    canvas.drawCircle(CentreX, CentreY, WallRadius);
    canvas.setFillStyle(DrawingCanvas::FillStyle::Solid);
    canvas.setFillColour(PipeColour(BoreCyan));
    canvas.drawCircle(CentreX, CentreY, BoreRadius);
}

void DrawSedimentRows(DrawingCanvas& canvas, std::int16_t percent) {
    canvas.setPenWidth(1);
    for (std::int16_t i = 0; i <= percent; ++i) {
        const std::int16_t w = BoreHalfWidth(i);
        canvas.drawLine(CentreX - w, i, CentreX + w, i, PipeColour(SedimentBrown));
    }
}

} // namespace drainage::window
