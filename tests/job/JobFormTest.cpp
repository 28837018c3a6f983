// A job shown as a form's texts and made back from them, refused by the job
// file's own rules with the key to mark.
#include "job/JobForm.hpp"
#include "job/JobFile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace drainage;
using namespace drainage::job;

const std::string Soil = R"([job]
project = "North 80"
revision_date = 2027-01-03

[soil]
k = 1.2
drain_depth = 3.5
water_table = 1
drain_radius = 0.2

[design]
dc = 0.375
diameters = [4, 5, 6]

[network]
runs = "runs.csv"

[prices]
currency = "USD"
)";

std::vector<KeyText> AsTexts(const std::map<std::string, std::string>& texts) {
    std::vector<KeyText> all;
    for (const auto& [key, text] : texts) {
        const KeyKind kind =
            key == "design.diameters" ? KeyKind::Numbers
            : key.starts_with("soil.") || key == "design.dc" || key == "design.sediment"
                ? KeyKind::Number
                : KeyKind::Text;
        all.push_back({key, kind, text});
    }
    return all;
}

TEST(JobForm, TextsMakeTheSameJobBackAndKeepWhatNoBoxShows) {
    const Job job = ReadJob(Soil, "north80.toml");
    const std::map<std::string, std::string> texts = JobKeyTexts(job);
    EXPECT_EQ(texts.at("job.project"), "North 80");
    EXPECT_EQ(texts.at("soil.k"), "1.2");
    EXPECT_EQ(texts.at("soil.drain_radius"), "0.2");
    EXPECT_EQ(texts.at("design.diameters"), "4, 5, 6");
    EXPECT_EQ(texts.at("job.revision_date"), "2027-01-03");
    const Job back = JobFromKeyTexts(job, AsTexts(texts));
    EXPECT_EQ(JobText(back), JobText(job));
    EXPECT_EQ(back.fileName, "north80.toml");
}

TEST(JobForm, ABoxChangedOrEmptiedChangesOnlyItsKey) {
    const Job job = ReadJob(Soil, "north80.toml");
    const Job changed = JobFromKeyTexts(job, {{"soil.k", KeyKind::Number, "0.8"},
                                              {"design.diameters", KeyKind::Numbers, "6,4"},
                                              {"job.project", KeyKind::Text, "80"}});
    ASSERT_TRUE(changed.soil);
    EXPECT_EQ(changed.soil->k, 0.8);
    EXPECT_EQ(changed.design.diameters, (std::vector<double>{4, 6}));
    // A text box keeps digits as text.
    EXPECT_EQ(changed.title.project, "80");
    EXPECT_EQ(changed.runs, job.runs);
    ASSERT_TRUE(changed.prices);
    EXPECT_EQ(changed.prices->currency, "USD");
}

TEST(JobForm, EveryKeyOfATableEmptiedTakesTheTableAway) {
    const Job job = ReadJob(Soil, "north80.toml");
    std::vector<KeyText> empty;
    for (const auto& [key, text] : JobKeyTexts(job)) {
        if (key.starts_with("soil.")) {
            empty.push_back({key, KeyKind::Number, ""});
        }
    }
    EXPECT_FALSE(JobFromKeyTexts(job, empty).soil);
}

TEST(JobForm, ARefusedBoxIsNamedWithTheFilesMessage) {
    const Job job = ReadJob(Soil, "north80.toml");
    const struct {
        const char* what;
        std::vector<KeyText> texts;
        std::string key;
        std::string message;
    } cases[] = {
        {"not a number",
         {{"design.dc", KeyKind::Number, "abc"}},
         "design.dc",
         "[design] dc must be a number"},
        {"a decimal comma",
         {{"soil.k", KeyKind::Number, "1,5"}},
         "soil.k",
         "[soil] k must be a number"},
        {"one key against another",
         {{"design.n", KeyKind::Number, "0.012"}},
         "design.n",
         "[design] n is read only for material \"other\""},
        {"an unknown choice", {{"job.units", KeyKind::Text, "imperial"}}, "job.units", "units"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            JobFromKeyTexts(job, c.texts);
            ADD_FAILURE() << "not refused";
        } catch (const JobKeyError& error) {
            EXPECT_EQ(error.Key(), c.key);
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).find(".toml"), std::string::npos) << error.what();
        }
    }
}

} // namespace
