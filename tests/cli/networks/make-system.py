#!/usr/bin/env python3
"""Writes a shuffled drainage system of every kind of run, for the network's
output to be compared byte for byte with what an earlier build wrote.

    make-system.py > system.csv

Fields of laterals into submains, submains into mains, the mains one into
the next, over several outlets; among them laterals by spacing, runs by area,
given diameters (some too small), the runs' own lists, other materials and
their n, sediment, and rows that cannot be worked out (empty or bad cells, an
unknown material, a level run, area with spacing) whose failure reaches every
run below them. Seeded, so the file is always the same."""
import random

rng = random.Random(29)
rows = []
MATERIALS = ["", "plastic", "clay", "smooth", "Clay", "concrete"]


def run(rid, to, length, slope, spacing="", area="", diameter="", diameters="",
        material="", n="", sediment="", note=""):
    rows.append([rid, to, length, slope, material, n, sediment, diameter, diameters,
                 area, spacing, note])


for system in range(3):
    mains = []
    for m in range(4):
        mid = f"M{system}-{m}"
        mains.append(mid)
        for s in range(rng.randint(2, 5)):
            sid = f"S{system}-{m}-{s}"
            for lat in range(rng.randint(3, 12)):
                lid = f"L{system}-{m}-{s}-{lat}"
                length = rng.choice(["660", "330.5", "1200", "95", "0"])
                slope = rng.choice(["0.2", "0.1", "0.35", "1.5", "0.05"])
                spacing = rng.choice(["66", "40", "100", "80.25"])
                kind = rng.random()
                fields = dict()
                if kind < 0.04:
                    slope = "0"  # level: cannot be sized
                elif kind < 0.09:
                    length = ""  # empty length
                elif kind < 0.11:
                    fields["material"] = "bamboo"
                elif kind < 0.13:
                    fields["area"] = "2"  # area and spacing both
                elif kind < 0.20:
                    fields["diameter"] = rng.choice(["3", "4", "2"])
                elif kind < 0.25:
                    fields["diameters"] = rng.choice(["4;6;8", "\"5,10\"", "2", "1;1.5"])
                elif kind < 0.30:
                    fields["material"] = "other"
                    fields["n"] = rng.choice(["0.011", "", "0.02"])
                elif kind < 0.35:
                    fields["sediment"] = rng.choice(["10", "25", "abc"])
                elif kind < 0.40:
                    fields["material"] = rng.choice(MATERIALS)
                run(lid, sid, length, slope, spacing=spacing,
                    note=rng.choice(["", "north", "\"by the road, south\""]), **fields)
            sfields = {}
            r = rng.random()
            if r < 0.1:
                sfields["diameter"] = rng.choice(["4", "6"])
            elif r < 0.25:
                sfields["diameters"] = rng.choice(["4;5", "3"])  # may outgrow its list
            run(sid, mid, rng.choice(["400", "250", "800"]),
                rng.choice(["0.1", "0.08", "0.3", "0"] if rng.random() < 0.1 else ["0.1", "0.15"]),
                area=rng.choice(["", "", "1.5"]), **sfields)
    for m, mid in enumerate(mains):
        to = mains[m + 1] if m + 1 < len(mains) else ""
        run(mid, to, "300", rng.choice(["0.15", "0.12"]), area=rng.choice(["3", "", "0.5"]),
            diameter=rng.choice(["", "", "8", "12"]))
# Runs with no upstream that are not laterals, and one lone outlet.
run("P1", "M0-0", "120", "0.5", area="0.75")
run("Lone", "", "50", "1", area="0")

rng.shuffle(rows)
print("id,to,length,slope,material,n,sediment,diameter,diameters,area,spacing,note")
for row in rows:
    print(",".join(row))
