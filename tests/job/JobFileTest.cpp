// The job file read, refused and written back.
#include "job/JobFile.hpp"
#include "job/FileError.hpp"
#include "job/JobError.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace drainage;
using namespace drainage::job;

const std::string Whole = R"([job]
project = "North 80 drainage"
field = "NW 1/4 Sec. 12"
owner = "A. Farmer"
designer = "D. Signer"
checker = "C. Hecker"
revision = "B"
revision_date = 2027-01-03
revision_note = "laterals regraded"

[soil]
k = 1.2
k_below = 0.8
drain_depth = 3.5
water_table = 1
barrier_depth = 9
drain_radius = 0.2
method = "hooghoudt"
equivalent_depth = "series"

[design]
dc = 0.375
material = "plastic"
sediment = 10
min_velocity = 1.4
diameters = [6, 4, 5, 8]
junction = "wye"

[network]
runs = "runs.csv"

[prices]
currency = "USD"
fittings = { tee = 4.5, end_cap = 0.75, outlet = 65 }

[[prices.pipe]]
material = "plastic"
diameter = 4
price = 0.62
)";

TEST(JobFile, ReadsEveryTableInTheJobsUnits) {
    const Job job = ReadJob(Whole, "north80.toml");
    EXPECT_EQ(job.title.project, "North 80 drainage");
    EXPECT_EQ(job.title.checker, "C. Hecker");
    EXPECT_EQ(job.title.revisionDate, "2027-01-03"); // a TOML date, kept as written
    EXPECT_EQ(job.units, UnitSystem::Us);
    ASSERT_TRUE(job.soil);
    EXPECT_EQ(job.soil->k, 1.2);
    EXPECT_EQ(job.soil->kBelow, 0.8);
    EXPECT_EQ(job.soil->waterTable, 1.0); // an integer is a number too
    EXPECT_EQ(job.soil->barrierDepth, 9.0);
    EXPECT_EQ(job.soil->equivalentDepth, DepthMethod::Series);
    EXPECT_EQ(job.design.dc, 0.375);
    EXPECT_EQ(job.design.sediment, 10);
    EXPECT_EQ(job.design.minVelocity, 1.4);
    EXPECT_EQ(job.design.diameters, (std::vector<double>{4, 5, 6, 8}));
    EXPECT_EQ(job.design.junction, Junction::Wye);
    EXPECT_EQ(job.runs, "runs.csv");
    ASSERT_TRUE(job.prices);
    EXPECT_EQ(job.prices->currency, "USD");
    EXPECT_EQ(job.prices->fittings.at(FittingKind::EndCap), 0.75);
    EXPECT_EQ(job.prices->fittings.count(FittingKind::Reducer), 0u);
    ASSERT_EQ(job.prices->pipe.size(), 1u);
    EXPECT_EQ(job.prices->pipe[0].diameter, 4);
    EXPECT_EQ(job.keyLines.at("soil.barrier_depth"), 16u);
    EXPECT_EQ(job.keyLines.at("design.dc"), 22u);
}

TEST(JobFile, KeysAStepCanDoWithoutTakeTheCommandLinesDefaults) {
    const Job job = ReadJob("[design]\ndc = 9.525\n[job]\nunits = \"si\"\n", "a.toml");
    EXPECT_EQ(job.units, UnitSystem::Si);
    EXPECT_EQ(job.design.material, Material::CorrugatedPlastic);
    EXPECT_EQ(job.design.sediment, 0);
    EXPECT_FALSE(job.design.n);
    EXPECT_FALSE(job.design.minVelocity);
    EXPECT_TRUE(job.design.diameters.empty()); // the standard list
    EXPECT_EQ(job.design.junction, Junction::Tee);
    EXPECT_FALSE(job.soil);
    EXPECT_FALSE(job.prices);
}

struct Refused {
    const char* what;
    std::string text;
    std::string message;
};

TEST(JobFile, RefusesWhatItCannotReadNamingFileLineAndKey) {
    const std::string soil = "[design]\ndc = 0.5\n[soil]\nk = 1\ndrain_depth = 3\n"
                             "water_table = 1\n";
    const Refused cases[] = {
        {"a syntax error, with its column", "[job]\nproject = \"North\nfield = 1\n",
         "north80.toml:2:17: "},
        {"an unknown table", "[design]\ndc = 1\n[soils]\nk = 1\n",
         "north80.toml:3: no table [soils]: a job has [job], [soil], [design], [network] or "
         "[layout], and [prices]"},
        {"an unknown key, with the keys the table reads", "[job]\nprojekt = \"x\"\n",
         "north80.toml:2: [job] has no key projekt: it reads project, field, owner, designer, "
         "checker, revision, revision_date, revision_note and units"},
        {"a number written as a text", soil + "drain_radius = 0.2\nbarrier_depth = \"deep\"\n",
         "north80.toml:8: [soil] barrier_depth must be a number"},
        {"a text written as a number", "[job]\nproject = 80\n",
         "north80.toml:2: [job] project must be a text"},
        {"a choice outside its names", "[job]\nunits = \"metric\"\n",
         "north80.toml:2: [job] units must be \"us\" or \"si\""},
        {"an unknown material", "[design]\ndc = 1\nmaterial = \"steel\"\n",
         "north80.toml:3: [design] material must be \"plastic\", \"clay\", \"smooth\" or "
         "\"other\""},
        {"a missing key a step needs", soil,
         "north80.toml:3: [soil] needs drain_radius, the drain's effective radius (inches): "
         "never guessed, for tubing it is far smaller than half the bore"},
        {"the ellipse without its barrier", soil + "method = \"ellipse\"\n",
         "north80.toml:3: [soil] needs barrier_depth, the restrictive layer's depth (feet), for "
         "method \"ellipse\""},
        {"a figure the ellipse does not read",
         soil + "method = \"ellipse\"\nbarrier_depth = 8\ndrain_radius = 0.2\n",
         "north80.toml:9: [soil] drain_radius does not apply to method \"ellipse\", which has "
         "one K and no radial resistance"},
        {"n for a material other than other", "[design]\ndc = 1\nn = 0.012\n",
         "north80.toml:3: [design] n is read only for material \"other\""},
        {"a sediment beyond 90 %", "[design]\ndc = 1\nsediment = 95\n",
         "north80.toml:3: [design] sediment must be from 0 to 90 (percent)"},
        {"a drainage coefficient of 0", "[design]\ndc = 0\n",
         "north80.toml:2: [design] dc must be above 0"},
        {"a list that is not of numbers", "[design]\ndc = 1\ndiameters = [4, \"6\"]\n",
         "north80.toml:3: [design] diameters must be a number"},
        {"the network without dc", "[network]\nruns = \"runs.csv\"\n",
         "north80.toml: [design] needs dc, the drainage coefficient (inch/day), for the spacing "
         "and the network"},
        {"a network without its runs", "[design]\ndc = 1\n[network]\n",
         "north80.toml:3: [network] needs runs, the runs file (CSV), relative to the job file"},
        {"a price line without its price",
         "[prices]\n[[prices.pipe]]\nmaterial = \"clay\"\ndiameter = 6\n",
         "north80.toml:2: [prices.pipe] needs price, the price a foot"},
        {"an unknown fitting", "[prices.fittings]\nelbow = 3\n",
         "north80.toml:2: [prices.fittings] has no key elbow: it reads tee, wye, end_cap, "
         "reducer and outlet"},
        {"a table given as a key", "job = 3\n", "north80.toml:1: job must be a table [job]"},
        {"a laid grade without a model",
         "[layout]\nfield = \"f.gpkg\"\nmain_edge = \"south\"\n"
         "slope = 0.1\nmin_grade = 0.1\nmax_depth = 5\n",
         "north80.toml:1: [layout] max_depth is read only with dem"},
        {"a laid grade without its least grade",
         "[layout]\nfield = \"f.gpkg\"\nmain_edge = \"south\"\ndem = \"d.tif\"\n"
         "outlet_invert = 99\n",
         "north80.toml:1: [layout] min_cover, max_depth and outlet_invert lay each run at one "
         "grade: they need min_grade, the least grade to lay at"},
        {"an unknown key of the layout",
         "[layout]\nfield = \"f.gpkg\"\nmain_edge = \"south\"\nslope = 0.1\nspaceing = 20\n",
         "north80.toml:5: [layout] has no key spaceing: it reads "},
        {"a field laid flat", "[layout]\nfield = \"f.gpkg\"\nmain_edge = \"south\"\nslope = 0\n",
         "north80.toml:4: [layout] slope must be above 0"},
        {"a main falling the wrong way",
         "[layout]\nfield = \"f.gpkg\"\nmain_edge = \"south\"\nslope = 0.1\nmain_slope = -0.2\n",
         "north80.toml:5: [layout] main_slope must be above 0"},
        {"sides outside their names", "[layout]\nfield = \"f.gpkg\"\nsides = \"all\"\n",
         "north80.toml:3: [layout] sides must be \"field\", \"left\", \"right\" or \"both\""},
    };
    for (const Refused& c : cases) {
        try {
            ReadJob(c.text, "north80.toml");
            ADD_FAILURE() << c.what << ": read";
        } catch (const JobError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.what;
            if (c.message.back() != ' ') {
                EXPECT_EQ(message, c.message) << c.what;
            }
        }
    }
}

TEST(JobFile, WritesAFileThatReadsBackToTheSameJob) {
    const Job job = ReadJob(Whole, "north80.toml");
    const std::string text = JobText(job);
    const Job again = ReadJob(text, "again.toml");
    EXPECT_EQ(JobText(again), text);
    EXPECT_EQ(again.title.revisionNote, "laterals regraded");
    EXPECT_EQ(again.soil->kBelow, 0.8);
    EXPECT_EQ(again.design.diameters, job.design.diameters);
    EXPECT_EQ(again.prices->fittings, job.prices->fittings);
    EXPECT_EQ(again.prices->pipe[0].price, 0.62);

    // Texts that TOML must escape, and figures with no short decimal form.
    Job odd;
    odd.title.project = "Quote \" back\\slash\ttab\nline \x01";
    odd.design.dc = 1.0 / 3.0;
    odd.design.minVelocity = 1e-5;
    const Job oddAgain = ReadJob(JobText(odd), "odd.toml");
    EXPECT_EQ(oddAgain.title.project, odd.title.project);
    EXPECT_EQ(oddAgain.design.dc, odd.design.dc);
    EXPECT_EQ(oddAgain.design.minVelocity, odd.design.minVelocity);
}

// A [layout] in place of [network]: every key read, written back the same.
TEST(JobFile, ALayoutReadsAndWritesBack) {
    std::string text = Whole;
    text.replace(text.find("[network]\nruns = \"runs.csv\"\n"),
                 std::string("[network]\nruns = \"runs.csv\"\n").size(),
                 "[layout]\nfield = \"field.gpkg\"\nlayer = \"fields\"\n"
                 "main_edge = \"east\"\noutlet = \"north\"\ndem = \"dem.tif\"\n"
                 "dem_unit = \"ft\"\ndrain_depth = 4\nsetback = 10\nmin_grade = 0.05\n"
                 "sides = \"both\"\nexclude = \"pond.geojson\"\nmin_cover = 2.5\n"
                 "max_depth = 5\noutlet_invert = 812.4\n");
    const Job job = ReadJob(text, "north80.toml");
    ASSERT_TRUE(job.layout);
    EXPECT_FALSE(job.runs);
    const JobLayout& layout = *job.layout;
    EXPECT_EQ(layout.field, "field.gpkg");
    EXPECT_EQ(layout.layer, "fields");
    EXPECT_EQ(layout.mainEdge, "east");
    EXPECT_EQ(layout.outlet, "north");
    EXPECT_EQ(layout.dem, "dem.tif");
    EXPECT_EQ(layout.demUnit, "ft");
    EXPECT_EQ(layout.drainDepth, 4);
    EXPECT_EQ(layout.setback, 10);
    EXPECT_EQ(layout.minGrade, 0.05);
    EXPECT_EQ(layout.sides, "both");
    EXPECT_EQ(layout.exclude, "pond.geojson");
    EXPECT_EQ(layout.minCover, 2.5);
    EXPECT_EQ(layout.maxDepth, 5);
    EXPECT_EQ(layout.outletInvert, 812.4);
    EXPECT_FALSE(layout.slope);
    const std::string written = JobText(job);
    EXPECT_EQ(JobText(ReadJob(written, "again.toml")), written);
    EXPECT_NE(written.find("[layout]\nfield = \"field.gpkg\""), std::string::npos) << written;
}

TEST(JobFile, SavesWholeOverTheOldFileAndFindsRunsBesideIt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("job-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "north80.toml").string();
    { std::ofstream(path) << "old"; }
    const Job job = ReadJob(Whole, "north80.toml");
    SaveJob(path, job);
    EXPECT_EQ(JobText(ReadJobFile(path)), JobText(job));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left beside it
    EXPECT_EQ(RunsPath(path, "runs.csv"), (folder / "runs.csv").string());
    EXPECT_EQ(RunsPath("north80.toml", "runs.csv"), "runs.csv");
    EXPECT_EQ(RunsPath(path, "/data/runs.csv"), "/data/runs.csv");
    std::filesystem::remove_all(folder);
    EXPECT_THROW(ReadJobFile(path), FileError);
}

} // namespace
