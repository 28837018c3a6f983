#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace drainage::report {

// A logarithmic axis from one step of 1, 2 or 5 times a power of ten to
// another (10^firstDecade to 10^lastDecade for whole decades), laid along a
// line of the page from `from` to `to` (either way round: a vertical axis that
// grows upward runs from a larger y to a smaller one).
class LogAxis {
public:
    LogAxis(int firstDecade, int lastDecade, double from, double to);

    // From the greatest step of 1, 2 or 5 times a power of ten at or below the
    // least value to the least step at or above the most (both above zero), so
    // that the data fill the axis; one step either side of a single value.
    static LogAxis Spanning(double least, double most, double from, double to);

    // Where a value above zero falls along the line, and the value at a place.
    double Position(double value) const;
    double Value(double position) const;

    double Low() const;
    double High() const;
    bool Holds(double value) const;

    // The powers of ten from Low to High: grid lines with a label.
    std::vector<double> Decades() const;
    // 2 to 9 times each power of ten, from Low to High: ticks.
    std::vector<double> MinorTicks() const;
    // 2 and 5 times each power of ten, from Low to High: the ticks also worth
    // a label where a decade is long enough to hold them.
    std::vector<double> HalfDecadeTicks() const;
    // Low and High where they are not powers of ten: labelled too, so that
    // each end of the axis reads.
    std::vector<double> Ends() const;
    // The length of one decade along the line.
    double DecadeLength() const;

    // A power of ten as a tick's label: "0.01", "1", "10,000".
    static std::string DecadeLabel(double decade);

private:
    struct Span {
        double low;
        double high;
    };
    LogAxis(Span span, double from, double to);
    std::vector<double> Steps(std::initializer_list<int> multiples) const;

    double lowValue_;  // the axis's least value
    double highValue_; // and its greatest
    double low_;       // their logarithms
    double high_;
    double from_;
    double to_;
};

} // namespace drainage::report
