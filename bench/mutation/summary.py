#!/usr/bin/env python3
"""The figures of one or more mutate.py runs, area by area.

    bench/mutation/summary.py build/mutation/run.jsonl [more.jsonl ...]

A mutant tried in more than one run counts once, with its latest result (a
survivor run again after a test was added). A survivor listed in
equivalent.json (by file, the line before and after, and where the same
text stands on several lines, its number) is left out of the
non-equivalent count, and its reason printed; every other survivor is listed.
"""
import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent


def main():
    latest = {}
    for name in sys.argv[1:]:
        for line in Path(name).read_text().splitlines():
            m = json.loads(line)
            if m.get("result") in ("killed", "survived", "uncompilable"):
                latest[(m["file"], m["old"].strip(), m["new"].strip())] = m
    # An entry may name its line too, where the same text stands on several.
    equivalent = {}
    for e in json.loads((HERE / "equivalent.json").read_text()):
        equivalent[(e["file"], e["old"].strip(), e["new"].strip(), e.get("line"))] = e["why"]

    def why_equivalent(m):
        key = (m["file"], m["old"].strip(), m["new"].strip())
        return equivalent.get(key + (m["line"],)) or equivalent.get(key + (None,))

    areas = {}
    for key, m in latest.items():
        a = areas.setdefault(m["area"], {"killed": 0, "equivalent": [], "survived": [],
                                         "uncompilable": 0})
        if m["result"] == "killed":
            a["killed"] += 1
        elif m["result"] == "uncompilable":
            a["uncompilable"] += 1
        elif why_equivalent(m):
            a["equivalent"].append((m, why_equivalent(m)))
        else:
            a["survived"].append(m)
    print("| area | mutants | not compiled | killed | equivalent | other survivors | killed of non-equivalent |")
    print("|---|---|---|---|---|---|---|")
    for area, a in areas.items():
        total = a["killed"] + len(a["equivalent"]) + len(a["survived"]) + a["uncompilable"]
        live = a["killed"] + len(a["survived"])
        print(f"| {area} | {total} | {a['uncompilable']} | {a['killed']} | {len(a['equivalent'])} | "
              f"{len(a['survived'])} | {100 * a['killed'] / max(1, live):.1f} % |")
    for area, a in areas.items():
        for m, why in a["equivalent"]:
            print(f"\nequivalent, {area}: {m['file']}:{m['line']} {m['what']}\n  - {m['old'].strip()}\n"
                  f"  + {m['new'].strip()}\n  {why}")
        for m in a["survived"]:
            print(f"\nSURVIVED, {area}: {m['file']}:{m['line']} {m['what']}\n  - {m['old'].strip()}\n"
                  f"  + {m['new'].strip()}")


if __name__ == "__main__":
    main()
