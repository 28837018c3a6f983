#include "cli/FileSink.hpp"

#include "cli/InputOutputError.hpp"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace drainage::cli {

FileSink::FileSink(int descriptor, std::string name)
    : descriptor_(descriptor), name_(std::move(name)) {}

void FileSink::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw InputOutputError("cannot write " + name_ + ": " + std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace drainage::cli
