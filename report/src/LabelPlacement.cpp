#include "report/LabelPlacement.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <numeric>
#include <utility>

namespace drainage::report {

namespace {

// Around the point, first to the upper right (clear of a rising line), then
// the other corners and sides.
struct Direction {
    int across; // -1 left of the point, 0 centred on it, 1 right of it
    int down;   // -1 above, 0 centred, 1 below
};
constexpr std::array<Direction, 8> Directions = {{
    {1, -1},
    {1, 1},
    {-1, -1},
    {-1, 1},
    {1, 0},
    {-1, 0},
    {0, -1},
    {0, 1},
}};
constexpr int Rings = 5;

LabelBox Around(double x, double y, double width, double height, double gap,
                const Direction& direction) {
    const double left = direction.across > 0   ? x + gap
                        : direction.across < 0 ? x - gap - width
                                               : x - width / 2;
    const double top = direction.down > 0   ? y + gap
                       : direction.down < 0 ? y - gap - height
                                            : y - height / 2;
    return {left, top, width, height};
}

} // namespace

bool LabelBox::Meets(const LabelBox& other) const {
    return left < other.Right() && other.left < Right() && top < other.Bottom() &&
           other.top < Bottom();
}

bool LabelBox::Within(const LabelBox& bounds) const {
    return left >= bounds.left && top >= bounds.top && Right() <= bounds.Right() &&
           Bottom() <= bounds.Bottom();
}

LabelPlacement::LabelPlacement(const LabelBox& bounds) : bounds_(bounds) {}

void LabelPlacement::Block(const LabelBox& box) {
    taken_.push_back(box);
}

void LabelPlacement::BlockLine(double x1, double y1, double x2, double y2) {
    lines_.push_back({x1, y1, x2, y2});
}

bool LabelPlacement::Crosses(const Segment& s, const LabelBox& box) {
    // The part of the segment inside the box's slabs across and down
    // (Liang and Barsky's clipping), as parameters from 0 at its start to 1
    // at its end.
    double enter = 0;
    double leave = 1;
    const auto clip = [&enter, &leave](double from, double step, double low, double high) {
        if (step == 0) {
            return from > low && from < high;
        }
        double t1 = (low - from) / step;
        double t2 = (high - from) / step;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        return enter < leave;
    };
    return clip(s.x1, s.x2 - s.x1, box.left, box.Right()) &&
           clip(s.y1, s.y2 - s.y1, box.top, box.Bottom());
}

bool LabelPlacement::Free(const LabelBox& box) const {
    return box.Within(bounds_) &&
           std::none_of(taken_.begin(), taken_.end(),
                        [&box](const LabelBox& t) { return t.Meets(box); }) &&
           std::none_of(lines_.begin(), lines_.end(),
                        [&box](const Segment& s) { return Crosses(s, box); });
}

int LabelPlacement::Crowding(const LabelBox& box) const {
    return static_cast<int>(std::count_if(taken_.begin(), taken_.end(),
                                          [&box](const LabelBox& t) { return t.Meets(box); })) +
           static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&box](const Segment& s) { return Crosses(s, box); })) +
           (box.Within(bounds_) ? 0 : 1000);
}

PlacedLabel LabelPlacement::Place(double x, double y, double width, double height, double gap) {
    for (int ring = 0; ring < Rings; ++ring) {
        // Further out, each ring by a label's height.
        const double distance = gap + ring * (height + gap);
        for (const Direction& direction : Directions) {
            const LabelBox box = Around(x, y, width, height, distance, direction);
            if (Free(box)) {
                taken_.push_back(box);
                return {box, ring > 0};
            }
        }
    }
    LabelBox best = Around(x, y, width, height, gap, Directions.front());
    int least = std::numeric_limits<int>::max();
    for (const Direction& direction : Directions) {
        const LabelBox box = Around(x, y, width, height, gap, direction);
        if (const int crowding = Crowding(box); crowding < least) {
            least = crowding;
            best = box;
        }
    }
    taken_.push_back(best);
    return {best, false};
}

std::vector<double> SpreadApart(const std::vector<double>& wanted, double height, double top,
                                double bottom) {
    std::vector<std::size_t> order(wanted.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&wanted](std::size_t a, std::size_t b) { return wanted[a] < wanted[b]; });
    std::vector<double> placed(wanted.size());
    // Down the column, each at least a height below the one above it ...
    double least = top + height / 2;
    for (const std::size_t i : order) {
        placed[i] = std::max(wanted[i], least);
        least = placed[i] + height;
    }
    // ... then up from the bottom, each at least a height above the one below.
    double most = bottom - height / 2;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        placed[*it] = std::min(placed[*it], most);
        most = placed[*it] - height;
    }
    return placed;
}

} // namespace drainage::report
