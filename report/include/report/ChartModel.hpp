#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace drainage::report {

struct ChartPoint {
    double x = 0;
    double y = 0;
};

// One line of a chart: the points in the order they are joined, and the label
// written at its last point.
struct ChartSeries {
    std::string label;
    std::vector<ChartPoint> points;
};

// A point set apart from the lines, with its own label: the design on a chart,
// or the runs of a network that stand at one grade and flow.
struct ChartMark {
    ChartPoint at;
    std::string label;
    // The line whose colour and marker the point is drawn in (the diameter a
    // run was given); none for a black point.
    std::optional<std::size_t> series;
    // Below the least velocity asked: drawn hollow in a red ring, and its
    // label says so.
    bool slow = false;
};

// What a log-log chart shows. Points at or below zero have no place on it and
// are left out of their line.
struct ChartModel {
    std::vector<std::string> title; // one line each
    std::string xLabel;
    std::string yLabel;
    std::vector<ChartSeries> series;
    std::optional<ChartMark> mark;
    // Points apart from the lines, each labelled: the runs of a network.
    std::vector<ChartMark> points;
    // Under the plot: what a slow run's ring means, where one is drawn.
    std::string note;
    // The chart on a sheet of its own: the program, its version and the date.
    std::string footer;
};

} // namespace drainage::report
