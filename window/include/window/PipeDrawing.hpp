#pragma once

#include <QColor>

#include <cstdint>

namespace drainage::toolkit {
class DrawingCanvas;
}

namespace drainage::window {

// The pipe's cross-section in the drawing's own units: centre (0, 50), bore of
// radius 50 from y = 0 to y = 100, so one unit of height is one percent of the
// inside diameter; the wall shows as a second circle 3 units outside it. The
// outlines take the canvas's pen colour, the grey of its row.
inline const QColor BoreCyan{192, 255, 255};
inline const QColor SedimentBrown{128, 64, 0};

// Logical corners of the drawing area, set once at start-up.
void SetPipeScale(toolkit::DrawingCanvas& canvas);

// Wall circle, then the bore filled light cyan, both with 2-pixel grey outlines.
void DrawPipeOutline(toolkit::DrawingCanvas& canvas);

// One brown row at each whole height from 0 to percent, spanning the bore from
// wall to wall; the rows join into a solid band up to that height.
void DrawSedimentRows(toolkit::DrawingCanvas& canvas, std::int16_t percent);

} // namespace drainage::window
