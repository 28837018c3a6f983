#pragma once

#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A command line that is not well formed, and the first line of its message.
struct UsageCase {
    std::vector<std::string> arguments;
    std::string message;
};

// Each is refused with exit status 2, nothing on standard output, its message
// and the hint at --help.
template <typename Cases> void ExpectUsageErrors(const Cases& cases) {
    for (const UsageCase& c : cases) {
        const CliResult result = RunCli(c.arguments);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.out, "") << c.message;
        const std::vector<std::string> lines = Lines(result.err);
        ASSERT_EQ(lines.size(), 2u) << result.err;
        EXPECT_EQ(lines[0], c.message);
        EXPECT_EQ(lines[1], "Run with --help for more information.");
    }
}
