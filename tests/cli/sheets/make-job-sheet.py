#!/usr/bin/env python3
# Writes a small job sheet as a flat OpenDocument spreadsheet in a locale's own
# number formats: make-job-sheet.py en-US job-us.fods, or de-DE job-de.fods;
# with a third argument, "umlauts", its fields and notes in German, with
# letters beyond ASCII and a euro sign (a byte of its own in Windows-1252).
import sys
from xml.sax.saxutils import escape

language, country = sys.argv[1].split("-")
path = sys.argv[2]

# Lateral, field, diameter (in), slope (%), area (acres), material, notes; a
# number is (value, style), the styles grouping thousands as the sheet shows.
rows = [
    ["L1", "North 40", (4, None), (0.12, "two-places"), (1200, "thousands"), "plastic", "wet, low"],
    ["L2", "Creek", (6, None), (0.1, "two-places"), (2.5, "one-place"), "Clay and concrete tile", ""],
    None,  # an empty row between rows, as a sheet has
    ["L3", "Creek", (5, None), (0.05, "two-places"), (12500.5, "one-place"), "smooth", 'a 5" main'],
]
if len(sys.argv) > 3 and sys.argv[3] == "umlauts":
    rows[0][1], rows[0][6] = "Nordstück", "Gefälle prüfen"
    rows[1][1], rows[1][6] = "Bachaue", "Kosten 12 €"
    rows[3][1] = "Süd"
header = ["Lateral", "Field", "Diameter (in)", "Slope (%)", "Area (acres)", "Material", "Notes"]

def cell(value):
    if isinstance(value, tuple):
        number, style = value
        attributes = f'office:value-type="float" office:value="{number}"'
        if style:
            attributes += f' table:style-name="{style}"'
        return f"<table:table-cell {attributes}/>"
    if value == "":
        return "<table:table-cell/>"
    return f'<table:table-cell office:value-type="string"><text:p>{escape(value)}</text:p></table:table-cell>'

def row(cells):
    return "<table:table-row>" + "".join(cells) + "</table:table-row>\n"

body = row(cell(name) for name in header)
for r in rows:
    body += row(["<table:table-cell table:number-columns-repeated=\"7\"/>"]) if r is None else row(cell(v) for v in r)

locale = f'number:language="{language}" number:country="{country}"'
document = f'''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:styles>
<style:default-style style:family="table-cell">
<style:text-properties fo:language="{language}" fo:country="{country}"/>
</style:default-style>
</office:styles>
<office:automatic-styles>
<number:number-style style:name="N-thousands" {locale}>
<number:number number:decimal-places="0" number:min-integer-digits="1" number:grouping="true"/>
</number:number-style>
<number:number-style style:name="N-one-place" {locale}>
<number:number number:decimal-places="1" number:min-integer-digits="1" number:grouping="true"/>
</number:number-style>
<number:number-style style:name="N-two-places" {locale}>
<number:number number:decimal-places="2" number:min-integer-digits="1" number:grouping="true"/>
</number:number-style>
<style:style style:name="thousands" style:family="table-cell" style:data-style-name="N-thousands"/>
<style:style style:name="two-places" style:family="table-cell" style:data-style-name="N-two-places"/>
<style:style style:name="one-place" style:family="table-cell" style:data-style-name="N-one-place"/>
</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="Laterals">
<table:table-column table:number-columns-repeated="7"/>
{body}</table:table></office:spreadsheet></office:body></office:document>
'''
open(path, "w", encoding="utf-8").write(document)
