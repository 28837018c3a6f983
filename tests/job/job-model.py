#!/usr/bin/env python3
"""A separate model of the worked example job (docs/job/job.toml and its
runs.csv), for the expected values of JobExampleTest.cpp: the laterals'
spacing from Hooghoudt's equation with Moody's equivalent depth, solved by
bisection and rounded down to a whole foot; each run's drained acres, its
design flow (a lateral's from its own strip, every other run's from the acres
it drains), the smallest listed plastic pipe that carries it by Manning's
equation flowing full, its share of that capacity and its velocity against
the minimum; then the fittings and the bill's cost. Textbook formulas in
64-bit floats throughout, so the test allows a relative difference of 1e-5.

    python3 tests/job/job-model.py
"""
import math

# [soil] and [design] of the example job
K = 0.8 * 24 / 12          # inch/hour to foot/day
DRAIN_DEPTH, WATER_TABLE, BARRIER = 3.5, 1.0, 8.0
R0 = 0.2 / 12              # foot
DC = 0.375                 # inch/day
MIN_VELOCITY = 0.5         # ft/s
DIAMETERS = [4, 5, 6, 8, 10, 12]
PRICE = {4: 0.62, 5: 0.95, 6: 1.35, 8: 2.6, 10: 4.1, 12: 6.2}
FITTING_PRICE = {"tee": 6.5, "reducer": 5.4, "end_cap": 1.1, "outlet": 85}

# runs.csv: id, to, length (ft), slope (%), spacing ("soil" or none), area (acres), diameter
RUNS = [
    ("A1", "S1", 660, 0.15, "soil", None, None),
    ("A2", "S1", 660, 0.15, "soil", None, None),
    ("A3", "S1", 660, 0.12, "soil", None, None),
    ("A4", "S1", 660, 0.12, "soil", None, 4),
    ("B1", "S2", 900, 0.08, "soil", None, None),
    ("B2", "S2", 900, 0.08, "soil", None, None),
    ("S1", "M1", 240, 0.2, None, None, None),
    ("S2", "M1", 130, 0.03, None, None, None),
    ("P1", "M1", 300, 0.1, None, 2.5, None),
    ("M1", "", 800, 0.1, None, None, None),
]


def moody_depth(L):
    D = BARRIER - DRAIN_DEPTH
    if D / L > 0.3:
        return math.pi * L / (8 * (math.log(L / R0) - 1.15))
    alpha = 3.55 - 1.6 * D / L + 2 * (D / L) ** 2
    return D / (1 + D / L * (8 / math.pi * math.log(D / R0) - alpha))


def rate(L):  # foot/day drained at spacing L: q = (8 K d h + 4 K h^2) / L^2
    h = DRAIN_DEPTH - WATER_TABLE
    return (8 * K * moody_depth(L) * h + 4 * K * h * h) / (L * L)


def spacing():
    q = DC / 12
    low, high = 1.0, 1000.0  # drains too much at 1 ft, too little at 1000 ft
    assert rate(low) > q > rate(high)
    for _ in range(200):
        middle = (low + high) / 2
        low, high = (middle, high) if rate(middle) > q else (low, middle)
    return low


def capacity(diameter_in, slope_pct):
    d = diameter_in / 12
    n = 0.015 if diameter_in <= 8 else 0.017 if diameter_in <= 12 else 0.02
    area = math.pi * d * d / 4
    q = 1.486 / n * area * (d / 4) ** (2 / 3) * math.sqrt(slope_pct / 100)
    return q, q / area, n


def main():
    solved = spacing()
    whole = math.floor(solved)
    assert rate(whole) >= DC / 12
    print(f"spacing solved {solved:.9g} ft, whole feet {whole}, d {moody_depth(whole):.9g} ft")
    ft_per_s = DC / 12 / 86400
    by_id = {run[0]: run for run in RUNS}
    upstream = {run[0]: [r[0] for r in RUNS if r[1] == run[0]] for run in RUNS}

    def acres(run_id):
        _, _, length, _, soil, area, _ = by_id[run_id]
        own = length * whole / 43560 if soil else (area or 0)
        return own + sum(acres(above) for above in upstream[run_id])

    sized = {}
    for run_id, to, length, slope, soil, area, given in RUNS:
        drained = acres(run_id)
        lateral = soil and not upstream[run_id]
        flow = ft_per_s * whole * length if lateral else ft_per_s * drained * 43560
        choices = [given] if given else DIAMETERS
        for diameter in choices:
            q, velocity, n = capacity(diameter, slope)
            if q >= flow:
                break
        used = 100 * flow / q
        status = "below minimum velocity" if velocity < MIN_VELOCITY else "ok"
        sized[run_id] = (diameter, drained)
        print(f'{{"{run_id}", {drained:.9g}, {flow:.9g}, {diameter}, {n}, {q:.9g}, '
              f'{used:.7g}, {velocity:.9g}, "{status}"}},')

    # Fittings: a lateral tees into its run; of the other runs emptying into a
    # run, the one draining the most continues it in line (a reducer where the
    # sizes differ) and the rest tee in; a run nothing continues has an end
    # cap; the outlet run ends in an outlet pipe.
    fittings = {}

    def add(kind, *sizes):
        fittings[(kind,) + sizes] = fittings.get((kind,) + sizes, 0) + 1

    for run_id, to, *_ in RUNS:
        diameter = sized[run_id][0]
        mains = [u for u in upstream[run_id] if not by_id[u][4]]
        in_line = max(mains, key=lambda u: sized[u][1]) if mains else None
        for above in upstream[run_id]:
            branch = sized[above][0]
            if above == in_line:
                if branch != diameter:
                    add("reducer", max(branch, diameter), min(branch, diameter))
            else:
                add("tee", diameter, branch)
        if in_line is None:
            add("end_cap", diameter)
        if not to:
            add("outlet", diameter)
    for key in sorted(fittings):
        print("fitting", key, fittings[key])
    pipe = {}
    for run_id, _, length, *_ in RUNS:
        pipe[sized[run_id][0]] = pipe.get(sized[run_id][0], 0) + length
    total = sum(PRICE[d] * length for d, length in pipe.items())
    total += sum(FITTING_PRICE[key[0]] * count for key, count in fittings.items())
    for d in sorted(pipe):
        print(f"pipe {d} in: {pipe[d]} ft, ${PRICE[d] * pipe[d]:.2f}")
    print(f"total ${total:.2f}")


if __name__ == "__main__":
    main()
