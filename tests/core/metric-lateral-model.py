#!/usr/bin/env python3
"""A separate model of a metric lateral, for the expected values of
MetricUnitsTest.cpp: each metric input converted to its US unit by the exact
factor, the capacity length worked in the same 32-bit and 64-bit steps
(struct packing stands for the 32-bit floats), and the lengths converted back
and rounded the safe way with exact rational arithmetic.

    python3 tests/core/metric-lateral-model.py
"""
import math
import struct
from fractions import Fraction

MM_PER_INCH = 25.4
M_PER_FOOT = 0.3048
HA_PER_ACRE = 0.40468564224


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def roughness(diameter_in):
    a = f32(diameter_in)
    return 0.02 if a > 12 else 0.017 if a > 8 else 0.015


def arccos(x):
    if x == 1:
        return 0.0
    m = f32(-x * x)
    t = f32(m + 1.0)
    return math.atan(-x / math.sqrt(t)) + 2.0 * (math.pi / 4)


def capacity_length_ft(dc_in, spacing_ft, n, diameter_in, slope, sediment):
    DC, spacing, n = f32(dc_in), f32(spacing_ft), f32(n)
    a = f32(diameter_in / 12.0)
    s = f32(slope / 100.0)
    b = f32(sediment * a / 100.0)
    pi = f32(math.pi / 4 * 4.0)
    x = f32((a - 2.0 * b) / a)
    theta = f32(arccos(x))
    sin_theta = math.sin(theta)
    A = f32((a - 2.0 * b) / 4.0 * a * sin_theta + (pi - theta) * a * a / 4.0)
    P = (pi - theta) * a + a * sin_theta
    R = f32(A / P)
    C = 1.486 / n * A * R ** (2.0 / 3.0)
    Q = math.sqrt(s) * C
    D = float.fromhex("0x1.ad7f29abcaf48p-24") * 9.64506173 * spacing * DC
    global last_section
    last_section = (A, Q)
    return f32(Q / D), spacing


last_section = None


def metric_details(dc_mm, spacing_m, diameter_mm, slope, sediment, area_ha, n=None):
    """The details as --units si --details shows them: each figure converted
    from the one the calculation holds, at that figure's width (7 digits for a
    32-bit float, 15 for a 64-bit one)."""
    n, L, L_m, max_m, _, _ = metric_lateral(dc_mm, spacing_m, diameter_mm, slope, sediment,
                                            area_ha, n)
    A, Q = last_section
    return {
        "n": "%.7g" % n,
        "flow area cm2": "%.7g" % f32(A * 929.0304),
        "capacity L/s": "%.15g" % (Q * 28.316846592),
        "velocity m/s": "%.15g" % (Q / A * 0.3048),
        "area ha": "%.15g" % (max_m * spacing_m / 10000),
        "capacity length m": "%.7g" % f32(L * 0.3048),
    }


def metric_lateral(dc_mm, spacing_m, diameter_mm, slope, sediment, area_ha, n=None):
    dc_in = dc_mm / MM_PER_INCH
    spacing_ft = spacing_m / M_PER_FOOT
    diameter_in = diameter_mm / MM_PER_INCH
    n = roughness(diameter_in) if n is None else n
    L, spacing = capacity_length_ft(dc_in, spacing_ft, n, diameter_in, slope, sediment)
    L_m = Fraction(L) * Fraction(3048, 10000)
    max_m = math.floor(L_m / 5) * 5
    required_ft = (area_ha / HA_PER_ACRE) * 43560.0 / spacing
    required_m = Fraction(required_ft) * Fraction(3048, 10000)
    required_shown = math.ceil(required_m * (1 - Fraction(1, 2**23)))
    return n, L, float(L_m), max_m, float(required_m), required_shown


CASES = [
    ("the start values converted", 9.525, 30.48, 76.2, 0.05, 0, 0.40468564224),
    ("10 mm/day, 20 m, 100 mm", 10, 20, 100, 0.1, 0, 1),
    ("plastic 203.2 mm", 10, 20, 203.2, 0.1, 0, 1),
    ("plastic 203.3 mm", 10, 20, 203.3, 0.1, 0, 1),
    ("1 ha at 25 m", 12, 25, 150, 0.2, 10, 1),
]

if __name__ == "__main__":
    for what, *inputs in CASES:
        n, L, L_m, max_m, req_m, req = metric_lateral(*inputs)
        print(f"{what}: n {n}, L {L!r} ft = {L_m!r} m -> {max_m}; "
              f"required {req_m!r} m -> {req}")
        print("    details:", metric_details(*inputs))
