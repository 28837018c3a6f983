#!/usr/bin/env python3
"""Seeded one-line mutants over the program's layers, each built and tested.

Every mutant changes one line of one source file: a relational operator
flipped, an arithmetic operator swapped, && for || and back, a constant
nudged by one, a condition negated, a call, return, break or continue
removed. The file is rebuilt in a build folder of the script's own, the
tests run, and the file put back as it was, whatever happens (the original
text is also kept in the build folder, so an interrupted run is undone by the
next one). A mutant is killed when a test fails or times out; a mutant that
does not compile is left out of the figures.

    bench/mutation/mutate.py                     # every area, 30 mutants each
    bench/mutation/mutate.py --area network -n 50 --seed 7
    bench/mutation/mutate.py --list              # the areas and their files
    bench/mutation/mutate.py --rerun build/mutation/survivors.txt

The sources are copied to build/mutation/src and built in
build/mutation/build; the working tree itself is never changed. Results go
to build/mutation/results.jsonl (one line a mutant) and the survivors, with
the changed line, to build/mutation/survivors.txt.
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

WORKTREE = Path(__file__).resolve().parents[2]
# The mutants are made in a copy of the sources, never in the working tree, so
# that nobody building or committing there meets one.
BASE = WORKTREE / "build" / "mutation"
ROOT = BASE / "src"
BUILD = BASE / "build"
PENDING = BASE / "pending-restore.json"

# Each area: the files mutated. Globs are relative to the source root.
AREAS = {
    "sizing": ["core/src/PipeSizing.cpp", "core/src/PipeQuestion.cpp",
               "core/include/core/SiltedSection.hpp", "core/src/Sediment.cpp",
               "core/include/core/PipeSizing.hpp"],
    "network": ["core/src/DrainageNetwork.cpp", "core/src/NetworkSizing.cpp",
                "work/src/NetworkCommand.cpp", "work/src/NetworkRunReader.cpp"],
    # The network command's streamed path, an area of its own so that the
    # network's seeded samples stay what they were.
    "stream": ["work/src/CompactNetwork.cpp"],
    "spacing": ["core/src/DrainSpacing.cpp", "core/src/EquivalentDepth.cpp",
                "core/src/PortableLogarithm.cpp", "core/include/core/BracketedRoot.hpp"],
    "metric": ["core/src/MetricUnits.cpp", "core/include/core/MetricUnits.hpp"],
    "cli": ["tables/src/CsvReader.cpp", "tables/src/CsvField.cpp", "tables/src/CsvColumns.cpp",
            "tables/src/StrictNumber.cpp", "tables/src/TextDecoder.cpp", "work/src/RowTally.cpp",
            "work/src/LateralCells.cpp", "work/src/DrainSpacingRows.cpp", "work/src/PictureFiles.cpp",
            "cli/src/OldForms.cpp", "cli/src/options/CommonOptions.cpp",
            "cli/src/options/CsvOptions.cpp", "cli/src/options/LateralInputs.cpp",
            "cli/src/options/OptionText.cpp", "cli/src/options/PictureOptions.cpp"],
    "report": ["report/src/DesignChart.cpp", "report/src/LogAxis.cpp",
               "report/src/PictureFile.cpp", "report/src/PipeReport.cpp",
               "report/src/NetworkChart.cpp", "report/src/ReportPage.cpp",
               "report/src/PageText.cpp", "report/src/LabelPlacement.cpp"],
    # The command line's subcommands: each reads its options, runs its
    # question and writes its answer.
    "commands": ["cli/src/commands/CheckCommand.cpp", "cli/src/commands/Command.cpp",
                 "cli/src/commands/CommandHelp.cpp", "cli/src/commands/JobFileCommand.cpp",
                 "cli/src/commands/LateralCommand.cpp", "cli/src/commands/LayoutCommand.cpp",
                 "cli/src/commands/MinSlopeCommand.cpp", "cli/src/commands/NetworkFileCommand.cpp",
                 "cli/src/commands/PipeQuestionCommand.cpp", "cli/src/commands/SizeCommand.cpp",
                 "cli/src/commands/SpacingCommand.cpp", "cli/src/commands/TableCommand.cpp"],
    # The job file (on toml++) and the chain that works a job out, its bill
    # and its sheets, and the writer that replaces an output file whole.
    "job": ["job/src/BillCsv.cpp", "job/src/JobFile.cpp", "job/src/JobForm.cpp",
            "job/src/JobNetwork.cpp", "job/src/JobSheets.cpp", "job/src/JobSpacing.cpp",
            "job/src/LayoutRule.cpp", "job/src/NetworkFaultText.cpp", "job/src/OutputFile.cpp",
            "job/src/ShownText.cpp"],
    # The layout on GDAL, the module the command line loads for a layout.
    "layout": ["layout/src/ElevationModel.cpp", "layout/src/FieldFrame.cpp",
               "layout/src/FieldLayout.cpp", "layout/src/GdalMessages.cpp",
               "layout/src/LaidRun.cpp", "layout/src/LateralPattern.cpp",
               "layout/src/LayoutEntry.cpp", "layout/src/LinesFile.cpp", "layout/src/MainLine.cpp",
               "layout/src/RunGrade.cpp", "layout/src/VectorSource.cpp"],
    # The design window: the job's form, its runs' table and their work, the
    # page shown.
    "design": ["window/src/design/DesignWindow.cpp", "window/src/design/FormField.cpp",
               "window/src/design/PageCanvas.cpp", "window/src/design/RunsFile.cpp",
               "window/src/design/RunsModel.cpp", "window/src/design/RunsWork.cpp",
               "window/src/design/TabularText.cpp"],
}

# What is built and run for an area: the test programs of the layers it lies
# in and of the layers above them short of the window (whose tests take minutes
# and reach the core's, the command line's and the report's areas only through
# those layers), the programs they start, and tests of those programs that are
# not suites of a test program (the layout subcommand's, run on its own program
# through GDAL's Python). The measure is therefore, if anything, low.
DEFAULT_TESTS = {
    "targets": ["core_tests", "tables_tests", "cli_tests", "report_tests",
                "drainage-laterals-cli", "drainage-report", "drainage-layout"],
    "programs": ["tests/core/core_tests", "tests/tables/tables_tests", "tests/cli/cli_tests",
                 "tests/report/report_tests"],
    "scripts": ["layout_command"],
}
# The layers written since have tests of their own. The job file is read and
# written through the command line's job command and shown by the report, so
# their tests run too; the layout is a module the command line loads, its
# subcommand's test the one that runs it as a user does; the design window's
# own test program is the only one that opens it (the others take minutes and
# never do).
AREA_TESTS = {
    "job": {
        "targets": ["job_tests", "cli_tests", "report_tests", "drainage-laterals-cli",
                    "drainage-report"],
        "programs": ["tests/job/job_tests", "tests/cli/cli_tests", "tests/report/report_tests"],
        "scripts": [],
    },
    "layout": {
        "targets": ["layout_tests", "drainage-laterals-cli", "drainage-layout"],
        "programs": ["tests/layout/layout_tests"],
        "scripts": ["layout_command"],
    },
    "design": {
        "targets": ["design_window_tests", "drainage-laterals-cli", "drainage-report",
                    "drainage-layout"],
        "programs": ["tests/window/design_window_tests"],
        "scripts": [],
    },
}
SUITES = {}  # for each test program, its suites, as ctest names their tests


def tests_of(area):
    return AREA_TESTS.get(area, DEFAULT_TESTS)


RELATIONAL = [("<=", "<"), (">=", ">"), ("<", "<="), (">", ">="), ("==", "!="), ("!=", "==")]
ARITHMETIC = [("+", "-"), ("-", "+"), ("*", "/"), ("/", "*")]
LOGICAL = [("&&", "||"), ("||", "&&")]
COMPOUND = [("+=", "-="), ("-=", "+="), ("*=", "/="), ("/=", "*=")]


def code_part(line):
    """The line with string and character literals blanked and comments cut, so
    that operators are only looked for in code."""
    out = []
    i = 0
    quote = None
    while i < len(line):
        ch = line[i]
        if quote:
            if ch == "\\":
                out.append("  ")
                i += 2
                continue
            out.append(" " if ch != quote else ch)
            if ch == quote:
                quote = None
        elif ch in "\"'":
            quote = ch
            out.append(ch)
        elif line.startswith("//", i):
            break
        else:
            out.append(ch)
        i += 1
    return "".join(out)


def operator_sites(code, op):
    """Positions of the binary operator op in code. The code is formatted with
    a space either side of every binary operator and none after a unary one or
    inside a template's brackets, so a space either side tells them apart."""
    sites = []
    start = 0
    while True:
        i = code.find(op, start)
        if i < 0:
            return sites
        start = i + 1
        before = code[i - 1] if i > 0 else " "
        after = code[i + len(op)] if i + len(op) < len(code) else " "
        if before == " " and after == " ":
            sites.append(i)


NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*|\d*\.\d+|\d+)(?:[eE][-+]?\d+)?(?![\w.])")


def nudged(text):
    if "." in text or "e" in text.lower():
        mantissa = re.match(r"[\d.]+", text).group(0)
        digits = [c for c in mantissa if c.isdigit()]
        # add one to the last digit written
        last = max(i for i, c in enumerate(mantissa) if c.isdigit())
        d = int(mantissa[last])
        new_digit = str((d + 1) % 10) if d != 9 else "8"
        del digits
        return text[:last] + new_digit + text[last + 1:]
    return str(int(text) + 1)


def mutants_of_line(line):
    """(description, new line) for each one-line mutant of line."""
    stripped = line.strip()
    if not stripped or stripped.startswith(("#", "//", "*", "/*")) or "static_assert" in line:
        return []
    code = code_part(line)
    found = []
    for ops, kind in ((RELATIONAL, "relational"), (ARITHMETIC, "arithmetic"), (LOGICAL, "logical"),
                      (COMPOUND, "assignment")):
        for old, new in ops:
            for i in operator_sites(code, old):
                found.append((f"{kind} {old} -> {new}", line[:i] + new + line[i + len(old):]))
    for m in NUMBER.finditer(code):
        if "[" in code[:m.start()] and "]" in code[m.end():]:
            pass
        value = m.group(0)
        if code[max(0, m.start() - 2):m.start()] == "0x":
            continue
        found.append((f"constant {value} -> {nudged(value)}",
                      line[:m.start()] + nudged(value) + line[m.end():]))
    cond = re.match(r"(\s*(?:\}\s*else\s+)?(?:if|while)\s*\()(.*)(\)\s*\{?\s*)$", line)
    if cond and cond.group(2).count("(") == cond.group(2).count(")"):
        found.append(("negated condition",
                      cond.group(1) + "!(" + cond.group(2) + ")" + cond.group(3)))
    if re.match(r"\s*return\b.*;\s*$", code) or re.match(r"\s*(break|continue);\s*$", code):
        found.append(("removed " + stripped.split()[0].rstrip(";"), ""))
    elif re.match(r"\s*[\w:.\->\[\]]+\s*\(.*\)\s*;\s*$", code) and "=" not in code and \
            not re.match(r"\s*(return|if|while|for|case)\b", code):
        found.append(("removed call", ""))
    elif re.match(r"\s*(\+\+|--)?[\w.\->\[\]]+\s*(\+\+|--|[-+*/]?=)[^=].*;\s*$", code) and \
            not re.match(r"\s*(const|auto|int|double|float|bool|std::|return)\b", code):
        found.append(("removed assignment", ""))
    return found


RAW_STRING = re.compile(r'R"([^(\s]*)\((.*?)\)\1"', re.S)


def raw_string_lines(text):
    """The numbers of the lines that start inside a raw string literal (a
    help text's examples): their words are text, not code to mutate."""
    inside = set()
    for m in RAW_STRING.finditer(text):
        first = text.count("\n", 0, m.start()) + 1
        last = text.count("\n", 0, m.end()) + 1
        inside.update(range(first + 1, last + 1))
    return inside


def all_mutants(area):
    out = []
    for rel in AREAS[area]:
        text = (WORKTREE / rel).read_text()
        lines = text.split("\n")
        skipped = raw_string_lines(text)
        for n, line in enumerate(lines, start=1):
            if n in skipped:
                continue
            for k, (what, new) in enumerate(mutants_of_line(line)):
                out.append({"area": area, "file": rel, "line": n, "index": k, "what": what,
                            "old": line, "new": new})
    return out


def run(cmd, timeout):
    """Runs cmd in a process group of its own, and on a timeout or an interrupt
    ends the whole group before going on: a compiler left running would write
    a mutant's object after the source is put back, and the build would take
    that object for up to date."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
               LSAN_OPTIONS="suppressions=" + str(ROOT / "tests" / "lsan.supp"))
    p = subprocess.Popen(cmd, cwd=ROOT, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True, start_new_session=True)
    try:
        out, _ = p.communicate(timeout=timeout)
        return p.returncode, out
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        out, _ = p.communicate()
        return "timeout", out
    except BaseException:
        os.killpg(p.pid, signal.SIGKILL)
        p.wait()
        raise


def build(tests, timeout):
    return run(["cmake", "--build", str(BUILD), "--parallel", "4", "--target", *tests["targets"]],
               timeout)


def test(tests, timeout_each, timeout_all):
    suites = sorted({s for program in tests["programs"] for s in SUITES[program]})
    names = ["(" + "|".join(suites) + ")\\..*"] + tests["scripts"]
    env_cmd = ["ctest", "--test-dir", str(BUILD), "-j4", "--timeout", str(timeout_each),
               "--stop-on-failure", "-R", "^(" + "|".join(names) + ")$", "--output-on-failure"]
    return run(env_cmd, timeout_all)


def restore_pending():
    if PENDING.exists():
        saved = json.loads(PENDING.read_text())
        (ROOT / saved["file"]).write_text(saved["text"])
        PENDING.unlink()
        print(f"put back {saved['file']} from an interrupted run", file=sys.stderr)


def sync_sources():
    """Bring the copy up to date with the working tree (tracked and new files),
    keeping the times of unchanged files so the build stays incremental."""
    files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=WORKTREE,
                           stdout=subprocess.PIPE, text=True, check=True).stdout
    for rel in files.splitlines():
        source, copy = WORKTREE / rel, ROOT / rel
        if not source.is_file():
            continue
        if copy.is_file() and copy.read_bytes() == source.read_bytes():
            continue
        copy.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source, copy)
        shutil.copymode(source, copy)


SANITIZE = False


def configure():
    """Configures the build folder, or, where it is configured, generates its
    build files again: a target added since the last run (a layer moved into
    a folder of its own) is otherwise unknown to the build tool."""
    BUILD.mkdir(parents=True, exist_ok=True)
    flags = []
    if not (BUILD / "CMakeCache.txt").exists():
        flags = (["-DCMAKE_BUILD_TYPE=Debug", "-DDRAINAGE_SANITIZE=ON"] if SANITIZE
                 else ["-DCMAKE_BUILD_TYPE=RelWithDebInfo"])
    code, out = run(["cmake", "-S", str(ROOT), "-B", str(BUILD), *flags], 900)
    if code != 0:
        sys.exit("configure failed:\n" + out)


def try_mutant(m, args):
    path = ROOT / m["file"]
    original = path.read_text()
    lines = original.split("\n")
    if m["line"] > len(lines) or lines[m["line"] - 1] != m["old"]:
        # The file has changed since the mutant was listed: the same line
        # nearby, if it is there once.
        near = [i + 1 for i in range(max(0, m["line"] - 40), min(len(lines), m["line"] + 40))
                if lines[i] == m["old"]]
        if len(near) != 1:
            return "stale"
        m["line"] = near[0]
    lines[m["line"] - 1] = m["new"]
    PENDING.write_text(json.dumps({"file": m["file"], "text": original}))
    try:
        path.write_text("\n".join(lines))
        tests = tests_of(m["area"])
        code, out = build(tests, args.build_timeout)
        if code != 0:
            m["build"] = out[-1500:]
            return "uncompilable"
        code, out = test(tests, args.test_timeout, args.suite_timeout)
        if code == "timeout":
            return "killed"  # a hang is a failure
        if code != 0:
            failed = re.findall(r"\d+ - (\S+) \(", out)
            m["failed"] = failed[:3]
            return "killed"
        return "survived"
    finally:
        path.write_text(original)
        PENDING.unlink()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--area", action="append", choices=sorted(AREAS), help="area (repeatable); all by default")
    ap.add_argument("-n", type=int, default=30, help="mutants sampled per area")
    ap.add_argument("--seed", type=int, default=24)
    ap.add_argument("--file", action="append",
                    help="only the mutants of this file of the area (repeatable)")
    ap.add_argument("--list", action="store_true", help="list areas, files and mutant counts")
    ap.add_argument("--dry-run", action="store_true", help="print the sampled mutants only")
    ap.add_argument("--rerun", type=Path, help="run again the mutants of a survivors file")
    ap.add_argument("--build-timeout", type=int, default=600)
    ap.add_argument("--test-timeout", type=int, default=60, help="seconds for one test")
    ap.add_argument("--suite-timeout", type=int, default=600, help="seconds for the whole run")
    ap.add_argument("--resume", type=Path, help="results of an earlier run: its mutants are not run again")
    ap.add_argument("--out", type=Path, help="results file (default: BASE/results.jsonl)")
    ap.add_argument("--sanitize", action="store_true",
                    help="build with the address and undefined-behaviour sanitizers, as CI's "
                         "ci-asan preset does (default base build/mutation-asan)")
    ap.add_argument("--base", type=Path,
                    help="folder of the copy and its build, so that two runs can go side by side "
                         "(default build/mutation)")
    args = ap.parse_args()
    global BASE, ROOT, BUILD, PENDING, SANITIZE
    SANITIZE = args.sanitize
    if args.sanitize and not args.base:
        args.base = WORKTREE / "build" / "mutation-asan"
    if args.base:
        BASE = args.base.resolve()
        ROOT, BUILD, PENDING = BASE / "src", BASE / "build", BASE / "pending-restore.json"
    args.out = args.out or BASE / "results.jsonl"

    areas = args.area or list(AREAS)
    if args.list:
        for a in areas:
            print(f"{a}: {len(all_mutants(a))} mutants in {', '.join(AREAS[a])}")
        return
    BASE.mkdir(parents=True, exist_ok=True)
    restore_pending()
    sync_sources()
    # Every file a mutant may have been built from is built again, in case an
    # earlier run was stopped while building one.
    for files in AREAS.values():
        for rel in files:
            if (ROOT / rel).exists():
                os.utime(ROOT / rel)

    if args.rerun:
        chosen = [json.loads(l) for l in args.rerun.read_text().splitlines() if l.startswith("{")]
    else:
        chosen = []
        for a in areas:
            pool = [m for m in all_mutants(a) if not args.file or m["file"] in args.file]
            random.Random(f"{args.seed}:{a}").shuffle(pool)
            chosen += pool[:args.n]
    if args.dry_run:
        for m in chosen:
            print(f"{m['area']:8} {m['file']}:{m['line']}  {m['what']}\n    - {m['old'].strip()}\n    + {m['new'].strip()}")
        return

    configure()
    # Each set of tests the chosen areas need, built and run once on the
    # unchanged sources.
    test_sets = []
    for m in chosen:
        if tests_of(m["area"]) not in test_sets:
            test_sets.append(tests_of(m["area"]))
    for tests in test_sets:
        code, out = build(tests, args.build_timeout * 3)
        if code != 0:
            sys.exit("the unchanged sources do not build:\n" + out[-3000:])
        for program in tests["programs"]:
            if program in SUITES:
                continue
            listing = subprocess.run([str(BUILD / program), "--gtest_list_tests"],
                                     stdout=subprocess.PIPE, text=True, check=True,
                                     env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
            SUITES[program] = [l.rstrip(".") for l in listing.splitlines()
                               if l and not l.startswith(" ")]
        code, out = test(tests, args.test_timeout, args.suite_timeout)
        if code != 0:
            sys.exit("the unchanged sources fail their tests:\n" + out[-3000:])
        print(f"{len(re.findall(r'Test +#', out))} tests of {', '.join(tests['programs'])}", flush=True)

    done = {}
    if args.resume and args.resume.exists():
        for line in args.resume.read_text().splitlines():
            r = json.loads(line)
            if r["result"] in ("killed", "survived", "uncompilable"):
                done[(r["file"], r["line"], r["new"])] = r
    tally = {}
    survivors = []
    with open(args.out, "a") as log:
        for i, m in enumerate(chosen, 1):
            started = time.time()
            earlier = done.get((m["file"], m["line"], m["new"]))
            if earlier:
                m = earlier
            else:
                m["result"] = try_mutant(m, args)
                m["seconds"] = round(time.time() - started, 1)
            log.write(json.dumps(m) + "\n")
            log.flush()
            t = tally.setdefault(m["area"], {})
            t[m["result"]] = t.get(m["result"], 0) + 1
            print(f"[{i}/{len(chosen)}] {m['result']:12} {m['file']}:{m['line']} {m['what']} ({m['seconds']} s)",
                  flush=True)
            if m["result"] == "survived":
                survivors.append(m)
    # rebuild the unchanged sources, so that the folder's programs match them
    for tests in test_sets:
        build(tests, args.build_timeout)
    with open(BASE / "survivors.txt", "w") as f:
        for m in survivors:
            f.write(f"# {m['area']} {m['file']}:{m['line']} {m['what']}\n#  - {m['old'].strip()}\n#  + {m['new'].strip()}\n")
            f.write(json.dumps(m) + "\n")
    print()
    print(f"{'area':10} {'killed':>7} {'survived':>9} {'no build':>9}  killed of compiled")
    for a, t in tally.items():
        k, s, u = t.get("killed", 0), t.get("survived", 0), t.get("uncompilable", 0)
        print(f"{a:10} {k:7} {s:9} {u:9}  {100 * k / max(1, k + s):.0f} %")


def stop(signum, frame):
    raise SystemExit(f"stopped by signal {signum}")


if __name__ == "__main__":
    # Put the mutated file back on an interrupt or a kill too (a background
    # job starts with interrupts ignored).
    signal.signal(signal.SIGINT, stop)
    signal.signal(signal.SIGTERM, stop)
    try:
        main()
    finally:
        restore_pending()
