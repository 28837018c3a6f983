#pragma once

#include "core/PipeSection.hpp"

#include <QColor>

#include <cstdint>

namespace drainage::toolkit {
class DrawingCanvas;
}

namespace drainage::window {

// The pipe's cross-section as core/PipeSection.hpp lays it out, on the window's
// canvas. The outlines take the canvas's pen colour, the grey of its row.
inline QColor PipeColour(pipe_section::Rgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

// Logical corners of the drawing area, set once at start-up.
void SetPipeScale(toolkit::DrawingCanvas& canvas);

// Wall circle, then the bore filled light cyan, both with 2-pixel grey outlines.
void DrawPipeOutline(toolkit::DrawingCanvas& canvas);

// One brown row at each whole height from 0 to percent, spanning the bore from
// wall to wall; the rows join into a solid band up to that height.
void DrawSedimentRows(toolkit::DrawingCanvas& canvas, std::int16_t percent);

} // namespace drainage::window
