/* The report library's one entry point for a program that loads it at run
 * time (dlopen) and links no Qt: plain C types only. The loader looks the
 * function up by DRAINAGE_PICTURE_ENTRY and checks the version. */
#ifndef DRAINAGE_REPORT_PICTURE_ENTRY_H
#define DRAINAGE_REPORT_PICTURE_ENTRY_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Raised whenever the request below changes shape. */
#define DRAINAGE_PICTURE_VERSION 4
#define DRAINAGE_PICTURE_ENTRY "drainage_write_picture"
/* The file name of the library, beside the program or in its library folder. */
#define DRAINAGE_PICTURE_LIBRARY "libdrainage-report.so"

enum DrainagePictureKind {
    DRAINAGE_PICTURE_CHART = 0,  /* the chart of a design table */
    DRAINAGE_PICTURE_REPORT = 1, /* the one-page report of one lateral */
    DRAINAGE_PICTURE_NETWORK_CHART = 2, /* the chart of a network's runs */
    DRAINAGE_PICTURE_PIPE_REPORT = 3,   /* the one-page report of a pipe sized or checked */
};

enum DrainagePictureQuestion {
    DRAINAGE_PICTURE_SIZE = 0,  /* the smallest listed diameter that carries the flow */
    DRAINAGE_PICTURE_CHECK = 1, /* a planned pipe of the diameter at the slope */
};

/* A run of a network that was worked out: a point of its chart. */
struct DrainagePictureRun {
    const char* id;
    double slope;      /* percent */
    double designFlow; /* cubic foot per second */
};

enum DrainagePictureUnits {
    DRAINAGE_PICTURE_US = 0, /* inches, feet, acres */
    DRAINAGE_PICTURE_SI = 1, /* mm, m, ha: every text in and every figure out */
};

/* Texts as the command line took them, each read as the window reads its box;
 * a null pointer stands for the window's start value (in the units asked for). */
struct DrainagePictureRequest {
    int version; /* DRAINAGE_PICTURE_VERSION */
    int kind;    /* enum DrainagePictureKind */
    const char* file;
    int a4; /* the report on A4 rather than Letter */
    const char* dc;
    const char* spacing;
    const char* diameter;
    const char* slope;
    const char* sediment;
    const char* area;
    int material; /* 0 plastic, 1 clay and concrete tile, 2 smooth wall, 3 other */
    const char* n;
    /* The table's lists for the chart, each item a text; ignored for a report. */
    const char* const* diameters;
    size_t diameterCount;
    const char* const* slopes;
    size_t slopeCount;
    int units; /* enum DrainagePictureUnits */
    /* A network's chart: its runs. Its lines are those of the diameters above
     * (null for the standard sizing list) in the material, n and sediment. */
    const struct DrainagePictureRun* runs;
    size_t runCount;
    /* A pipe's report: the question, and the length of a lateral (at the
     * spacing above) or null for a main (draining the area above); the least
     * velocity asked, or null. Size reads the diameters above as its list. */
    int question; /* enum DrainagePictureQuestion */
    const char* length;
    const char* minVelocity;
    /* Where the picture's bytes go: an open descriptor, written to and left
     * open (the caller puts the file in place); below 0, the file above is
     * written. The kind is told by the file's name either way. */
    int descriptor;
};

/* Writes the picture; 0 when it is written. Otherwise 1, with a message of at
 * most messageSize bytes (ended by a zero byte) in message. A report whose
 * lateral cannot be worked out is a failure too. */
typedef int (*DrainageWritePicture)(const struct DrainagePictureRequest* request, char* message,
                                    size_t messageSize);

#ifdef __cplusplus
}
#endif

#endif
