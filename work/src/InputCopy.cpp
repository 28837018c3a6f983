#include "work/InputCopy.hpp"

#include "tables/InputOutputError.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace drainage::cli {

namespace {

// A temporary file that no name points to, so that nothing is left behind
// whatever ends the program; -1 where none can be had.
int AnonymousFile() {
    const char* const tmp = std::getenv("TMPDIR");
    const std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
#ifdef O_TMPFILE
    if (const int file = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); file >= 0) {
        return file;
    }
#endif
    std::string path = folder + "/drainage-network-XXXXXX";
    const int file = ::mkostemp(path.data(), O_CLOEXEC);
    if (file >= 0) {
        ::unlink(path.c_str());
    }
    return file;
}

bool WriteAll(int file, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(file, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The line ends of a chunk, '\n' and '\r' alike, eight bytes at a time: a
// byte equal to one has its top bit set in `ends`, and the top bits, one a
// byte, are summed by one multiplication.
std::size_t LineEnds(const char* bytes, std::size_t size) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t low7 = 0x7f7f7f7f7f7f7f7f;
    // The top bit of each byte that is 0, and of no other.
    const auto zeroBytes = [](std::uint64_t x) { return ~(((x & low7) + low7) | x | low7); };
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        const std::uint64_t ends =
            zeroBytes(word ^ (ones * '\n')) | zeroBytes(word ^ (ones * '\r'));
        count += static_cast<std::size_t>(((ends >> 7) * ones) >> 56);
    }
    for (; i < size; ++i) {
        count += bytes[i] == '\n' || bytes[i] == '\r' ? 1 : 0;
    }
    return count;
}

} // namespace

InputCopy::InputCopy(ByteSource& source) : file_(AnonymousFile()) {
    std::vector<char> chunk(1 << 20);
    for (;;) {
        const std::size_t read = source.Read(chunk.data(), chunk.size());
        if (read == 0) {
            break;
        }
        lineEnds_ += LineEnds(chunk.data(), read);
        if (file_ >= 0 && !WriteAll(file_, chunk.data(), read)) {
            Hold();
        }
        if (file_ >= 0) {
            size_ += read;
        } else {
            held_.append(chunk.data(), read);
        }
    }
}

InputCopy::~InputCopy() {
    if (file_ >= 0) {
        ::close(file_);
    }
}

class InputCopy::Reading : public ByteSource {
public:
    explicit Reading(const InputCopy& copy) : copy_(copy) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        if (copy_.file_ < 0) {
            const std::size_t count = std::min(size, copy_.held_.size() - at_);
            std::memcpy(buffer, copy_.held_.data() + at_, count);
            at_ += count;
            return count;
        }
        for (;;) {
            const ssize_t read = ::pread(copy_.file_, buffer, size, static_cast<off_t>(at_));
            if (read >= 0) {
                at_ += static_cast<std::size_t>(read);
                return static_cast<std::size_t>(read);
            }
            if (errno != EINTR) {
                throw InputOutputError(std::string("cannot read the copy of the input: ") +
                                       std::strerror(errno));
            }
        }
    }

private:
    const InputCopy& copy_;
    std::size_t at_ = 0;
};

std::unique_ptr<ByteSource> InputCopy::Open() const {
    return std::make_unique<Reading>(*this);
}

// The file could not take more: what it has goes to memory, and the rest
// after it.
void InputCopy::Hold() {
    held_.resize(size_);
    std::size_t at = 0;
    while (at < size_) {
        const ssize_t read = ::pread(file_, held_.data() + at, size_ - at, static_cast<off_t>(at));
        if (read <= 0 && !(read < 0 && errno == EINTR)) {
            throw InputOutputError(std::string("cannot read the copy of the input: ") +
                                   std::strerror(errno));
        }
        at += read > 0 ? static_cast<std::size_t>(read) : 0;
    }
    ::close(file_);
    file_ = -1;
}

} // namespace drainage::cli
