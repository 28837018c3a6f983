#include "job/ReplacingFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace drainage::job {

namespace {

std::string Failure(const std::string& what, const std::string& path) {
    return "cannot " + what + " " + path + ": " + std::strerror(errno);
}

} // namespace

void WriteAll(int descriptor, std::string_view bytes, const std::string& name) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(Failure("write", name));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
    // Beside the file, so that the rename stays on its file system; hidden, so
    // that a listing meanwhile does not take it for a result.
    const std::size_t slash = path_.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    temporaryPath_ = path_.substr(0, nameStart) + "." + path_.substr(nameStart) + ".XXXXXX";
    descriptor_ = ::mkstemp(temporaryPath_.data());
    if (descriptor_ < 0) {
        throw FileError(Failure("write", path_));
    }
    // As a file made by open would be, where mkstemp leaves it to its owner.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor_, 0666 & ~mask);
}

ReplacingFile::~ReplacingFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        ::unlink(temporaryPath_.c_str());
    }
}

void ReplacingFile::Write(std::string_view bytes) {
    WriteAll(descriptor_, bytes, path_);
}

void ReplacingFile::Commit() {
    if (::fsync(descriptor_) != 0 || ::close(descriptor_) != 0) {
        descriptor_ = -1;
        ::unlink(temporaryPath_.c_str());
        throw FileError(Failure("write", path_));
    }
    descriptor_ = -1;
    if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporaryPath_.c_str());
        errno = error;
        throw FileError(Failure("write", path_));
    }
}

} // namespace drainage::job
