#include "OwnFolders.hpp"

#include <gtest/gtest.h>

// The main() of a test program without Qt: its own configuration, cache and
// runtime folders, then the tests.
int main(int argc, char* argv[]) {
    UseOwnFolders();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
