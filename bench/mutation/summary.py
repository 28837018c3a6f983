#!/usr/bin/env python3
"""The figures of one or more mutate.py runs, area by area.

    bench/mutation/summary.py build/mutation/run.jsonl [more.jsonl ...]

A mutant tried in more than one run counts once, with its latest result (a
survivor run again after a test was added). A survivor listed in
equivalent.json (by file, the line before and after, and where the same
text stands on several lines, its number) is left out of the
non-equivalent count, and its reason printed. A survivor listed in
style.json is not equivalent, a reader of the picture could see it, but
what it changes (a size, a colour, a margin chosen for the look) is measured
against nothing else on the page, so a test could only restate the constant:
it counts as a survivor in the first figure, and the second figure leaves it
out, each with its reason printed. Every other survivor is listed.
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
    def judged(name):
        table = {}
        for e in json.loads((HERE / name).read_text()):
            table[(e["file"], e["old"].strip(), e["new"].strip(), e.get("line"))] = e["why"]
        return table

    equivalent = judged("equivalent.json")
    style = judged("style.json")

    def why(table, m):
        key = (m["file"], m["old"].strip(), m["new"].strip())
        return table.get(key + (m["line"],)) or table.get(key + (None,))

    def why_equivalent(m):
        return why(equivalent, m)

    areas = {}
    for key, m in latest.items():
        a = areas.setdefault(m["area"], {"killed": 0, "equivalent": [], "style": [], "survived": [],
                                         "uncompilable": 0})
        if m["result"] == "killed":
            a["killed"] += 1
        elif m["result"] == "uncompilable":
            a["uncompilable"] += 1
        elif why_equivalent(m):
            a["equivalent"].append((m, why_equivalent(m)))
        elif why(style, m):
            a["style"].append((m, why(style, m)))
        else:
            a["survived"].append(m)
    print("| area | mutants | not compiled | killed | equivalent | style | other survivors | "
          "killed of non-equivalent | the same, style left out |")
    print("|---|---|---|---|---|---|---|---|---|")
    for area, a in areas.items():
        total = (a["killed"] + len(a["equivalent"]) + len(a["style"]) + len(a["survived"]) +
                 a["uncompilable"])
        live = a["killed"] + len(a["style"]) + len(a["survived"])
        pinned = a["killed"] + len(a["survived"])
        print(f"| {area} | {total} | {a['uncompilable']} | {a['killed']} | {len(a['equivalent'])} | "
              f"{len(a['style'])} | {len(a['survived'])} | {100 * a['killed'] / max(1, live):.1f} % | "
              f"{100 * a['killed'] / max(1, pinned):.1f} % |")
    for area, a in areas.items():
        for kind in ("equivalent", "style"):
            for m, reason in a[kind]:
                print(f"\n{kind}, {area}: {m['file']}:{m['line']} {m['what']}\n  - {m['old'].strip()}\n"
                      f"  + {m['new'].strip()}\n  {reason}")
        for m in a["survived"]:
            print(f"\nSURVIVED, {area}: {m['file']}:{m['line']} {m['what']}\n  - {m['old'].strip()}\n"
                  f"  + {m['new'].strip()}")


if __name__ == "__main__":
    main()
