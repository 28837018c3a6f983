/* The layout library's one entry point for a program that loads it at run time
 * (dlopen), so that only a layout pays for GDAL: plain C types only. The loader
 * looks both functions up by name and hands the version in its request. */
#ifndef DRAINAGE_LAYOUT_LAYOUT_ENTRY_H
#define DRAINAGE_LAYOUT_LAYOUT_ENTRY_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Raised whenever the request or the answer below changes shape. */
#define DRAINAGE_LAYOUT_VERSION 2
#define DRAINAGE_LAYOUT_ENTRY "drainage_lay_out"
#define DRAINAGE_LAYOUT_FREE_ENTRY "drainage_free_layout"
/* The file name of the library, beside the program or in its library folder. */
#define DRAINAGE_LAYOUT_LIBRARY "libdrainage-layout.so"

enum DrainageLayoutEdge {
    DRAINAGE_EDGE_NONE = 0, /* a drawn main (the request's main file) */
    DRAINAGE_EDGE_SOUTH = 1,
    DRAINAGE_EDGE_NORTH = 2,
    DRAINAGE_EDGE_EAST = 3,
    DRAINAGE_EDGE_WEST = 4,
};

/* The end of an edge's main the outlet is at; DEFAULT is west for a south or
 * north edge and south for an east or west one. */
enum DrainageLayoutOutlet {
    DRAINAGE_OUTLET_DEFAULT = 0,
    DRAINAGE_OUTLET_WEST = 1,
    DRAINAGE_OUTLET_EAST = 2,
    DRAINAGE_OUTLET_SOUTH = 3,
    DRAINAGE_OUTLET_NORTH = 4,
};

/* Which side of the main the laterals are laid on, facing along the main
 * away from its outlet. */
enum DrainageLayoutSides {
    DRAINAGE_SIDES_FIELD = 0, /* the side the field lies on */
    DRAINAGE_SIDES_LEFT = 1,
    DRAINAGE_SIDES_RIGHT = 2,
    DRAINAGE_SIDES_BOTH = 3,
};

enum DrainageLayoutUnit {
    DRAINAGE_UNIT_NONE = 0, /* not given */
    DRAINAGE_UNIT_METRE = 1,
    DRAINAGE_UNIT_FOOT = 2,
};

/* Lengths (spacing, setback, drain depth) are in metres when metric is set,
 * in feet otherwise; grades in percent. */
struct DrainageLayoutRequest {
    int version; /* DRAINAGE_LAYOUT_VERSION */
    const char* field;
    const char* layer; /* null for the first layer */
    const char* main;  /* a drawn main's file, or null for an edge */
    const char* mainLayer;
    int edge;   /* enum DrainageLayoutEdge */
    int outlet; /* enum DrainageLayoutOutlet */
    int sides;  /* enum DrainageLayoutSides */
    int metric;
    double spacing;
    double setback;
    int hasSlope;
    double slope;
    int hasMainSlope;
    double mainSlope;
    const char* dem; /* null for the slopes above */
    int demUnit;     /* enum DrainageLayoutUnit */
    double drainDepth;
    double minGrade;
    /* With any of these (and a model), each run is laid at one grade from its
     * downstream invert, the cover, the depth and the outlet's invert kept. */
    int hasMinCover;
    double minCover;
    int hasMaxDepth;
    double maxDepth;
    int hasOutletInvert;
    double outletInvert; /* an elevation, in the unit of length */
    const char* exclude; /* polygons left undrained, or null */
    const char* lines;   /* the laid lines' GIS file (.gpkg, .geojson), or null */
};

struct DrainageLayoutPoint {
    double x;
    double y;
};

/* One run as the network reads it. The ends are in the field's own
 * coordinate system; the points, in the plan's (the field projected, in the
 * request's unit of length), from the downstream end. */
struct DrainageLayoutRun {
    const char* id;
    const char* to; /* "" at the outlet */
    int lateral;    /* 1 a lateral, 0 a run of the main */
    double length;
    double spacing; /* a lateral's; 0 for the main */
    int hasSlope;   /* 0 where the run has no grade toward the outlet */
    double slope;
    const char* status; /* "ok", or what is wrong with its grade */
    double downX, downY, upX, upY;
    int hasElevations;
    double downSurface, downInvert, upSurface, upInvert;
    const struct DrainageLayoutPoint* points;
    size_t pointCount;
};

struct DrainageLayout {
    const struct DrainageLayoutRun* runs;
    size_t runCount;
    /* The field and the areas left out, ring after ring, in the plan's
     * coordinates; ringSizes[i] points in ring i. The first ring is the
     * field's outline. */
    const struct DrainageLayoutPoint* fieldPoints;
    const size_t* fieldRingSizes;
    size_t fieldRingCount;
    const struct DrainageLayoutPoint* excludedPoints;
    const size_t* excludedRingSizes;
    size_t excludedRingCount;
    struct DrainageLayoutPoint outlet; /* in the plan's coordinates */
    /* Pieces of laterals the field's outline cuts off from the main, not laid. */
    size_t cutOffPieces;
    double cutOffLength;
    /* Length of the laid laterals outside the field, between an edge or a
     * drawn main and the field's outline. */
    double outsideLength;
    /* Parts of the field's first feature after its first polygon, not laid. */
    size_t otherParts;
    const char* planSystem; /* the plan's coordinate system, by name */
};

/* Lays the field out. 0 with *layout set (to be given back to the free
 * function); otherwise 1 (a file that cannot be read or written) or 2 (an
 * input that is not what a layout needs), with a message of at most
 * messageSize bytes (ended by a zero byte). */
typedef int (*DrainageLayOut)(const struct DrainageLayoutRequest* request,
                              struct DrainageLayout** layout, char* message, size_t messageSize);
typedef void (*DrainageFreeLayout)(struct DrainageLayout* layout);

#ifdef __cplusplus
}
#endif

#endif
