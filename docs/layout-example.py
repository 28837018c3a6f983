#!/usr/bin/python3
"""Makes the example field of docs/layout.md with GDAL: a 24 ha field in
UTM zone 15N (metres), its main drawn along the middle, a pond left out, and
an elevation model of ground falling 0.3 % to the west and 0.15 % from
both sides toward the main. Run it in an empty folder: python3 layout-example.py"""

from osgeo import gdal, ogr, osr

gdal.UseExceptions()
ogr.UseExceptions()

WEST, SOUTH = 500000.0, 4500000.0
reference = osr.SpatialReference()
reference.ImportFromEPSG(32615)


def write(path, driver, geometry_type, wkt):
    dataset = ogr.GetDriverByName(driver).CreateDataSource(path)
    layer = dataset.CreateLayer("field", reference, geometry_type)
    feature = ogr.Feature(layer.GetLayerDefn())
    feature.SetGeometry(ogr.CreateGeometryFromWkt(wkt))
    layer.CreateFeature(feature)


def points(corners):
    return ", ".join(f"{WEST + x} {SOUTH + y}" for x, y in corners)


# Straight on the south and west, a road cutting the north-east corner.
write("field.gpkg", "GPKG", ogr.wkbPolygon,
      f"POLYGON (({points([(0, 0), (620, 0), (620, 240), (470, 420), (0, 420), (0, 0)])}))")
# The main from the outlet at the ditch, 15 m west of the field, along its middle.
write("main.geojson", "GeoJSON", ogr.wkbLineString,
      f"LINESTRING ({points([(-15, 210), (615, 210)])})")
# A pond north of the main.
write("pond.geojson", "GeoJSON", ogr.wkbPolygon,
      f"POLYGON (({points([(300, 280), (380, 280), (380, 350), (300, 350), (300, 280)])}))")

cell, columns, rows = 10, 70, 50
raster = gdal.GetDriverByName("GTiff").Create("dem.tif", columns, rows, 1, gdal.GDT_Float32)
raster.SetGeoTransform((WEST - 40, cell, 0, SOUTH + 465, 0, -cell))
raster.SetSpatialRef(reference)
band = raster.GetRasterBand(1)
band.SetUnitType("m")
values = bytearray()
import struct
for row in range(rows):
    for column in range(columns):
        x = -40 + (column + 0.5) * cell
        y = 465 - (row + 0.5) * cell
        values += struct.pack("f", 250 + 0.003 * x + 0.0015 * abs(y - 210))
band.WriteRaster(0, 0, columns, rows, bytes(values), columns, rows, gdal.GDT_Float32)
