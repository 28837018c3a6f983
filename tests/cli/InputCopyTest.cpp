#include "work/InputCopy.hpp"
#include "tables/HeldSource.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace drainage::cli;

namespace {

std::string ReadBack(const InputCopy& copy) {
    const std::unique_ptr<ByteSource> source = copy.Open();
    std::string bytes;
    char buffer[7]; // a few bytes at a time, so that reads end anywhere
    for (std::size_t read; (read = source->Read(buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, read);
    }
    return bytes;
}

} // namespace

// The vectors of the network's runs are sized once from MostRows, so it must
// count every line end, '\n' and '\r' alike, wherever it stands among the
// eight bytes read at a time; and no byte that only looks like one in its low
// seven bits (0x8A, 0x8D).
TEST(InputCopy, CountsEveryLineEndAndReadsBackWhatItCopied) {
    for (std::size_t offset = 0; offset < 16; ++offset) {
        std::string text(offset, 'a');
        text += "id,to\r\nL1,\x8a\x8dS\n\n\rS,\xc3\xa9\r";
        text += std::string(offset % 5, '\n');
        text += "\x8a\x8a\x8a\x8a\x8a\x8a\x8a\x8a\x8d";
        const std::size_t ends = 6 + offset % 5;
        HeldSource source(text);
        const InputCopy copy(source);
        EXPECT_EQ(copy.MostRows(), ends + 1) << "offset " << offset;
        EXPECT_EQ(copy.Size(), text.size());
        EXPECT_EQ(ReadBack(copy), text);
    }
}
