#include "layout/MainLine.hpp"

#include <algorithm>
#include <cmath>

namespace drainage::layout {

MainLine::MainLine(std::vector<PlanPoint> points) : points_(std::move(points)) {
    ends_.push_back(0);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        ends_.push_back(ends_.back() + std::hypot(points_[i].x - points_[i - 1].x,
                                                  points_[i].y - points_[i - 1].y));
    }
}

std::size_t MainLine::SegmentAt(double chainage) const {
    const auto after = std::upper_bound(ends_.begin(), ends_.end(), chainage);
    const auto segment = static_cast<std::size_t>(
        std::max<std::ptrdiff_t>(0, std::distance(ends_.begin(), after) - 1));
    return std::min(segment, points_.size() - 2);
}

PlanPoint MainLine::At(double chainage) const {
    const std::size_t i = SegmentAt(chainage);
    const double length = ends_[i + 1] - ends_[i];
    const double t = (chainage - ends_[i]) / length;
    return {points_[i].x + t * (points_[i + 1].x - points_[i].x),
            points_[i].y + t * (points_[i + 1].y - points_[i].y)};
}

PlanPoint MainLine::Direction(double chainage) const {
    const std::size_t i = SegmentAt(chainage);
    const double length = ends_[i + 1] - ends_[i];
    return {(points_[i + 1].x - points_[i].x) / length, (points_[i + 1].y - points_[i].y) / length};
}

std::vector<PlanPoint> MainLine::Between(double from, double to) const {
    std::vector<PlanPoint> part{At(from)};
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (ends_[i] > from && ends_[i] < to) {
            part.push_back(points_[i]);
        }
    }
    part.push_back(At(to));
    return part;
}

} // namespace drainage::layout
