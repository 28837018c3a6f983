// The job command: the worked example of docs/job against the separate model
// tests/job/job-model.py, the same runs through the network command, and the
// job files and runs files it refuses.
#include "CliRun.hpp"

#include "tables/OutputBuffer.hpp"
#include "work/JobCommand.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using drainage::cli::JobOptions;

// What one run of the job command leaves behind. The status starts at -1, so a result that was not
// filled in cannot pass for a status of 0.
struct JobResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Calls RunJob in process, with its output and its errors caught apart, so that a test can require
// an empty output beside an error message. The buffer is flushed before sink.text is read; bytes
// still held in it would otherwise be missing from the result.
JobResult Job(const JobOptions& options) {
    StringSink sink;
    drainage::cli::OutputBuffer out(sink);
    std::ostringstream errors;
    JobResult result;
    result.status = drainage::cli::RunJob(options, out, errors);
    out.Flush();
    result.out = sink.text;
    result.err = errors.str();
    return result;
}

JobResult Job(const std::string& file) {
    JobOptions options;
    options.file = file;
    return Job(options);
}

// A folder of its own holding the job file and, when given, its runs file.
std::string JobFolder(const std::string& job, const std::string& runs) {
    // Returned with a '/' before job.toml, which GivesTheNetworkCommandsRunsForTheSameFigures
    // relies on when it cuts the path there to find runs.csv.
    const std::string folder = TempPath("job");
    std::filesystem::create_directory(folder);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a command opens it. Binary mode keeps '\n' as given, so a test can compare the file
    // with its string byte for byte.
    std::ofstream(folder + "/job.toml", std::ios::binary) << job;
    // An empty string means no runs.csv at all, not an empty one: the case of the runs file that
    // is not there depends on it.
    if (!runs.empty()) {
        std::ofstream(folder + "/runs.csv", std::ios::binary) << runs;
    }
    return folder + "/job.toml";
}

// Splits one CSV line at the commas outside quotes and drops the quotes: a,"b,c", gives a, then
// b,c, then an empty field. A doubled quote inside a quoted field toggles twice and disappears, so
// a literal quote does not survive.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma closes the last field, so it is added here. A line ending in a comma gets its empty
    // last field this way, and an empty line gives one empty field.
    fields.push_back(field);
    return fields;
}

// One run as the model works it out.
struct ModelRun {
    const char* id;
    // Adds up downstream: S1's 3.75757576 is the sum of the four A runs, and M1's 8.81955923 that
    // of S1, S2 and P1.
    double drainedAcres;
    // The drained area times 0.375 in per day. For A1, 0.939393939 acres are 40920 ft², times
    // 0.03125 ft gives 1278.75 ft³ a day, over 86400 s gives 0.0148003 ft³/s.
    double designFlow;
    double diameter;
    double n;
    double capacity;
    // In percent, the design flow over the capacity: 0.0148003472 / 0.0638802177 gives 23.16891
    // for A1.
    double capacityUsed;
    // The velocity flowing full, capacity over the pipe's whole section, not that of the design
    // flow. For S2, 0.0517974151 ft³/s over the 0.136354 ft² of a 5 in pipe gives 0.3799 ft/s,
    // under the 0.5 minimum, hence its status.
    double velocity;
    const char* status;
};

// python3 tests/job/job-model.py: the spacing solved is 62.17 ft, 62 ft
// rounded down, at which each lateral of 660 ft drains 0.9394 acres.
const ModelRun Model[] = {
    {"A1", 0.939393939, 0.0148003472, 4, 0.015, 0.0638802177, 23.16891, 0.732013374, "ok"},
    {"A2", 0.939393939, 0.0148003472, 4, 0.015, 0.0638802177, 23.16891, 0.732013374, "ok"},
    {"A3", 0.939393939, 0.0148003472, 4, 0.015, 0.0571362037, 25.90362, 0.654732666, "ok"},
    {"A4", 0.939393939, 0.0148003472, 4, 0.015, 0.0571362037, 25.90362, 0.654732666, "ok"},
    {"B1", 1.28099174, 0.0201822917, 4, 0.015, 0.046651515, 43.26181, 0.534586983, "ok"},
    {"B2", 1.28099174, 0.0201822917, 4, 0.015, 0.046651515, 43.26181, 0.534586983, "ok"},
    {"S1", 3.75757576, 0.0592013889, 4, 0.015, 0.0737625218, 80.25944, 0.845256237, "ok"},
    {"S2", 2.56198347, 0.0403645833, 5, 0.015, 0.0517974151, 77.92779, 0.379874979,
     "below minimum velocity"},
    {"P1", 2.5, 0.0393880208, 4, 0.015, 0.0521579794, 75.51677, 0.597686417, "ok"},
    {"M1", 8.81955923, 0.138953993, 6, 0.015, 0.153779148, 90.35945, 0.783190767, "ok"},
};

// The tolerance is relative, one part in 100000: an expected 23.16891 allows about 0.00023 either
// way, and an expected 0 would allow nothing. A cell that does not start with a number makes
// std::stod throw, which fails the test.
void ExpectNear(const std::string& text, double expected, const std::string& what) {
    const double value = std::stod(text);
    EXPECT_LE(std::fabs(value - expected), 1e-5 * std::fabs(expected)) << what << ": " << text;
}

TEST(JobCommand, SizesTheWorkedExampleAsTheModelDoes) {
    JobOptions options;
    options.file = DRAINAGE_JOB_EXAMPLE;
    // The bill goes to a file of its own while the runs go to the output. Its costs are length or
    // count times unit price, as 4980 ft at 0.62 gives 3087.6, and its total of 4443.4 is the sum
    // of those costs.
    options.bill = TempPath("bill.csv");
    const JobResult result = Job(options);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    // One line for the header and one for each model run. This must stop the test on a mismatch,
    // because the loop below indexes lines[i + 1] unchecked.
    ASSERT_EQ(lines.size(), std::size(Model) + 1);
    EXPECT_EQ(lines[0], "id,to,length,slope,spacing,area,diameter,note,drained_acres,"
                        "design_flow_ft3_per_s,diameter_in,n_used,capacity_ft3_per_s,"
                        "capacity_used_pct,velocity_ft_per_s,status");
    for (std::size_t i = 0; i < std::size(Model); ++i) {
        const ModelRun& run = Model[i];
        const std::vector<std::string> f = Fields(lines[i + 1]);
        // Eight columns copied from the runs file, then eight results, so the results start at
        // f[8].
        ASSERT_EQ(f.size(), 16u) << lines[i + 1];
        EXPECT_EQ(f[0], run.id);
        ExpectNear(f[8], run.drainedAcres, std::string(run.id) + " drained acres");
        ExpectNear(f[9], run.designFlow, std::string(run.id) + " design flow");
        // Diameter and n are compared exactly, unlike the worked figures: short decimals such as 4
        // and 0.015 parse to the same double as the model's literals.
        EXPECT_EQ(std::stod(f[10]), run.diameter) << run.id;
        EXPECT_EQ(std::stod(f[11]), run.n) << run.id;
        ExpectNear(f[12], run.capacity, std::string(run.id) + " capacity");
        ExpectNear(f[13], run.capacityUsed, std::string(run.id) + " capacity used");
        ExpectNear(f[14], run.velocity, std::string(run.id) + " velocity");
        EXPECT_EQ(f[15], run.status) << run.id;
    }
    // The cells it read come back as they were: `soil` stays in the file.
    EXPECT_EQ(Fields(lines[1])[4], "soil");
    // lines[0] is the header, so lines[8] is the eighth run, S2, and field 7 is its note.
    EXPECT_EQ(Fields(lines[8])[7], "flat ground by the creek");

    // The bill: the pipe, the fittings of the model and their prices.
    EXPECT_EQ(ReadWholeFile(options.bill),
              "item,material,diameter_in,to_diameter_in,length_ft,count,unit_price,cost\n"
              "pipe,plastic,4,,4980,8,0.62,3087.6\n"
              "pipe,plastic,5,,130,1,0.95,123.5\n"
              "pipe,plastic,6,,800,1,1.35,1080\n"
              "tee,,4,4,,4,6.5,26\n"
              "tee,,5,4,,2,6.5,13\n"
              "tee,,6,4,,1,6.5,6.5\n"
              "tee,,6,5,,1,6.5,6.5\n"
              "end_cap,,4,,,8,1.1,8.8\n"
              "end_cap,,5,,,1,1.1,1.1\n"
              "reducer,,6,4,,1,5.4,5.4\n"
              "outlet,,6,,,1,85,85\n"
              "total,,,,,,,4443.4\n");
}

TEST(JobCommand, GivesTheNetworkCommandsRunsForTheSameFigures) {
    // The example's runs with the spacing the soil gives written in, through
    // the network command with [design]'s figures as its options.
    std::string runs = ReadWholeFile(std::string(DRAINAGE_JOB_EXAMPLE_DIR) + "/runs.csv");
    // Searching from the start again each time still ends, since the replacement holds no
    // ",soil,". The commas are part of the match, so only a whole cell is replaced and a note that
    // mentions soil stays as it is.
    for (std::size_t at; (at = runs.find(",soil,")) != std::string::npos;) {
        runs.replace(at, 6, ",62,");
    }
    // This job has no [soil]; it can be worked only because no spacing cell asks for it any more.
    const std::string job =
        JobFolder("[design]\ndc = 0.375\nmin_velocity = 0.5\ndiameters = [4, 5, 6, 8, 10, 12]\n"
                  "[network]\nruns = \"runs.csv\"\n",
                  runs);
    const std::string runsPath = job.substr(0, job.rfind('/')) + "/runs.csv";
    // Reads the very runs.csv the job names, so the two outputs must agree to the byte, header
    // included.
    const CliResult network = RunCli({"--network", runsPath, "--dc", "0.375", "--min-velocity",
                                      "0.5", "--diameters", "4,5,6,8,10,12"});
    ASSERT_EQ(network.status, 0) << network.err;
    const JobResult answer = Job(job);
    ASSERT_EQ(answer.status, 0) << answer.err;
    EXPECT_EQ(answer.out, network.out);
}

// A job of the soil alone answers as the spacing command does for the same
// soil, in either units.
TEST(JobCommand, AJobWithoutANetworkAnswersTheSpacingCommandsLines) {
    // The same soil twice, in the order k, drain depth, water table, barrier depth, drain radius,
    // dc. The metric row is the US one converted: 3.5 ft is 1.0668 m, 0.2 in is 5.08 mm, and 0.8
    // in per hour is 0.48768 m per day, rounded to 0.4877. Kept as text, the values reach the job
    // file and the command line with identical digits.
    const struct {
        const char* units;
        std::vector<std::string> soil;
    } cases[] = {
        {"us", {"0.8", "3.5", "1", "8", "0.2", "0.375"}},
        {"si", {"0.4877", "1.0668", "0.3048", "2.4384", "5.08", "9.525"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string>& f = c.soil;
        const std::string job =
            JobFolder(std::string("[job]\nunits = \"") + c.units + "\"\n[soil]\nk = " + f[0] +
                          "\ndrain_depth = " + f[1] + "\nwater_table = " + f[2] +
                          "\nbarrier_depth = " + f[3] + "\ndrain_radius = " + f[4] +
                          "\n[design]\ndc = " + f[5] + "\n",
                      "");
        const CliResult spacing = RunCli(
            {"spacing", "--units", c.units, "--k", f[0], "--drain-depth", f[1], "--water-table",
             f[2], "--barrier-depth", f[3], "--drain-radius", f[4], "--dc", f[5]});
        ASSERT_EQ(spacing.status, 0) << spacing.err;
        const JobResult answer = Job(job);
        EXPECT_EQ(answer.status, 0) << answer.err;
        EXPECT_EQ(answer.out, spacing.out) << c.units;
    }
}

// One job to refuse. The expected status tells the kinds apart: 2 for a job or runs file that is
// wrong as written, 3 for a soil that cannot drain, 1 for a file that cannot be read.
struct RefusedJob {
    const char* what;
    std::string job;
    std::string runs;
    int status;
    std::string message;
};

TEST(JobCommand, RefusesAJobItCannotWorkNamingTheFileAndLine) {
    const std::string design = "[design]\ndc = 0.375\n";
    const std::string network = "[network]\nruns = \"runs.csv\"\n";
    const std::string soil = "[soil]\nk = 0.8\ndrain_depth = 3.5\nwater_table = 1\n"
                             "drain_radius = 0.2\n";
    const std::string runs = "id,to,length,slope,spacing\nL1,M,660,0.1,soil\nM,,300,0.1,\n";
    const RefusedJob cases[] = {
        {"an unknown key", "[job]\nprojct = \"x\"\n", "", 2,
         "job.toml:2: [job] has no key projct: it reads project, field, owner, designer, "
         "checker, revision, revision_date, revision_note and units"},
        {"a wrong type",
         design + "[soil]\nk = 0.8\ndrain_depth = 3.5\nwater_table = 1\n"
                  "drain_radius = 0.2\nbarrier_depth = \"deep\"\n",
         "", 2, "job.toml:8: [soil] barrier_depth must be a number"},
        {"a soil cell without [soil]", design + network, runs, 2,
         "runs.csv:2: spacing \"soil\" needs the spacing from the soil, and job.toml has no "
         "[soil]"},
        {"a soil that cannot drain", design + soil + "barrier_depth = 3\n", "", 3,
         "job.toml:8: [soil] barrier_depth must be below drain_depth"},
        {"a runs file that is not a network", design + soil + network,
         "id,to,length,slope,spacing\nL1,X,660,0.1,soil\n", 2,
         "runs.csv, line 2: to \"X\" names no run"},
        {"a runs file that is not there", design + network, "", 1, "cannot read "},
    };
    for (const RefusedJob& c : cases) {
        const JobResult result = Job(JobFolder(c.job, c.runs));
        EXPECT_EQ(result.status, c.status) << c.what << ": " << result.err;
        // Looks for the message anywhere after the program's name, so a case may give only its
        // beginning, as "cannot read " does where the path follows.
        EXPECT_NE(result.err.find("drainage-laterals-cli: " + c.message), std::string::npos)
            << c.what << ": " << result.err;
        EXPECT_EQ(result.out, "") << c.what;
    }
}

// The job's outputs are checked with the job file and its runs file before
// anything is written: none may replace an input or another output.
TEST(JobCommand, RefusesOutputsThatNameItsFilesOrEachOther) {
    const std::string jobText = "[design]\ndc = 0.375\n[network]\nruns = "
                                "\"runs.csv\"\n";
    // The spacing is given as 80, so this job needs no [soil] and the outputs are what is left to
    // refuse.
    const std::string runs = "id,to,length,slope,spacing\nL1,M,660,0.1,80\nM,,300,0.1,\n";
    const std::string jobPath = JobFolder(jobText, runs);
    const std::string folder = std::filesystem::path(jobPath).parent_path().string();
    const std::string runsPath = folder + "/runs.csv";
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::string message;
    };
    // The first three cases clash with the runs file, the job file and another output in turn. The
    // last names the runs file by another spelling, with /./ in it, and is refused for its kind of
    // picture.
    const Case cases[] = {
        {"--output over the runs file",
         {"--output", runsPath},
         "--output " + runsPath + " names the same file as [network] runs " + runsPath},
        {"--bill over the job file",
         {"--bill", jobPath},
         "--bill " + jobPath + " names the same file as job " + jobPath},
        {"--bill and --output one file",
         {"--output", folder + "/o.csv", "--bill", folder + "/o.csv"},
         "--bill " + folder + "/o.csv names the same file as --output " + folder + "/o.csv"},
        {"--report of no picture kind",
         {"--report", folder + "/./runs.csv"},
         "--report " + folder + "/./runs.csv: cannot tell the kind of picture"},
    };
    for (const Case& c : cases) {
        // Goes through the command line, not Job(), so that the options are parsed and the
        // messages name them as typed.
        std::vector<std::string> arguments{"job", jobPath};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.status, 2) << c.what << ": " << result.err;
        EXPECT_NE(result.err.find("drainage-laterals-cli: " + c.message), std::string::npos)
            << c.what << ": " << result.err;
        EXPECT_EQ(result.out, "") << c.what;
        // A refusal must come before any writing: both inputs keep their bytes, and o.csv, which
        // the third case names twice, is not created.
        EXPECT_EQ(ReadWholeFile(runsPath), runs) << c.what;
        EXPECT_EQ(ReadWholeFile(jobPath), jobText) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder + "/o.csv")) << c.what;
    }
}

} // namespace
