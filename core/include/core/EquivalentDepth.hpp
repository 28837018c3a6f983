#pragma once

namespace drainage {

// How the equivalent depth d of Hooghoudt's equation is worked out: the depth
// of a layer of flow with no radial resistance that drains as the real layer
// of depth D below the drains does, flow converging on the drain and all.
enum class DepthMethod {
    // Moody's two formulas fitted to Hooghoudt's own table, within about 1 % of it.
    Moody,
    // The series of van der Molen and Wesseling.
    Series,
};

// All lengths in one unit. D is the depth of the layer below the drains, an
// infinity for a deep barrier (a restrictive layer too deep to matter); L the
// spacing; r0 the drain's effective radius, above 0 and below D. d is capped at
// D, and where a formula has its pole (a spacing of a few radii) d is D; with a
// deep barrier there it is an infinity, which the caller must refuse.
double EquivalentDepth(DepthMethod method, double D, double L, double r0);

// The spacing at which Moody's two formulas meet, D/L = 0.3: below it (and for
// any spacing with a deep barrier) d follows his formula for narrow spacings,
// from it up his formula for wide ones.
double MoodyFormsMeet(double D);

// Moody's formula for D/L > 0.3, which is also his d with a deep barrier:
// pi L / (8 (ln(L/r0) - 1.15)), not capped.
double MoodyNarrowSpacingDepth(double L, double r0);

// Moody's formula for D/L <= 0.3: D / (1 + (D/L) ((8/pi) ln(D/r0) - alpha)),
// alpha = 3.55 - 1.6 D/L + 2 (D/L)^2, not capped.
double MoodyWideSpacingDepth(double D, double L, double r0);

// The series: pi L / (8 (ln(L/(pi r0)) + F(2 pi D / L))), not capped; F is 0
// for a deep barrier.
double SeriesDepth(double D, double L, double r0);

} // namespace drainage
