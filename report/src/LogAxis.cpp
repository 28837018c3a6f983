#include "report/LogAxis.hpp"

#include "core/NumericText.hpp"

#include <cmath>

namespace drainage::report {

LogAxis::LogAxis(int firstDecade, int lastDecade, double from, double to)
    : firstDecade_(firstDecade),
      lastDecade_(lastDecade > firstDecade ? lastDecade : firstDecade + 1), from_(from), to_(to) {}

LogAxis LogAxis::Spanning(double least, double most, double from, double to) {
    const auto first = static_cast<int>(std::floor(std::log10(least)));
    const auto last = static_cast<int>(std::ceil(std::log10(most)));
    return LogAxis(first, last, from, to);
}

double LogAxis::Position(double value) const {
    const double share = (std::log10(value) - firstDecade_) / (lastDecade_ - firstDecade_);
    return from_ + share * (to_ - from_);
}

double LogAxis::Value(double position) const {
    const double share = (position - from_) / (to_ - from_);
    return std::pow(10.0, firstDecade_ + share * (lastDecade_ - firstDecade_));
}

double LogAxis::Low() const {
    return std::pow(10.0, firstDecade_);
}

double LogAxis::High() const {
    return std::pow(10.0, lastDecade_);
}

bool LogAxis::Holds(double value) const {
    return value >= Low() && value <= High();
}

std::vector<double> LogAxis::Decades() const {
    std::vector<double> decades;
    for (int d = firstDecade_; d <= lastDecade_; ++d) {
        decades.push_back(std::pow(10.0, d));
    }
    return decades;
}

std::vector<double> LogAxis::MinorTicks() const {
    std::vector<double> ticks;
    for (int d = firstDecade_; d < lastDecade_; ++d) {
        for (int m = 2; m <= 9; ++m) {
            ticks.push_back(m * std::pow(10.0, d));
        }
    }
    return ticks;
}

std::vector<double> LogAxis::HalfDecadeTicks() const {
    std::vector<double> ticks;
    for (int d = firstDecade_; d < lastDecade_; ++d) {
        ticks.push_back(2 * std::pow(10.0, d));
        ticks.push_back(5 * std::pow(10.0, d));
    }
    return ticks;
}

double LogAxis::DecadeLength() const {
    return std::abs(to_ - from_) / (lastDecade_ - firstDecade_);
}

std::string LogAxis::DecadeLabel(double decade) {
    const std::string digits = PlainText(decade);
    // Thousands apart from 10,000 up, where the digits get hard to count.
    if (decade < 10000 || digits.find('.') != std::string::npos) {
        return digits;
    }
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

} // namespace drainage::report
