#include "core/DrainageNetwork.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace drainage {

inline void PrintTo(const NetworkFault& fault, std::ostream* out) {
    *out << "kind " << static_cast<int>(fault.kind) << " runs";
    for (const std::size_t run : fault.runs) {
        *out << ' ' << run;
    }
}

} // namespace drainage

using namespace drainage;

namespace {

// Runs as the rows of a file give them.
struct Runs {
    std::vector<std::string> ids, tos;
    std::vector<std::optional<double>> acres;

    void Add(std::string id, std::string to, std::optional<double> own) {
        ids.push_back(std::move(id));
        tos.push_back(std::move(to));
        acres.push_back(own);
    }
    DrainageNetwork Network() const {
        const std::vector<std::string_view> idViews(ids.begin(), ids.end());
        const std::vector<std::string_view> toViews(tos.begin(), tos.end());
        return DrainageNetwork(idViews, toViews);
    }
    // The same joined from one buffer of every id and `to`, as the network
    // command holds them.
    DrainageNetwork Buffered() const {
        std::string texts;
        std::vector<std::uint32_t> bounds = {0};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            for (const std::string* text : {&ids[i], &tos[i]}) {
                texts += *text;
                bounds.push_back(static_cast<std::uint32_t>(texts.size()));
            }
        }
        return DrainageNetwork(texts, bounds);
    }
    // The drained acres of each run by its id.
    std::optional<double> DrainedOf(const std::vector<std::optional<double>>& drained,
                                    std::string_view id) const {
        return drained[std::find(ids.begin(), ids.end(), id) - ids.begin()];
    }
};

// A field of twelve laterals of a tenth of an acre more each (0.1 to 1.2
// acres) into a submain that drains none of its own, into a main draining
// 2.75 acres of its own: the submain carries 7.8 acres, the main 10.55.
Runs Field() {
    Runs runs;
    for (int i = 1; i <= 12; ++i) {
        runs.Add("L" + std::to_string(i), "S", i / 10.0);
    }
    runs.Add("S", "M", 0.0);
    runs.Add("M", "", 2.75);
    return runs;
}

TEST(DrainageNetwork, EachRunCarriesItsOwnAreaAndAllAboveIt) {
    const Runs runs = Field();
    const DrainageNetwork network = runs.Network();
    ASSERT_TRUE(network.IsNetwork());
    const auto drained = network.DrainedAcres(runs.acres);
    EXPECT_DOUBLE_EQ(*runs.DrainedOf(drained, "L7"), 0.7);
    EXPECT_NEAR(*runs.DrainedOf(drained, "S"), 7.8, 1e-12);
    EXPECT_NEAR(*runs.DrainedOf(drained, "M"), 10.55, 1e-12);
    EXPECT_EQ(network.Downstream(12), 13u);
    EXPECT_EQ(network.Downstream(13), DrainageNetwork::Outlet);
}

// Tenths are not exact in binary, so their sum depends on its order: the same
// rows shuffled must still give every figure to the bit.
TEST(DrainageNetwork, AnyRowOrderGivesTheSameFiguresToTheBit) {
    const Runs runs = Field();
    const auto drained = runs.Network().DrainedAcres(runs.acres);
    std::vector<std::size_t> order(runs.ids.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::mt19937 random(18);
    for (int shuffle = 0; shuffle < 20; ++shuffle) {
        std::shuffle(order.begin(), order.end(), random);
        Runs shuffled;
        for (const std::size_t i : order) {
            shuffled.Add(runs.ids[i], runs.tos[i], runs.acres[i]);
        }
        const auto again = shuffled.Network().DrainedAcres(shuffled.acres);
        const auto buffered = shuffled.Buffered().DrainedAcres(shuffled.acres);
        for (const std::string& id : runs.ids) {
            EXPECT_EQ(shuffled.DrainedOf(again, id), runs.DrainedOf(drained, id)) << id;
            EXPECT_EQ(shuffled.DrainedOf(buffered, id), runs.DrainedOf(drained, id)) << id;
        }
    }
}

// The runs into a run come in the order of their ids as texts compare, byte
// by byte (bytes above 127 after every ASCII one, a shorter id before the
// longer it begins), wherever two ids first differ: at any of their first
// eight bytes, after them, or in their length alone. Each set is given in
// several row orders, to both forms of the network.
TEST(DrainageNetwork, UpstreamRunsComeInTheOrderOfTheirIds) {
    const std::vector<std::vector<std::string>> sets = {
        {"B1", "A9", "C0"},
        {"xA", "yZ", "xB", "yA"},
        {"ab9", "ac1", "ab1"},
        {"abcdefg9", "abcdefh1", "abcdefg1", "abcdeff9"},
        {"abcdefgh2", "abcdefgh10", "abcdefgh1", "abcdefgi"},
        {"lateral-000012", "lateral-000002", "lateral-000101", "lateral-00001"},
        {"ab", "ab1", "a", std::string("ab\0", 3), "abc"},
        {"\xC3\xA9t\xC3\xA9", "z", "e", "\xC3\xA8", "Z"},
        {"9", "10", "1", "09"},
    };
    for (const std::vector<std::string>& ids : sets) {
        std::vector<std::string> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::size_t> order(ids.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::mt19937 random(7);
        for (int shuffle = 0; shuffle < 6; ++shuffle) {
            std::shuffle(order.begin(), order.end(), random);
            Runs runs;
            for (const std::size_t i : order) {
                runs.Add(ids[i], "main", 1.0);
            }
            runs.Add("main", "", 1.0);
            for (const DrainageNetwork& network : {runs.Network(), runs.Buffered()}) {
                ASSERT_TRUE(network.IsNetwork());
                std::vector<std::string> upstream;
                for (const std::uint32_t run : network.Upstream(ids.size())) {
                    upstream.push_back(runs.ids[run]);
                }
                EXPECT_EQ(upstream, sorted) << "given as " << testing::PrintToString(runs.ids);
            }
        }
    }
}

TEST(DrainageNetwork, NothingBelowARunNotWorkedOutHasAFigure) {
    Runs runs = Field();
    runs.acres[4] = std::nullopt; // L5
    runs.Add("M2", "", 3.0);      // a second outlet, a system of its own
    const auto drained = runs.Network().DrainedAcres(runs.acres);
    EXPECT_EQ(runs.DrainedOf(drained, "L5"), std::nullopt);
    EXPECT_EQ(runs.DrainedOf(drained, "S"), std::nullopt);
    EXPECT_EQ(runs.DrainedOf(drained, "M"), std::nullopt);
    EXPECT_DOUBLE_EQ(*runs.DrainedOf(drained, "L6"), 0.6);
    EXPECT_EQ(runs.DrainedOf(drained, "M2"), 3.0);
}

struct FaultCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> runs; // id, to
    std::vector<NetworkFault> faults;
};

TEST(DrainageNetwork, FilesThatAreNotANetwork) {
    using K = NetworkFaultKind;
    const FaultCase cases[] = {
        {"a repeated id", {{"a", "b"}, {"b", ""}, {"a", "b"}}, {{K::RepeatedId, {0, 2}}}},
        {"a to naming no run", {{"a", "x"}, {"b", ""}}, {{K::UnknownTo, {0}}}},
        // b, c and d go round; a feeds the loop and e is a system of its own.
        {"a loop beside an outlet",
         {{"a", "b"}, {"e", ""}, {"c", "d"}, {"b", "c"}, {"d", "b"}},
         {{K::Loop, {2, 4, 3}}}},
        {"a run into itself", {{"a", ""}, {"b", "b"}}, {{K::Loop, {1}}}},
        {"no outlet", {{"a", "b"}, {"b", "a"}}, {{K::NoOutlet, {}}, {K::Loop, {0, 1}}}},
        {"several outlets are fine", {{"a", ""}, {"b", ""}, {"c", "a"}}, {}},
        {"ids are matched exactly", {{"A", ""}, {"b", "a"}}, {{K::UnknownTo, {1}}}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        Runs runs;
        for (const auto& [id, to] : c.runs) {
            runs.Add(id, to, 1.0);
        }
        EXPECT_EQ(runs.Network().Faults(), c.faults);
        EXPECT_EQ(runs.Buffered().Faults(), c.faults);
    }
}

// A run at a time into the next: a recursive walk would need 100,000 frames.
TEST(DrainageNetwork, AChainOfAHundredThousandRuns) {
    constexpr int length = 100000;
    Runs runs;
    // Given from the outlet up, the order that is hardest for a walk upstream.
    for (int i = length - 1; i >= 0; --i) {
        runs.Add("r" + std::to_string(i), i + 1 < length ? "r" + std::to_string(i + 1) : "", 1.0);
    }
    const DrainageNetwork network = runs.Network();
    ASSERT_TRUE(network.IsNetwork());
    const auto drained = network.DrainedAcres(runs.acres);
    EXPECT_EQ(drained.front(), double{length}); // the outlet
    EXPECT_EQ(drained.back(), 1.0);             // the top of the chain
    EXPECT_EQ(drained[length / 2], double{length / 2});

    runs.tos.front() = "r0"; // the outlet into the top: one loop of every run
    const DrainageNetwork loop = runs.Network();
    ASSERT_EQ(loop.Faults().size(), 2u);
    EXPECT_EQ(loop.Faults()[1].runs.size(), std::size_t{length});
}

} // namespace
