#!/usr/bin/env python3
"""The one-line faults named when these tests were written, as mutants for
mutate.py --rerun: each line is found by its text, so the list follows the
code as it moves.

    bench/mutation/named.py > build/mutation/named.jsonl
    bench/mutation/mutate.py --rerun build/mutation/named.jsonl
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# area, file, the text of the line (a unique part of it), old part, new part, what
NAMED = [
    ("spacing", "core/src/PortableLogarithm.cpp", "double series = 1.0 / 25;", "25", "26",
     "the logarithm's series constant nudged"),
    ("spacing", "core/src/PortableLogarithm.cpp", "for (int n = 23; n >= 3; n -= 2)", "23", "21",
     "the logarithm's series cut a term short"),
    ("spacing", "core/src/PortableLogarithm.cpp", "return series * PowerOfTwo(k - 1) * 2;", "* 2;",
     "/ 2;", "e^x's top branch dividing where it multiplies"),
    ("spacing", "core/src/PortableLogarithm.cpp", "if (m > 2 * SqrtHalf) {", ">", "<",
     "the logarithm's reduction the wrong way"),
    ("spacing", "core/include/core/BracketedRoot.hpp", "const double tolerance = 2 * epsilon", "2 *",
     "64 *", "the solver's tolerance widened"),
    ("spacing", "core/include/core/BracketedRoot.hpp", "if (std::fabs(half) <= tolerance) {", "<=",
     ">", "the solver's tolerance test turned"),
    ("spacing", "core/src/DrainSpacing.cpp", "return *FirstCrossing(p, dc, Form::Wide, meet, Unlimited);",
     "meet,", "narrowest,", "the wide form searched from the narrowest spacing"),
    ("network", "core/src/NetworkSizing.cpp", "if (!drained[i] && results[i].state", None, None,
     "the first run skipped when marking runs below a failure"),
    ("network", "work/src/NetworkCommand.cpp", "std::to_string(fault.runs.size() - named)", "- named",
     "- named + 1", "the count of a loop's runs not named"),
    ("network", "work/src/NetworkCommand.cpp", "errors << CommandName << \": \" << sourceName << \": and \" << faults.size() - FaultsNamed",
     "- FaultsNamed", "- FaultsNamed + 1", "the count of faults not named"),
    ("sizing", "core/src/LateralLength.cpp", "RequireNotNegativeOrInfinite(narrowed);", None, "",
     "the check of a narrowed n removed"),
    ("sizing", "core/src/PipeSizing.cpp", "(!minVelocity || capacity.velocity >= *minVelocity);",
     ">=", ">", "the grade search's velocity boundary"),
    ("sizing", "core/src/PipeSizing.cpp", "return minVelocity && pipe.velocity < *minVelocity", "<",
     "<=", "the verdict's velocity boundary"),
    ("metric", "core/src/MetricUnits.cpp", "if (product > INT32_MAX || product < INT32_MIN) {",
     None, None, "the 32-bit check of a metric length"),
    ("cli", "tables/src/CsvReader.cpp", "const std::uint64_t belowBlank = (word - ones * 0x20) & ~word;",
     "0x20", "0x1F", "the word scan's blank edge"),
    ("cli", "tables/src/CsvReader.cpp", "const std::uint64_t fromDelete = (word + ones) | word;",
     "(word + ones)", "(word + ones * 2)", "the word scan's DEL edge"),
    ("cli", "tables/src/CsvReader.cpp", "const std::uint64_t quote = (quotes - ones) & ~quotes;",
     "(quotes - ones)", "(quotes + ones)", "the word scan's quote test"),
    ("report", "report/src/DesignChart.cpp", "return std::isfinite(point.x) && std::isfinite(point.y) && point.x > 0",
     "point.x > 0", "point.x >= 0", "a point at zero on the x axis"),
    ("report", "report/src/DesignChart.cpp", "return std::isfinite(point.x) && std::isfinite(point.y) && point.x > 0",
     "point.y > 0", "point.y >= 0", "a point at zero on the y axis"),
    ("report", "report/src/PictureFile.cpp", "if (!painter.begin(&printer)) {", None, None,
     "the printer's failure to start not reported"),
    ("report", "report/src/ReportPage.cpp", "if (i % 2 == 0) {", "== 0", "== 1",
     "the stripes on the other rows"),
    ("report", "report/src/ReportPage.cpp", "painter.fillRect(row, QColor(242, 242, 242));", None, "",
     "the stripes gone"),
    ("report", "report/src/DesignChart.cpp", "painter.drawText(QRectF(plot_.left() - TickLength - 48, y - 6, 46, 12),",
     "46, 12", "46, 13", "a y label's box a point taller"),
    ("report", "report/src/DesignChart.cpp", "painter.drawText(QRectF(x - 30, plot_.bottom() + TickLength + 1, 60, 11),",
     "x - 30,", "x - 29,", "an x label a point to the right"),
    ("report", "report/src/ReportPage.cpp", "painter.drawText(QRectF(body_.left(), body_.top(), body_.width(), 22), Qt::AlignLeft,",
     "body_.top(),", "body_.top() - 36,", "the title 36 points higher"),
    ("report", "report/src/ReportPage.cpp", "const QRectF row(body_.left(), top, width, RowHeight);",
     "RowHeight)", "RowHeight + 1)", "a row's box a point taller"),
]


def main():
    for area, rel, text, old, new, what in NAMED:
        lines = (ROOT / rel).read_text().split("\n")
        found = [i for i, line in enumerate(lines) if text in line]
        if len(found) == 0:
            # a statement clang-format broke over two lines: match its start
            found = [i for i, line in enumerate(lines) if text.split("<<")[0].strip() in line]
        if not found:
            print(f"not found: {rel}: {text}", file=sys.stderr)
            continue
        i = found[0]
        line = lines[i]
        if old is None and new is None:
            # negate the condition of an if
            start = line.index("if (") + 4
            end = line.rindex(") {")
            mutated = line[:start] + "!(" + line[start:end] + ")" + line[end:]
            if "drained[i]" in line:  # the loop above it starts at the first run
                i -= 1
                line = lines[i]
                mutated = line.replace("std::size_t i = 0;", "std::size_t i = 1;")
        elif new == "":
            mutated = ""
        else:
            mutated = line.replace(old, new, 1)
        print(json.dumps({"area": area, "file": rel, "line": i + 1, "index": 0, "what": what,
                          "old": line, "new": mutated}))


if __name__ == "__main__":
    main()
