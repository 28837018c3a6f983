#include "report/LogAxis.hpp"

#include "core/NumericText.hpp"

#include <cmath>

namespace drainage::report {

namespace {

// A little over the width of rounding, so that 0.05 stays a step of 5 times 0.01.
constexpr double Slack = 1e-9;
constexpr int StepMultiples[] = {1, 2, 5};

// The greatest step at or below the value, and the least at or above it.
double StepAtOrBelow(double value) {
    const double decade = std::pow(10.0, std::floor(std::log10(value) + Slack));
    double best = decade;
    for (const int m : StepMultiples) {
        if (m * decade <= value * (1 + Slack)) {
            best = m * decade;
        }
    }
    return best;
}

double StepAtOrAbove(double value) {
    const double decade = std::pow(10.0, std::floor(std::log10(value) - Slack));
    for (const int m : StepMultiples) {
        if (m * decade >= value * (1 - Slack)) {
            return m * decade;
        }
    }
    return 10 * decade;
}

bool Between(double log, double low, double high) {
    return log >= low - Slack && log <= high + Slack;
}

} // namespace

LogAxis::LogAxis(int firstDecade, int lastDecade, double from, double to)
    : LogAxis(Span{std::pow(10.0, firstDecade),
                   std::pow(10.0, lastDecade > firstDecade ? lastDecade : firstDecade + 1)},
              from, to) {}

LogAxis::LogAxis(Span span, double from, double to)
    : lowValue_(span.low), highValue_(span.high), low_(std::log10(span.low)),
      high_(std::log10(span.high)), from_(from), to_(to) {}

LogAxis LogAxis::Spanning(double least, double most, double from, double to) {
    double low = StepAtOrBelow(least);
    double high = StepAtOrAbove(most);
    if (high <= low) {
        low = StepAtOrBelow(least * 0.99);
        high = StepAtOrAbove(most * 1.01);
    }
    return LogAxis(Span{low, high}, from, to);
}

double LogAxis::Position(double value) const {
    const double share = (std::log10(value) - low_) / (high_ - low_);
    return from_ + share * (to_ - from_);
}

double LogAxis::Value(double position) const {
    const double share = (position - from_) / (to_ - from_);
    return std::pow(10.0, low_ + share * (high_ - low_));
}

double LogAxis::Low() const {
    return lowValue_;
}

double LogAxis::High() const {
    return highValue_;
}

bool LogAxis::Holds(double value) const {
    return Between(std::log10(value), low_, high_);
}

std::vector<double> LogAxis::Steps(std::initializer_list<int> multiples) const {
    std::vector<double> steps;
    for (int d = static_cast<int>(std::floor(low_ + Slack)) - 1;
         d <= static_cast<int>(std::ceil(high_)); ++d) {
        for (const int m : multiples) {
            const double value = m * std::pow(10.0, d);
            if (Between(std::log10(value), low_, high_)) {
                steps.push_back(value);
            }
        }
    }
    return steps;
}

std::vector<double> LogAxis::Decades() const {
    return Steps({1});
}

std::vector<double> LogAxis::MinorTicks() const {
    return Steps({2, 3, 4, 5, 6, 7, 8, 9});
}

std::vector<double> LogAxis::HalfDecadeTicks() const {
    return Steps({2, 5});
}

std::vector<double> LogAxis::Ends() const {
    std::vector<double> ends;
    if (std::abs(low_ - std::round(low_)) > Slack) {
        ends.push_back(lowValue_);
    }
    if (std::abs(high_ - std::round(high_)) > Slack) {
        ends.push_back(highValue_);
    }
    return ends;
}

double LogAxis::DecadeLength() const {
    return std::abs(to_ - from_) / (high_ - low_);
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
