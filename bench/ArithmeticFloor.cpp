#include "ArithmeticFloor.hpp"

#include "core/RoundedSquareRoot.hpp"
#include "core/SiltedSection.hpp"

#include <cmath>

namespace drainage::bench {

SteppedLengths ArithmeticFloor(const ParsedInputs& in) {
    const float DC = static_cast<float>(in.DC);
    const float spacing = static_cast<float>(in.spacing);
    const float n = static_cast<float>(in.n);
    const float a = static_cast<float>(in.diameter / 12.0);
    const float s = static_cast<float>(in.slope / 100.0);
    const float b = static_cast<float>(in.sediment * a / 100.0);
    const double h = ArcTangentOfOne;
    const float pi = static_cast<float>(h * 4.0);

    const float x = static_cast<float>((a - 2.0 * b) / a);
    double angle = 0.0;
    if (x != 1) {
        const float m = static_cast<float>(-static_cast<double>(x) * x);
        const float t = static_cast<float>(m + 1.0);
        angle = std::atan(-static_cast<double>(x) / RoundedSquareRoot(t)) + 2.0 * h;
    }
    const float Theta = static_cast<float>(angle);
    const double sine = std::sin(static_cast<double>(Theta));
    const double open = static_cast<double>(pi) - Theta;
    const float A = static_cast<float>((a - 2.0 * b) / 4.0 * a * sine + open * a * a / 4.0);
    const double P = open * a + a * sine;
    const float R = static_cast<float>(A / P);

    const double C = 1.486 / n * A * std::pow(static_cast<double>(R), 2.0 / 3.0);
    const double Q = RoundedSquareRoot(s) * C;
    const double D = 0x1.ad7f29abcaf48p-24 * 9.64506173 * spacing * DC; // 10^-7
    const float L = static_cast<float>(Q / D);

    SteppedLengths out;
    out.capacity = 10 * static_cast<std::int32_t>(std::nearbyint(L / 10.0 + 0.5));
    out.required =
        10 * static_cast<std::int32_t>(std::nearbyint((in.area * 43560.0 / spacing + 5.0) / 10.0));
    return out;
}

SteppedLengths FormulaFloor(const ParsedInputs& in) {
    const double pi = 3.14159265358979323846;
    const double a = in.diameter / 12.0;
    const double b = in.sediment * a / 100.0;
    const double theta = std::acos((a - 2.0 * b) / a);
    const double sine = std::sin(theta);
    const double open = pi - theta;
    const double A = (a - 2.0 * b) / 4.0 * a * sine + open * a * a / 4.0;
    const double P = open * a + a * sine;
    const double Q = std::sqrt(in.slope / 100.0) * 1.486 / in.n * A * std::pow(A / P, 2.0 / 3.0);
    const double D = in.spacing * in.DC / (12.0 * 86400.0);
    SteppedLengths out;
    out.capacity = 10 * static_cast<std::int32_t>(std::nearbyint(Q / D / 10.0 + 0.5));
    out.required = 10 * static_cast<std::int32_t>(
                            std::nearbyint((in.area * 43560.0 / in.spacing + 5.0) / 10.0));
    return out;
}

} // namespace drainage::bench
