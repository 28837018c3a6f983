// One table of sheets lacking an input or naming one so that the batch does
// not read it, and what the batch says: it never answers a row on a start
// value for the pipe, says once each field-wide start value it takes, and
// names a header cell that a person would take for a missing column.
#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Must stay above StartDc, StartSpacing and StartArea: they are built from it at start-up, and
// constants of one source file are initialised in the order they are written.
const std::string Program = "drainage-laterals-cli: ";

// The whole line for a field-wide figure that neither a column nor an option gives. `value`
// includes the unit as the program prints it, so metric cases pass their own text. The network's
// line speaks of runs and of no column, and is therefore spelled out in its case.
std::string StartValue(const std::string& name, const std::string& option,
                       const std::string& value) {
    return Program + name + ": no column and no " + option + "; " + value +
           ", the start value, used for every row\n";
}

const std::string StartDc = StartValue("dc", "--dc", "0.375 inch/day");
const std::string StartSpacing = StartValue("spacing", "--spacing", "100 ft");
const std::string StartArea = StartValue("area", "--area", "1 acre");

std::string NotRead(const std::string& cell, const std::string& column) {
    return Program + "standard input, line 1: column \"" + cell + "\" is not read; did you mean " +
           column + "?\n";
}

std::string Stops(const std::string& why) {
    return Program + "standard input, line 1: " + why + "\n";
}

// One run of the program: its arguments, the sheet on standard input and what must come back.
struct SheetCase {
    const char* what;
    std::vector<std::string> arguments;
    std::string csv;
    // 0 does not mean that every row was good: the sheet with the misspelt soil column has its one
    // row counted as invalid input and still ends with 0. 2 is for a sheet refused as a whole.
    int status;
    // All of standard error, in order. An empty string demands silence.
    std::string err;
    bool answered; // rows written to standard output
};

// The expected texts also fix an order: cells not read are named first, then comes either the stop
// or the start values taken. A batch that stops says nothing of the start values it would have
// needed for dc, spacing or area, as the German sheet shows, which lacks those too.
TEST(ColumnNeeds, ABatchSaysWhatItLacksAndWhatItDoesNotRead) {
    // Holds the pipe and nothing else. Its case gives dc, spacing and area as options, so any line
    // on standard error would have to be about sediment, material or n.
    const std::string pipe = "diameter,slope\n4,0.1\n";
    // The list of columns passed through leaves out those the batch reads, such as material in the
    // German sheet. It shows five at most, each cut to 60 characters and "...": the sheet with
    // eight columns has dc read and seven unread, so five are shown "and 2 more". A column like id
    // or note, resembling no input, appears there but draws no suggestion of its own.
    const SheetCase cases[] = {
        {"a German sheet: nothing is answered on the start pipe",
         {"--csv", "-"},
         "id;Durchmesser (mm);Gefälle (%);Fläche (ha);material\nL1;101,6;0,1;2;plastic\n",
         2,
         Stops("no diameter column and no --diameter, no slope column and no --slope: a batch "
               "never takes the pipe from start values; the columns passed through unread: "
               "\"id\", \"Durchmesser (mm)\", \"Gefälle (%)\", \"Fläche (ha)\""),
         false},
        {"a misspelt diameter stops rather than answers on 3 inches",
         {"--csv", "-"},
         "diamter,slope\n4,0.1\n",
         2,
         NotRead("diamter", "diameter") +
             Stops("no diameter column and no --diameter: a batch never takes the pipe from "
                   "start values; the columns passed through unread: \"diamter\""),
         false},
        {"the program's own output column",
         {"--csv", "-", "--dc", "0.375", "--spacing", "100", "--area", "1"},
         "diameter_in,slope\n4,0.1\n",
         2,
         NotRead("diameter_in", "diameter") +
             Stops("no diameter column and no --diameter: a batch never takes the pipe from "
                   "start values; the columns passed through unread: \"diameter_in\""),
         false},
        {"the name among other words, the slope a typo of two letters",
         {"--csv", "-"},
         "Inside diameter,sloep\n4,0.1\n",
         2,
         NotRead("Inside diameter", "diameter") + NotRead("sloep", "slope") +
             Stops("no diameter column and no --diameter, no slope column and no --slope: a "
                   "batch never takes the pipe from start values; the columns passed through "
                   "unread: \"Inside diameter\", \"sloep\""),
         false},
        {"the pipe given as options: the field-wide figures said once each",
         {"--csv", "-", "--diameter", "4", "--slope", "0.1"},
         "id,material\nL1,plastic\nL2,clay\n",
         0,
         StartDc + StartSpacing + StartArea,
         true},
        {"acres for area, a typo of dc; an id and a lateral column never named",
         {"--csv", "-"},
         "id,lateral,diameter,slope,d c,spacing,acres\nA,L1,4,0.1,0.375,100,2\n",
         0,
         NotRead("d c", "dc") + NotRead("acres", "area") + StartDc + StartArea,
         true},
        {"every input there: nothing said of the id and note columns",
         {"--csv", "-"},
         "id,note,lateral,dc,spacing,diameter,slope,area\nA,wet,L1,0.375,100,4,0.1,2\n",
         0,
         "",
         true},
        {"sediment, material and n start silently",
         {"--csv", "-", "--dc", "0.375", "--spacing", "100", "--area", "1"},
         pipe,
         0,
         "",
         true},
        {"the first five of the columns passed through, each cut",
         {"--csv", "-"},
         "a," + std::string(70, 'x') + ",c,d,e,f,g,dc\n1,2,3,4,5,6,7,0.375\n",
         2,
         Stops("no diameter column and no --diameter, no slope column and no --slope: a batch "
               "never takes the pipe from start values; the columns passed through unread: "
               "\"a\", \"" +
               std::string(60, 'x') + "...\", \"c\", \"d\", \"e\" and 2 more"),
         false},
        {"nothing read at all: the misnamed columns named before the stop",
         {"--csv", "-", "--dc", "0.375"},
         "Diamter,Slop\n4,0.1\n",
         2,
         NotRead("Diamter", "diameter") + NotRead("Slop", "slope") +
             Stops("no diameter column and no --diameter, no slope column and no --slope: a "
                   "batch never takes the pipe from start values; the columns passed through "
                   "unread: \"Diamter\", \"Slop\""),
         false},
        {"metric units: the start values in metric",
         {"--csv", "-", "--units", "si", "--diameter", "101.6", "--slope", "0.1"},
         "id,area (ha)\nL1,1\n",
         0,
         StartValue("dc", "--dc", "9.525 mm/day") + StartValue("spacing", "--spacing", "30.48 m"),
         true},
        // The spacing from the soil: the soil's figures named where misspelt,
        // and the pipe it carries on to is the batch's.
        {"a spacing batch with a misspelt soil column",
         {"spacing", "--csv", "-"},
         "k,drain_dpth,water_table,dc,drain_radius\n1,3.5,1,0.375,0.2\n",
         0,
         NotRead("drain_dpth", "drain_depth") + Program + "1 row: 1 invalid input\n",
         true},
        {"a spacing batch carried on to a lateral without its slope",
         {"spacing", "--csv", "-"},
         "k,drain_depth,water_table,dc,drain_radius,diameter\n1,3.5,1,0.375,0.2,4\n",
         2,
         Stops("no slope column and no --slope: a batch never takes the pipe from start "
               "values"),
         false},
        {"a spacing batch's lateral takes the start area, said once",
         {"spacing", "--csv", "-"},
         "k,drain_depth,water_table,dc,drain_radius,diameter,slope\n1,3.5,1,0.375,0.2,4,0.1\n",
         0,
         StartArea,
         true},
        // A network needs what its laterals drain.
        {"a network whose area is headed acres drains nothing",
         {"network", "-", "--dc", "0.375"},
         "id,to,length,slope,acres\nL1,M,500,0.1,20\nM,,300,0.1,500\n",
         2,
         NotRead("acres", "area") + Program +
             "standard input: no run drains anything: give the laterals an area or a spacing "
             "column (filled)\n",
         false},
        {"a network with a misspelt length",
         {"network", "-", "--dc", "0.375"},
         "id,to,lenght,slope,area\nL1,,500,0.1,20\n",
         2,
         NotRead("lenght", "length") + Program +
             "standard input: no column \"length\": a network needs id, to, length and slope\n",
         false},
        {"a network without --dc says it takes the start value",
         {"network", "-"},
         "id,to,length,slope,area\nL1,,500,0.1,20\n",
         0,
         Program + "dc: no --dc; 0.375 inch/day, the start value, used for every run\n",
         true},
    };
    for (const SheetCase& c : cases) {
        // Puts the case's description into each failure message. The checks below are EXPECT, so
        // one failing case does not keep the later ones from running.
        SCOPED_TRACE(c.what);
        const CliResult result = RunCli(c.arguments, c.csv);
        EXPECT_EQ(result.status, c.status);
        // Compared whole, so a line too many, a repeated one or a changed order fails as much as a
        // missing one.
        EXPECT_EQ(result.err, c.err);
        // Looks only at whether anything was written, not at the figures in the rows; the output
        // is shown when the check fails.
        EXPECT_EQ(!result.out.empty(), c.answered) << result.out;
    }
}

} // namespace
