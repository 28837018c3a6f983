#pragma once

#include <string>
#include <vector>

namespace drainage::report {

// A logarithmic axis over whole decades, 10^firstDecade to 10^lastDecade, laid
// along a line of the page from `from` to `to` (either way round: a vertical
// axis that grows upward runs from a larger y to a smaller one).
class LogAxis {
public:
    LogAxis(int firstDecade, int lastDecade, double from, double to);

    // The fewest whole decades that hold every value from least to most (both
    // above zero); one decade when they are equal powers of ten.
    static LogAxis Spanning(double least, double most, double from, double to);

    // Where a value above zero falls along the line, and the value at a place.
    double Position(double value) const;
    double Value(double position) const;

    double Low() const;
    double High() const;
    bool Holds(double value) const;

    // The powers of ten from Low to High: grid lines with a label.
    std::vector<double> Decades() const;
    // 2 to 9 times each power of ten below High: ticks.
    std::vector<double> MinorTicks() const;
    // 2 and 5 times each power of ten below High: the ticks also worth a label
    // where a decade is long enough to hold them.
    std::vector<double> HalfDecadeTicks() const;
    // The length of one decade along the line.
    double DecadeLength() const;

    // A power of ten as a tick's label: "0.01", "1", "10,000".
    static std::string DecadeLabel(double decade);

private:
    int firstDecade_;
    int lastDecade_;
    double from_;
    double to_;
};

} // namespace drainage::report
