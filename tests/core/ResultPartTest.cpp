#include "core/ResultPart.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using drainage::ResultPart;

// Longer than a string's own buffer, so that a copy that shared or dropped the
// heap text, or a move that left it behind twice, shows under the sanitizers.
const std::string LongText = "a text longer than any short-string buffer holds";

// Every way a part passes to another, between each pairing of an empty part,
// a short text and a long one: the target then holds what the source held,
// and a copied-from source keeps its own.
TEST(ResultPart, CopiesMovesAndAssignsWhatItHoldsOrItsAbsence) {
    const ResultPart<std::string> sources[] = {{}, std::string("440"), LongText};
    for (const auto& source : sources) {
        for (const auto& before : sources) {
            SCOPED_TRACE(source.value_or("(none)") + " over " + before.value_or("(none)"));
            ResultPart<std::string> copied(source);
            EXPECT_EQ(copied, source);

            ResultPart<std::string> movedFrom(source);
            const ResultPart<std::string> moved(std::move(movedFrom));
            EXPECT_EQ(moved, source);

            ResultPart<std::string> assigned(before);
            assigned = source;
            EXPECT_EQ(assigned, source);

            ResultPart<std::string> moveAssigned(before);
            ResultPart<std::string> moveSource(source);
            moveAssigned = std::move(moveSource);
            EXPECT_EQ(moveAssigned, source);
        }
    }
}

TEST(ResultPart, ReadsLikeAnOptional) {
    ResultPart<std::string> part;
    EXPECT_FALSE(part);
    EXPECT_EQ(part, std::nullopt);
    EXPECT_EQ(part.value_or("none"), "none");
    EXPECT_EQ(part.optional(), std::nullopt);

    part = LongText;
    ASSERT_TRUE(part.has_value());
    EXPECT_EQ(*part, LongText);
    EXPECT_EQ(part->size(), LongText.size());
    EXPECT_EQ(part, std::optional<std::string>(LongText));
    EXPECT_NE(part, std::optional<std::string>("440"));

    // A value given over one held replaces it; emplace makes it anew.
    part = std::string("440");
    EXPECT_EQ(*part, "440");
    part.emplace(3, 'x');
    EXPECT_EQ(*part, "xxx");

    part.reset();
    EXPECT_FALSE(part);
    EXPECT_NE(part, std::optional<std::string>(""));

    // A trivially copied part keeps its value and its absence alike.
    ResultPart<double> number = 0.1;
    const ResultPart<double> copy = number;
    EXPECT_EQ(copy.optional(), std::optional<double>(0.1));
    number = std::nullopt;
    EXPECT_FALSE(number);
    EXPECT_TRUE(copy);
}

} // namespace
