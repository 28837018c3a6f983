/* The report library's entry point for the plan of a field's layout, for a
 * program that loads it at run time and links no Qt: plain C types only,
 * apart from the pictures' request (PictureEntry.h). The loader looks the
 * function up by DRAINAGE_PLAN_ENTRY and hands the version in its request. */
#ifndef DRAINAGE_REPORT_PLAN_ENTRY_H
#define DRAINAGE_REPORT_PLAN_ENTRY_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Raised whenever the request below changes shape. */
#define DRAINAGE_PLAN_VERSION 1
#define DRAINAGE_PLAN_ENTRY "drainage_write_plan"

/* Coordinates of a projected system, in the request's unit, north up. */
struct DrainagePlanPoint {
    double x;
    double y;
};

/* A lateral or a run of the main, from its downstream end. */
struct DrainagePlanLine {
    const char* id;
    int main; /* 1 a run of the main, 0 a lateral */
    const struct DrainagePlanPoint* points;
    size_t pointCount;
};

struct DrainagePlanRequest {
    int version; /* DRAINAGE_PLAN_VERSION */
    const char* file;
    const char* title;
    const char* unit; /* "m" or "ft", for the scale bar */
    /* The field's rings (its outline first, then holes) and the areas left
     * out, point after point; ringSizes[i] points in ring i. */
    const struct DrainagePlanPoint* fieldPoints;
    const size_t* fieldRingSizes;
    size_t fieldRingCount;
    const struct DrainagePlanPoint* excludedPoints;
    const size_t* excludedRingSizes;
    size_t excludedRingCount;
    const struct DrainagePlanLine* lines;
    size_t lineCount;
    struct DrainagePlanPoint outlet;
    /* Lines of text under the title. */
    const char* const* notes;
    size_t noteCount;
};

/* Writes the plan in the format its file name ends with (.pdf, .svg, .png);
 * 0 when it is written, otherwise 1 with a message of at most messageSize
 * bytes (ended by a zero byte). */
typedef int (*DrainageWritePlan)(const struct DrainagePlanRequest* request, char* message,
                                 size_t messageSize);

#ifdef __cplusplus
}
#endif

#endif
