"""The layout command run as a user runs it: fields made here with GDAL,
what it lays checked against a clipping of their own with Shapely, its runs
put through the network command, its lines read back with GDAL."""

import array
import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from osgeo import gdal, ogr, osr
from shapely.geometry import LineString, Polygon

gdal.UseExceptions()
ogr.UseExceptions()
osr.UseExceptions()

PROGRAM = sys.argv[1]
UTM_15N = 32615
INDIANA_EAST_US_FEET = 2965
LONGITUDE_LATITUDE = 4326
METRES_PER_US_FOOT = 1200 / 3937
WEST, SOUTH = 500000.0, 4500000.0


def system(epsg):
    reference = osr.SpatialReference()
    reference.ImportFromEPSG(epsg)
    reference.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    return reference


def write_polygon(path, epsg, outline):
    driver = ogr.GetDriverByName("GPKG" if path.endswith(".gpkg") else "GeoJSON")
    dataset = driver.CreateDataSource(path)
    layer = dataset.CreateLayer("field", system(epsg), ogr.wkbPolygon)
    ring = ogr.Geometry(ogr.wkbLinearRing)
    for x, y in list(outline) + [outline[0]]:
        ring.AddPoint_2D(x, y)
    polygon = ogr.Geometry(ogr.wkbPolygon)
    polygon.AddGeometry(ring)
    feature = ogr.Feature(layer.GetLayerDefn())
    feature.SetGeometry(polygon)
    layer.CreateFeature(feature)
    dataset = None


def run(*arguments, stdin=None):
    return subprocess.run([PROGRAM, *arguments], input=stdin, capture_output=True, text=True,
                          check=False)


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True)
    return int(re.search(r"Pages:\s+(\d+)", info.stdout).group(1))


def pdf_text(path):
    return subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True,
                          check=True).stdout


def runs_of(text):
    return list(csv.DictReader(io.StringIO(text)))


# The L: 400 by 150 along the south, a further 150 on its west half, in the
# field's own unit from its south-west corner.
def l_outline(west, south, unit=1.0):
    return [(west + x * unit, south + y * unit)
            for x, y in [(0, 0), (400, 0), (400, 150), (200, 150), (200, 300), (0, 300)]]


def expected_laterals(outline, spacing, setback):
    """Each lateral of a main along the south edge from the west: the length
    from the edge to where the line up from it first leaves the field less
    its setback, clipped here with Shapely (GDAL's 30 segments a quarter
    circle at the rounded corners)."""
    field = Polygon(outline)
    inner = field.buffer(-setback, resolution=30) if setback > 0 else field
    west, south, east, north = field.bounds
    lengths = []
    x = west + spacing / 2
    while x < east:
        clipped = LineString([(x, south), (x, north + 10 * (north - south))]).intersection(inner)
        pieces = [clipped] if clipped.geom_type == "LineString" else list(getattr(clipped, "geoms", []))
        pieces = [p for p in pieces if p.geom_type == "LineString" and p.length > 1e-9]
        if pieces:
            first = min(pieces, key=lambda p: min(y for _, y in p.coords))
            lengths.append(max(y for _, y in first.coords) - south)
        x += spacing
    return lengths


class LayoutCommand(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="drainage-layout-command-")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def path(self, name):
        return os.path.join(self.folder, name)

    def test_l_shape_against_a_clipping_of_its_own(self):
        # In metres, laid out in metres; in US survey feet, laid out in feet.
        for epsg, west, south, unit, units, to_output in [
            (UTM_15N, WEST, SOUTH, 1.0, "si", 1.0),
            (INDIANA_EAST_US_FEET, 400000.0, 1800000.0, 3.2, "us", METRES_PER_US_FOOT / 0.3048),
        ]:
            with self.subTest(epsg=epsg):
                outline = l_outline(west, south, unit)
                field = self.path(f"l-{epsg}.gpkg")
                write_polygon(field, epsg, outline)
                spacing, setback = 25.0, 7.0  # in the output's unit
                done = run("layout", field, "--main-edge", "south", "--spacing", str(spacing),
                           "--setback", str(setback), "--slope", "0.1", "--units", units)
                self.assertEqual(done.returncode, 0, done.stderr)
                laterals = [r for r in runs_of(done.stdout) if r["id"].startswith("L")]
                expected = expected_laterals(outline, spacing / to_output, setback / to_output)
                self.assertEqual(len(laterals), len(expected))
                for lateral, length in zip(laterals, expected):
                    self.assertAlmostEqual(float(lateral["length"]), length * to_output, places=6)
                    self.assertEqual(lateral["spacing"], "25")
                    self.assertEqual(lateral["grade_status"], "ok")

    def test_runs_through_the_network(self):
        field = self.path("l.geojson")
        write_polygon(field, UTM_15N, l_outline(WEST, SOUTH))
        laid = run("layout", field, "--main-edge", "south", "--spacing", "40", "--slope", "0.1",
                   "--main-slope", "0.2", "--units", "si")
        self.assertEqual(laid.returncode, 0, laid.stderr)
        sized = run("network", "-", "--units", "si", stdin=laid.stdout)
        self.assertEqual(sized.returncode, 0, sized.stderr)
        rows = runs_of(sized.stdout)
        self.assertEqual(len(rows), 20)
        for row in rows:
            self.assertEqual(row["status"], "ok", row)
        # Five laterals of 300 m and five of 150 m at 40 m: 9 ha in all,
        # carried down the main to its outlet run M1.
        by_id = {row["id"]: row for row in rows}
        self.assertAlmostEqual(float(by_id["L1"]["drained_ha"]), 300 * 40 / 10000, places=5)
        self.assertAlmostEqual(float(by_id["L6"]["drained_ha"]), 150 * 40 / 10000, places=5)
        self.assertAlmostEqual(float(by_id["M1"]["drained_ha"]), 9, places=4)
        self.assertEqual(by_id["M1"]["to"], "")
        self.assertEqual(by_id["M2"]["to"], "M1")

    def test_lines_read_back_in_longitude_and_latitude(self):
        to_degrees = osr.CoordinateTransformation(system(UTM_15N), system(LONGITUDE_LATITUDE))
        outline = [to_degrees.TransformPoint(x, y)[:2] for x, y in l_outline(WEST, SOUTH)]
        field = self.path("degrees.geojson")
        write_polygon(field, LONGITUDE_LATITUDE, outline)
        lines = self.path("laid.geojson")
        done = run("layout", field, "--main-edge", "south", "--spacing", "40", "--slope", "0.1",
                   "--units", "si", "--lines", lines)
        self.assertEqual(done.returncode, 0, done.stderr)
        printed = runs_of(done.stdout)
        dataset = ogr.Open(lines)
        layer = dataset.GetLayer(0)
        self.assertTrue(layer.GetSpatialRef().IsGeographic())
        self.assertEqual(layer.GetFeatureCount(), len(printed))
        for feature, row in zip(layer, printed):
            self.assertEqual(feature.GetField("id"), row["id"])
            self.assertEqual(feature.GetField("to"), row["to"])
            self.assertAlmostEqual(feature.GetField("length_m"), float(row["length"]), places=9)
            geometry = feature.GetGeometryRef()
            self.assertAlmostEqual(geometry.GetX(0), float(row["down_x"]), places=9)
            self.assertAlmostEqual(geometry.GetY(1), float(row["up_y"]), places=9)
            # In degrees, near zone 15's central meridian.
            self.assertLess(abs(geometry.GetX(0) + 93), 0.01)

    def test_grades_from_a_plane(self):
        # The ground rises 0.2 % to the east and 0.1 % to the north, in 10 m
        # cells, in feet by its band's unit; the outlet at the high east end.
        dem = self.path("dem.tif")
        raster = gdal.GetDriverByName("GTiff").Create(dem, 44, 34, 1, gdal.GDT_Float64)
        raster.SetGeoTransform((WEST - 20, 10, 0, SOUTH + 320, 0, -10))
        raster.SetSpatialRef(system(UTM_15N))
        band = raster.GetRasterBand(1)
        band.SetUnitType("ft")
        cells = array.array("d", [
            (100 + 0.002 * (WEST - 20 + (c + 0.5) * 10 - WEST)
             + 0.001 * (SOUTH + 320 - (r + 0.5) * 10 - SOUTH)) / 0.3048
            for r in range(34) for c in range(44)])
        band.WriteRaster(0, 0, 44, 34, cells.tobytes(), 44, 34, gdal.GDT_Float64)
        raster = None
        field = self.path("field.geojson")
        write_polygon(field, UTM_15N, [(WEST, SOUTH), (WEST + 400, SOUTH), (WEST + 400, SOUTH + 300),
                                       (WEST, SOUTH + 300)])
        done = run("layout", field, "--main-edge", "south", "--outlet", "east", "--spacing", "50",
                   "--dem", dem, "--drain-depth", "1.2", "--units", "si")
        self.assertEqual(done.returncode, 0, done.stderr)
        rows = runs_of(done.stdout)
        self.assertEqual(len(rows), 16)
        for row in rows:
            if row["id"].startswith("L"):
                self.assertAlmostEqual(float(row["slope"]), 0.1, places=9)
                self.assertEqual(row["grade_status"], "ok")
                # The junction on the south edge, in metres from feet.
                x = float(row["down_x"]) - WEST
                self.assertAlmostEqual(float(row["down_surface"]), 100 + 0.002 * x, places=9)
                self.assertAlmostEqual(float(row["down_invert"]), 100 + 0.002 * x - 1.2, places=9)
                self.assertAlmostEqual(float(row["up_surface"]), 100 + 0.002 * x + 0.3, places=9)
            else:
                self.assertEqual(row["slope"], "")
                self.assertEqual(row["grade_status"],
                                 "uphill: the ground rises 0.2 % toward the outlet")
        # The network works out the laterals and names the main's missing grade.
        sized = runs_of(run("network", "-", "--units", "si", stdin=done.stdout).stdout)
        for row in sized:
            self.assertEqual(row["status"], "ok" if row["id"].startswith("L")
                             else "invalid input: slope is empty", row["id"])

    def test_plan_and_what_was_cut_off(self):
        # A U open to the north, its main along the west side: the east arm
        # beside the notch is cut off from the main.
        field = self.path("u.geojson")
        write_polygon(field, UTM_15N, [(WEST + x, SOUTH + y) for x, y in
                                       [(0, 0), (300, 0), (300, 300), (200, 300), (200, 100),
                                        (100, 100), (100, 300), (0, 300)]])
        plan = self.path("plan.png")
        done = run("layout", field, "--main-edge", "west", "--spacing", "20", "--slope", "0.1",
                   "--units", "si", "--plan", plan)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("10 pieces of laterals (1000 m) cut off from the main, beyond where they leave the field", done.stderr)
        with open(plan, "rb") as picture:
            self.assertEqual(picture.read(8), b"\x89PNG\r\n\x1a\n")
        review = os.environ.get("DRAINAGE_REVIEW_DIR")
        if review:
            os.makedirs(review, exist_ok=True)
            shutil.copy(plan, os.path.join(review, "layout-u.png"))

    def test_plan_title_sums_the_laterals_and_the_main_and_leaves_a_pond_out(self):
        # 300 by 200 m, its main along the south edge, at 50 m: laterals at
        # 25, 75, ... 275 m along it, six of 200 m; the main from its outlet
        # to the farthest junction, 300 - 25 = 275 m from either end. A pond
        # from 100 to 160 m east, 120 m north to beyond the field's edge, takes
        # the top 80 m off the third lateral (at 125 m) and nothing off the
        # main: 5 x 200 + 120 = 1120 m of laterals.
        field = self.path("field.geojson")
        write_polygon(field, UTM_15N, [(WEST, SOUTH), (WEST + 300, SOUTH),
                                       (WEST + 300, SOUTH + 200), (WEST, SOUTH + 200)])
        pond = self.path("pond.geojson")
        write_polygon(pond, UTM_15N, [(WEST + 100, SOUTH + 120), (WEST + 160, SOUTH + 120),
                                      (WEST + 160, SOUTH + 250), (WEST + 100, SOUTH + 250)])
        for extra, laterals, lengths in [([], "1200", [200] * 6),
                                         (["--exclude", pond], "1120",
                                          [200, 200, 120, 200, 200, 200])]:
            plan = self.path("plan.pdf")
            done = run("layout", field, "--main-edge", "south", "--spacing", "50", "--slope",
                       "0.1", "--units", "si", "--plan", plan, *extra)
            self.assertEqual(done.returncode, 0, done.stderr)
            runs = runs_of(done.stdout)
            self.assertEqual([round(float(r["length"]), 6) for r in runs if r["id"].startswith("L")],
                             lengths, extra)
            title = " ".join(pdf_text(plan).split()).replace(",", "")
            self.assertIn("6 laterals " + laterals + " m; main 275 m", title, extra)

    def test_job_laid_out_across_its_field(self):
        # The job's [layout] stands in for its runs file: the laterals at the
        # spacing its soil gives (the spacing command's), in feet, sized.
        write_polygon(self.path("field.gpkg"), UTM_15N, l_outline(WEST, SOUTH))
        soil = """[soil]
k = 0.8
drain_depth = 3.5
water_table = 1
barrier_depth = 8
drain_radius = 0.2

[design]
dc = 0.375
"""
        layout = """
[layout]
field = "field.gpkg"
main_edge = "south"
slope = 0.1
main_slope = 0.2
"""
        with open(self.path("job.toml"), "w") as job:
            job.write(soil + layout)
        spacing = run("spacing", "--k", "0.8", "--drain-depth", "3.5", "--water-table", "1",
                      "--barrier-depth", "8", "--dc", "0.375", "--drain-radius", "0.2")
        feet = spacing.stdout.split("\n")[0].split()[-1]
        done = run("job", self.path("job.toml"), "--bill", self.path("bill.csv"))
        self.assertEqual(done.returncode, 0, done.stderr)
        rows = runs_of(done.stdout)
        laterals = [row for row in rows if row["id"].startswith("L")]
        # 400 m is 1312.34 ft: laterals from half a spacing while under it.
        self.assertEqual(len(laterals), int((400 / 0.3048 - float(feet) / 2) // float(feet)) + 1)
        for row in rows:
            self.assertEqual(row["status"], "ok", row)
        for row in laterals:
            self.assertEqual(row["spacing"], feet)
        self.assertTrue(os.path.getsize(self.path("bill.csv")) > 0)
        # Its report is the typed runs' report with the plan as one sheet more:
        # the same runs written to a runs file give one sheet fewer.
        laid = run("job", self.path("job.toml"), "--report", self.path("laid.pdf"))
        self.assertEqual(laid.returncode, 0, laid.stderr)
        with open(self.path("runs.csv"), "w") as runs:
            runs.write(run("layout", self.path("field.gpkg"), "--main-edge", "south", "--spacing",
                           feet, "--slope", "0.1", "--main-slope", "0.2").stdout)
        with open(self.path("typed.toml"), "w") as job:
            job.write(soil + '\n[network]\nruns = "runs.csv"\n')
        typed = run("job", self.path("typed.toml"), "--report", self.path("typed.pdf"))
        self.assertEqual(typed.returncode, 0, typed.stderr)
        self.assertEqual(typed.stdout, done.stdout)
        self.assertEqual(pdf_pages(self.path("laid.pdf")), pdf_pages(self.path("typed.pdf")) + 1)
        self.assertIn("Plan of the field", pdf_text(self.path("laid.pdf")))
        self.assertNotIn("Plan of the field", pdf_text(self.path("typed.pdf")))
        # One source of runs, and a soil for the spacing.
        for text, says in [(soil + layout + '\n[network]\nruns = "runs.csv"\n', "not both"),
                           (layout + '\n[design]\ndc = 0.375\n', "spacing worked out from [soil]"),
                           (soil + layout.replace('main_edge = "south"', ""), "either main")]:
            with open(self.path("bad.toml"), "w") as job:
                job.write(text)
            bad = run("job", self.path("bad.toml"))
            self.assertEqual(bad.returncode, 2, bad.stderr)
            self.assertIn(says, bad.stderr)
            self.assertEqual(bad.stdout, "")

    def test_job_lays_its_runs_as_the_command_with_the_same_figures(self):
        # Both sides of a drawn main, a pond left out, and each run laid at one
        # grade on a plane rising 0.2 % east and 0.1 % north: the job's laid
        # columns are the command's, option for key.
        dem = self.path("dem.tif")
        raster = gdal.GetDriverByName("GTiff").Create(dem, 44, 34, 1, gdal.GDT_Float64)
        raster.SetGeoTransform((WEST - 20, 10, 0, SOUTH + 320, 0, -10))
        raster.SetSpatialRef(system(UTM_15N))
        cells = array.array("d", [
            100 + 0.002 * (WEST - 20 + (c + 0.5) * 10 - WEST)
            + 0.001 * (SOUTH + 320 - (r + 0.5) * 10 - SOUTH)
            for r in range(34) for c in range(44)])
        raster.GetRasterBand(1).WriteRaster(0, 0, 44, 34, cells.tobytes(), 44, 34,
                                            gdal.GDT_Float64)
        raster = None
        write_polygon(self.path("field.gpkg"), UTM_15N,
                      [(WEST, SOUTH), (WEST + 400, SOUTH), (WEST + 400, SOUTH + 300),
                       (WEST, SOUTH + 300)])
        write_polygon(self.path("pond.geojson"), UTM_15N,
                      [(WEST + 100, SOUTH + 200), (WEST + 160, SOUTH + 200),
                       (WEST + 160, SOUTH + 260), (WEST + 100, SOUTH + 260)])
        dataset = ogr.GetDriverByName("GeoJSON").CreateDataSource(self.path("main.geojson"))
        layer = dataset.CreateLayer("main", system(UTM_15N), ogr.wkbLineString)
        line = ogr.Geometry(ogr.wkbLineString)
        line.AddPoint_2D(WEST - 10, SOUTH + 150)
        line.AddPoint_2D(WEST + 400, SOUTH + 150)
        feature = ogr.Feature(layer.GetLayerDefn())
        feature.SetGeometry(line)
        layer.CreateFeature(feature)
        dataset = None
        job = """[job]
units = "si"

[soil]
k = 0.5
drain_depth = 1.1
water_table = 0.3
barrier_depth = 2.5
drain_radius = 5

[design]
dc = 10

[layout]
field = "field.gpkg"
main = "main.geojson"
sides = "both"
exclude = "pond.geojson"
dem = "dem.tif"
drain_depth = 1
min_grade = 0.15
min_cover = 0.8
max_depth = 1.3
outlet_invert = 99.5
"""
        with open(self.path("job.toml"), "w") as file:
            file.write(job)
        done = run("job", self.path("job.toml"))
        self.assertEqual(done.returncode, 0, done.stderr)
        rows = runs_of(done.stdout)
        spacing = next(row["spacing"] for row in rows if row["id"].startswith("L"))
        laid = run("layout", self.path("field.gpkg"), "--main", self.path("main.geojson"),
                   "--sides", "both", "--exclude", self.path("pond.geojson"), "--dem", dem,
                   "--drain-depth", "1", "--min-grade", "0.15", "--min-cover", "0.8",
                   "--max-depth", "1.3", "--outlet-invert", "99.5", "--spacing", spacing,
                   "--units", "si")
        self.assertEqual(laid.returncode, 0, laid.stderr)
        expected = runs_of(laid.stdout)
        self.assertEqual(len(rows), len(expected))
        for row, want in zip(rows, expected):
            for column, text in want.items():
                self.assertEqual(row[column], text, (row["id"], column))
        # Laterals on both sides, and the pond's piece not laid, as standard
        # error says for both.
        self.assertTrue(any(float(row["up_y"]) > SOUTH + 150 for row in expected))
        self.assertTrue(any(float(row["up_y"]) < SOUTH + 150 for row in expected))
        self.assertIn("cut off from the main", laid.stderr)
        self.assertIn("cut off from the main", done.stderr)
        self.assertTrue(any(row["grade_status"] != "ok" for row in expected))
        # The command's rule: laid grades need the model and the least grade.
        for cut, says in [("dem = \"dem.tif\"\n", "min_cover is read only with dem"),
                          ("min_grade = 0.15\n", "they need min_grade, the least grade")]:
            with open(self.path("bad.toml"), "w") as file:
                file.write(job.replace(cut, ""))
            bad = run("job", self.path("bad.toml"))
            self.assertEqual(bad.returncode, 2, bad.stderr)
            self.assertIn(says, bad.stderr)

    def test_bad_command_lines(self):
        field = self.path("field.geojson")
        write_polygon(field, UTM_15N, l_outline(WEST, SOUTH))
        line = self.path("line.geojson")
        dataset = ogr.GetDriverByName("GeoJSON").CreateDataSource(line)
        layer = dataset.CreateLayer("line", system(UTM_15N), ogr.wkbLineString)
        feature = ogr.Feature(layer.GetLayerDefn())
        feature.SetGeometry(ogr.CreateGeometryFromWkt("LINESTRING (500000 4500000, 500100 4500000)"))
        layer.CreateFeature(feature)
        dataset = None
        edge = ["--main-edge", "south"]
        cases = [
            ([field, *edge, "--slope", "0.1"], 2, "needs --spacing"),
            ([field, "--spacing", "20", "--slope", "0.1"], 2, "needs a main"),
            ([field, *edge, "--main", line, "--spacing", "20", "--slope", "0.1"], 2, "cannot both"),
            ([field, "--main", line, "--outlet", "east", "--spacing", "20", "--slope", "0.1"], 2, "--outlet is for --main-edge"),
            ([field, "--main-edge", "south-west", "--spacing", "20", "--slope", "0.1"], 2, "--main-edge takes east, north, south or west"),
            ([field, *edge, "--spacing", "twenty", "--slope", "0.1"], 2, '--spacing: "twenty" is not a number'),
            ([field, *edge, "--spacing", "20"], 2, "needs the grades"),
            ([field, *edge, "--spacing", "20", "--dem", field, "--slope", "0.1"], 2, "--dem cannot be given with --slope"),
            ([field, *edge, "--spacing", "20", "--dem", field], 2, "--dem needs --drain-depth"),
            ([field, *edge, "--spacing", "20", "--slope", "0.1", "--drain-depth", "1"], 2, "only with --dem"),
            ([field, *edge, "--spacing", "20", "--slope", "0.1", "--sides", "up"], 2, "--sides takes"),
            ([field, *edge, "--spacing", "20", "--slope", "0.1", "--max-depth", "2"], 2, "--max-depth is read only with --dem"),
            ([field, *edge, "--spacing", "20", "--dem", field, "--drain-depth", "1", "--min-cover", "0.8"], 2, "they need --min-grade"),
            ([self.path("none.gpkg"), *edge, "--spacing", "20", "--slope", "0.1"], 1, "no such file"),
            ([line, *edge, "--spacing", "20", "--slope", "0.1"], 2, "has no polygon"),
            ([field, *edge, "--spacing", "20", "--slope", "0.1", "--plan", self.path("plan.bmp")], 1, "end it with .pdf, .svg or .png"),
        ]
        for arguments, status, says in cases:
            with self.subTest(arguments=arguments):
                done = run("layout", *arguments)
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertIn(says, done.stderr)
                if status == 2:
                    self.assertEqual(done.stdout, "")

    def test_program_links_no_gdal_and_says_when_the_layout_is_missing(self):
        libraries = subprocess.run(["ldd", PROGRAM], capture_output=True, text=True).stdout
        self.assertNotIn("libgdal", libraries)
        # The program alone in a folder, without the modules beside it.
        alone = self.path("drainage-laterals-cli")
        shutil.copy(PROGRAM, alone)
        field = self.path("field.geojson")
        write_polygon(field, UTM_15N, l_outline(WEST, SOUTH))
        done = subprocess.run([alone, "layout", field, "--main-edge", "south", "--spacing", "20",
                               "--slope", "0.1"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, "")
        self.assertIn("the layout library (libdrainage-layout.so) is not installed", done.stderr)
        # Every other command goes on as before.
        self.assertEqual(subprocess.run([alone, "lateral"], capture_output=True).returncode, 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
