#include "core/DrainSpacing.hpp"

#include "core/MetricUnits.hpp"

#include "core/BracketedRoot.hpp"
#include "core/SpacingFailure.hpp"
#include "core/WatchedArithmetic.hpp"

#include <cmath>
#include <limits>

namespace drainage {

using namespace watched;

namespace {

// Conductivities come in inch/hour and the drainage coefficient in inch/day.
constexpr double HoursPerDay = 24;
constexpr double InchesPerFoot = 12;
// The narrowest spacing searched, in drain radii: just past the poles of both d
// methods (e^1.15 and pi radii), where d is still finite with a deep barrier.
constexpr double NarrowestInRadii = 4;
constexpr double Unlimited = std::numeric_limits<double>::infinity();

bool AboveZero(double x) {
    return x > 0 && std::isfinite(x);
}

void Require(bool holds, SpacingProblem problem, const char* what) {
    if (!holds) {
        throw SpacingFailure(problem, what);
    }
}

// The soil in feet and inch/day, checked.
struct Profile {
    double k1 = 0; // inch/day
    double k2 = 0; // inch/day
    double h = 0;  // foot
    double D = 0;  // layer below the drains, foot; infinity for a deep barrier
    double r0 = 0; // foot
    const DrainedSoil* soil = nullptr;
};

Profile CheckedProfile(const DrainedSoil& soil) {
    const bool ellipse = soil.method == SpacingMethod::Ellipse;
    Require(AboveZero(soil.kAbove), SpacingProblem::ConductivityNotAboveZero,
            "the hydraulic conductivity must be above 0");
    if (!ellipse) {
        Require(AboveZero(soil.kBelow), SpacingProblem::ConductivityBelowNotAboveZero,
                "the hydraulic conductivity below the drains must be above 0");
        Require(AboveZero(soil.drainRadius), SpacingProblem::RadiusNotAboveZero,
                "the drain's effective radius must be above 0");
    }
    Require(soil.waterTable >= 0 && std::isfinite(soil.waterTable),
            SpacingProblem::WaterTableAboveSurface,
            "the water table's depth must be at or below the surface");
    Require(soil.waterTable < soil.drainDepth && std::isfinite(soil.drainDepth),
            SpacingProblem::WaterTableNotAboveDrains, "the water table must be above the drains");
    const bool deep = std::isinf(soil.barrierDepth) && soil.barrierDepth > 0;
    Require(deep || soil.barrierDepth > soil.drainDepth, SpacingProblem::BarrierNotBelowDrains,
            "the barrier must be below the drains");
    Require(!(ellipse && deep), SpacingProblem::NoBarrier,
            "the ellipse equation needs the depth of the barrier");
    Profile p;
    p.k1 = Mul(soil.kAbove, HoursPerDay);
    p.k2 = ellipse ? p.k1 : Mul(soil.kBelow, HoursPerDay);
    p.h = Sub(soil.drainDepth, soil.waterTable);
    p.D = deep ? soil.barrierDepth : Sub(soil.barrierDepth, soil.drainDepth);
    p.r0 = Div(soil.drainRadius, InchesPerFoot);
    if (!ellipse) {
        Require(p.r0 < p.D, SpacingProblem::RadiusNotBelowLayer,
                "the drain's radius must be below the depth of the layer under the drains");
    }
    p.soil = &soil;
    return p;
}

// Which of Moody's formulas a piece of the search uses; the series has one.
enum class Form { Narrow, Wide, Any };

double Depth(const Profile& p, double L, Form form) {
    if (form == Form::Any) {
        return EquivalentDepth(p.soil->depthMethod, p.D, L, p.r0);
    }
    const double d = form == Form::Narrow ? MoodyNarrowSpacingDepth(L, p.r0)
                                          : MoodyWideSpacingDepth(p.D, L, p.r0);
    return d < p.D ? d : p.D;
}

// 8 K2 d h + 4 K1 h^2: the drainage rate times the spacing squared.
double DrainedTimesSquare(const Profile& p, double d) {
    return Add(Mul(Mul(Mul(8, p.k2), d), p.h), Mul(Mul(4, p.k1), Mul(p.h, p.h)));
}

// What the soil drains at spacing L less what it must, times L^2: positive where
// the laterals are close enough. Free of division, so it is finite at every
// spacing the search tries.
double Surplus(const Profile& p, double L, double dc, Form form) {
    return Sub(DrainedTimesSquare(p, Depth(p, L, form)), Mul(dc, Mul(L, L)));
}

// The first spacing from `low` up to `limit` (an infinity: no limit) at which
// the surplus of one form reaches 0, by doubling steps to a bracket and then the
// bracketing solver; none when the surplus is still above 0 at the limit.
std::optional<double> FirstCrossing(const Profile& p, double dc, Form form, double low,
                                    double limit) {
    const auto surplus = [&](double L) { return Surplus(p, L, dc, form); };
    double high = low;
    double atHigh = 0;
    do {
        low = high;
        high = Mul(high, 2);
        if (high >= limit) {
            high = limit;
            atHigh = surplus(high);
            if (atHigh > 0) {
                return std::nullopt;
            }
            break;
        }
        atHigh = surplus(high);
    } while (atHigh > 0);
    return BracketedRoot(surplus, low, high);
}

double SolvedHooghoudt(const Profile& p, double dc) {
    const double narrowest = Mul(NarrowestInRadii, p.r0);
    Require(Surplus(p, narrowest, dc, Form::Any) > 0, SpacingProblem::NoSpacing,
            "even laterals 4 drain radii apart drain less");
    if (p.soil->depthMethod == DepthMethod::Series || std::isinf(p.D)) {
        return *FirstCrossing(p, dc, Form::Any, narrowest, Unlimited);
    }
    const double meet = MoodyFormsMeet(p.D);
    if (narrowest < meet) {
        // The narrow form holds only short of the meeting point: its crossing
        // at the point itself is the answer only where the wide form drains
        // too little there as well (the rate steps down across dc).
        if (const auto L = FirstCrossing(p, dc, Form::Narrow, narrowest, meet);
            L && (*L < meet || Surplus(p, meet, dc, Form::Wide) <= 0)) {
            return *L;
        }
        return *FirstCrossing(p, dc, Form::Wide, meet, Unlimited);
    }
    return *FirstCrossing(p, dc, Form::Wide, narrowest, Unlimited);
}

double EllipseRateTimesSquare(const Profile& p) {
    // 4 K (m^2 + 2 a m)
    return Mul(Mul(4, p.k1), Add(Mul(p.h, p.h), Mul(Mul(2, p.D), p.h)));
}

} // namespace

RateAnswer DrainageRate(const DrainedSoil& soil, double spacing) {
    const Profile p = CheckedProfile(soil);
    Require(AboveZero(spacing), SpacingProblem::SpacingNotAboveZero, "the spacing must be above 0");
    const double square = Mul(spacing, spacing);
    if (soil.method == SpacingMethod::Ellipse) {
        return {Div(EllipseRateTimesSquare(p), square), std::nullopt};
    }
    // Narrower than the solve ever looks, the radial flow's term no longer
    // stands for the drain: a rate there would be a figure of no field.
    Require(spacing >= Mul(NarrowestInRadii, p.r0), SpacingProblem::SpacingTooNarrow,
            "the spacing must be at least 4 drain radii, the narrowest the equations are worked "
            "for");
    const double d = Depth(p, spacing, Form::Any);
    Require(std::isfinite(d), SpacingProblem::SpacingTooNarrow,
            "the equivalent depth has no value a few drain radii apart");
    return {Div(DrainedTimesSquare(p, d), square), d};
}

SpacingAnswer SolveSpacing(const DrainedSoil& soil, double dc) {
    const Profile p = CheckedProfile(soil);
    Require(AboveZero(dc), SpacingProblem::RateNotAboveZero,
            "the drainage coefficient must be above 0");
    SpacingAnswer answer;
    answer.waterTableHeight = p.h;
    answer.spacing = soil.method == SpacingMethod::Ellipse
                         ? Sqrt(Div(EllipseRateTimesSquare(p), dc))
                         : SolvedHooghoudt(p, dc);
    Require(answer.spacing <= INT32_MAX, SpacingProblem::NoSpacing,
            "it would be more than 2147483647 feet");
    // Never wider than the soil drains: a root that lands on a whole foot may
    // lie a unit in the last place past it.
    double whole = std::floor(answer.spacing);
    while (whole >= 1 && DrainageRate(soil, whole).rate < dc) {
        whole -= 1;
    }
    Require(whole >= 1, SpacingProblem::NoSpacing,
            "the laterals would have to be less than 1 foot apart");
    answer.wholeFeet = static_cast<std::int32_t>(whole);
    answer.depth = DrainageRate(soil, whole).depth;
    return answer;
}

MetricSpacingAnswer MetricSpacing(const DrainedSoil& soil, const SpacingAnswer& answer) {
    MetricSpacingAnswer metric;
    metric.metres = SafeSpacingMetres(answer.spacing);
    if (answer.depth) {
        metric.depth = DrainageRate(soil, ToUs(Quantity::Length, metric.metres)).depth;
    }
    return metric;
}

} // namespace drainage
