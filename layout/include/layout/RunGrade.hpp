#pragma once

#include <optional>
#include <string>

namespace drainage::layout {

// A run's grade toward the outlet and what is said of it: "ok", "below the
// minimum grade" (the grade then still given), or, with no grade, "level" and
// "uphill: the ground rises 0.1 % toward the outlet".
struct RunGrade {
    std::optional<double> slope; // percent
    std::string status;
};

// From the fall of the drain between the run's upstream and downstream ends
// over its length (one unit for all three).
RunGrade GradeFromFall(double fall, double length, double minGrade);

// A grade given for the run, above 0.
RunGrade GivenGrade(double slope, double minGrade);

} // namespace drainage::layout
