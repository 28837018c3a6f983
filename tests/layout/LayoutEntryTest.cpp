// The layout module as a program uses it: loaded at run time, its entry found
// by name, its message read out of the caller's buffer.
#include "LayoutFixtures.hpp"

#include "layout/LayoutEntry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The buffer the command line hands the entry.
constexpr size_t CallersBuffer = 1024;

class LayoutEntry : public ::testing::Test {
protected:
    void SetUp() override {
        module = dlopen(DRAINAGE_LAYOUT_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        layOut = reinterpret_cast<DrainageLayOut>(dlsym(module, DRAINAGE_LAYOUT_ENTRY));
        ASSERT_NE(layOut, nullptr) << dlerror();
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        if (module != nullptr) {
            dlclose(module);
        }
    }

    // What the entry says of a field it cannot open, into `size` bytes; the
    // bytes past them must stay as they were.
    std::string Said(const std::string& field, size_t size) {
        DrainageLayoutRequest request{};
        request.version = DRAINAGE_LAYOUT_VERSION;
        request.field = field.c_str();
        request.edge = DRAINAGE_EDGE_SOUTH;
        request.metric = 1;
        request.spacing = 20;
        request.hasSlope = 1;
        request.slope = 0.1;
        std::vector<char> message(size + 8, '#');
        DrainageLayout* layout = nullptr;
        EXPECT_NE(layOut(&request, &layout, message.data(), size), 0);
        EXPECT_EQ(layout, nullptr);
        EXPECT_EQ(std::string(message.begin() + static_cast<std::ptrdiff_t>(size), message.end()),
                  std::string(8, '#'))
            << "written past the buffer";
        const auto* end = static_cast<const char*>(std::memchr(message.data(), '\0', size));
        EXPECT_NE(end, nullptr) << "no NUL within the buffer";
        return end == nullptr ? std::string() : std::string(message.data(), end - message.data());
    }

    void* module = nullptr;
    DrainageLayOut layOut = nullptr;
    std::string folder;
};

// A message longer than the buffer is cut before the character the cut would
// split, whatever its length in bytes, and keeps one that ends exactly at the
// buffer's last byte; the field's name is made long enough that the message's
// 1,024th byte (the NUL's place) falls where each case wants it.
TEST_F(LayoutEntry, AMessageCutToTheBufferEndsAtAWholeCharacter) {
    const struct {
        const char* name;
        std::string character;
        size_t fits; // of its bytes, before the buffer's last one
    } cases[] = {
        {"two bytes, one fits", "\xC3\xA9", 1},              // é
        {"three bytes, one fits", "\xE2\x82\xAC", 1},        // €
        {"three bytes, two fit", "\xE2\x82\xAC", 2},         // €
        {"four bytes, one fits", "\xF0\x9D\x84\x9E", 1},     // 𝄞
        {"four bytes, two fit", "\xF0\x9D\x84\x9E", 2},      // 𝄞
        {"four bytes, three fit", "\xF0\x9D\x84\x9E", 3},    // 𝄞
        {"two bytes, an exact fit", "\xC3\xA9", 2},          // é
        {"four bytes, an exact fit", "\xF0\x9D\x84\x9E", 4}, // 𝄞
    };
    // Where the field's name starts in the message.
    const std::string probe = folder + "probe.geojson";
    const size_t named = Said(probe, CallersBuffer).find(probe);
    ASSERT_NE(named, std::string::npos);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const size_t at = CallersBuffer - 1 - row.fits; // where the character starts
        ASSERT_GT(at, named + folder.size());
        const std::string field =
            folder + std::string(at - named - folder.size(), 'a') + row.character + "field.geojson";
        const std::string whole = Said(field, 4 * CallersBuffer);
        ASSERT_GT(whole.size(), CallersBuffer);
        ASSERT_EQ(whole.substr(at, row.character.size()), row.character);
        const size_t kept = row.fits == row.character.size() ? CallersBuffer - 1 : at;
        EXPECT_EQ(Said(field, CallersBuffer), whole.substr(0, kept));
    }
}

// A message exactly as long as the buffer holds is given whole, and one a
// byte longer loses its last (plain) character only.
TEST_F(LayoutEntry, AMessageThatJustFitsIsWhole) {
    const std::string field = folder + "\xC3\xA9t\xC3\xA9.geojson"; // été
    const std::string whole = Said(field, CallersBuffer);
    ASSERT_NE(whole.find(field), std::string::npos);
    EXPECT_EQ(Said(field, whole.size() + 1), whole);
    EXPECT_EQ(Said(field, whole.size()), whole.substr(0, whole.size() - 1));
    EXPECT_EQ(Said(field, 1), "");
}

} // namespace
