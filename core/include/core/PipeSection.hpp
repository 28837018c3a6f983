#pragma once

#include <cstdint>

namespace drainage {

// The pipe's cross-section as every drawing of it shows it, in the drawing's own
// units: the bore is a circle of radius 50 about (0, 50), from y = 0 at its
// lowest point to y = 100, so one unit of height is one percent of the inside
// diameter. The wall shows as a second circle 3 units outside the bore. The
// sediment is one row at each whole height from 0 up to its percentage, each
// BoreHalfWidth (core/Sediment.hpp) either side of the centre line, so that the
// rows join into a band from wall to wall.
namespace pipe_section {

inline constexpr double CentreX = 0;
inline constexpr double CentreY = 50;
inline constexpr double BoreRadius = 50;
inline constexpr double WallRadius = 53;

// The area a drawing frames round the pipe: x from -60 to 60, y from -10 to 110.
inline constexpr double ViewLeft = -60;
inline constexpr double ViewTop = 110;
inline constexpr double ViewRight = 60;
inline constexpr double ViewBottom = -10;

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

inline constexpr Rgb OutlineGrey{128, 128, 128};
inline constexpr Rgb BoreCyan{192, 255, 255};
inline constexpr Rgb SedimentBrown{128, 64, 0};

} // namespace pipe_section

} // namespace drainage
