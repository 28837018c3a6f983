/*
 * Reads bytes from a descriptor that is either opened here from a path and closed on destruction,
 * or passed in and left open. A failed open or read throws InputOutputError with errno's text.
 */
#include "tables/FileSource.hpp"

#include "tables/InputOutputError.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace drainage::cli {

FileSource::FileSource(const std::string& path)
    : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), owned_(true), name_(path) {
    if (descriptor_ < 0) {
        throw InputOutputError("cannot read " + name_ + ": " + std::strerror(errno));
    }
}

FileSource::FileSource(int descriptor, std::string name)
    : descriptor_(descriptor), owned_(false), name_(std::move(name)) {}

FileSource::~FileSource() {
    if (owned_) {
        ::close(descriptor_);
    }
}

std::size_t FileSource::Read(char* buffer, std::size_t size) {
    for (;;) {
        // May give fewer bytes than asked for; 0 is the end of the input.
        const ssize_t read = ::read(descriptor_, buffer, size);
        if (read >= 0) {
            return static_cast<std::size_t>(read);
        }
        // A signal before any byte arrived is no failure: read again.
        if (errno != EINTR) {
            throw InputOutputError("cannot read " + name_ + ": " + std::strerror(errno));
        }
    }
}

} // namespace drainage::cli
