#include "work/RunFiles.hpp"

#include "tables/InputOutputError.hpp"
#include "tables/OutputFile.hpp"
#include "tables/ShownText.hpp"
#include "work/UsageError.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drainage::cli {

namespace {

// A file as the system knows it: its device and inode where it is there, else
// the folder it would be made in (resolved) and its name.
struct Identity {
    bool exists = false;
    // A device, a pipe or a terminal: written through, never replaced, so two
    // paths naming one destroy nothing (--output /dev/null --bill /dev/null,
    // or standard input and output on one terminal).
    bool shared = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string place;

    bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const RunFile& file) {
    Identity identity;
    struct stat status {};
    bool known = false;
    if (file.path == "-") {
        known =
            ::fstat(file.role == RunFile::Role::Input ? STDIN_FILENO : STDOUT_FILENO, &status) == 0;
    } else {
        known = ::stat(file.path.c_str(), &status) == 0;
    }
    if (known) {
        identity.exists = true;
        identity.shared = !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
        identity.device = status.st_dev;
        identity.inode = status.st_ino;
        return identity;
    }
    // Not there yet: where it would be made, its folder's links resolved.
    const std::size_t slash = file.path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? file.path : file.path.substr(slash + 1);
    std::array<char, PATH_MAX> resolved{};
    identity.place =
        (::realpath(folder.c_str(), resolved.data()) != nullptr ? std::string(resolved.data())
                                                                : folder) +
        "/" + name;
    return identity;
}

std::string Named(const RunFile& file) {
    return file.option + " " + ShownText(file.path);
}

} // namespace

bool SameFile(const RunFile& first, const RunFile& second) {
    const Identity one = IdentityOf(first);
    return !one.shared && one == IdentityOf(second);
}

std::optional<std::string> PictureKindError(const std::string& option, const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    std::string suffix;
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        suffix = path.substr(dot + 1);
        std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    if (suffix == "pdf" || suffix == "svg" || suffix == "png") {
        return std::nullopt;
    }
    return option + " " + ShownText(path) +
           ": cannot tell the kind of picture from its name; end it with .pdf, .svg or .png";
}

void CheckRunFiles(const std::vector<RunFile>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].role == RunFile::Role::Picture) {
            if (const auto error = PictureKindError(files[i].option, files[i].path)) {
                throw UsageError(*error);
            }
        }
        for (std::size_t j = 0; j < i; ++j) {
            const bool bothRead =
                files[i].role == RunFile::Role::Input && files[j].role == RunFile::Role::Input;
            if (!bothRead && SameFile(files[i], files[j])) {
                throw UsageError(Named(files[i]) + " names the same file as " + Named(files[j]) +
                                 ": give each output a file of its own");
            }
        }
    }
    for (const RunFile& file : files) {
        if (file.role == RunFile::Role::Input || file.path == "-") {
            continue;
        }
        struct stat status {};
        if (::stat(file.path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
            !S_ISDIR(status.st_mode)) {
            // A device or a pipe is not replaced: it is enough that it may be
            // written. A pipe is not opened, as its reader would take the close
            // for the end of the output.
            if (S_ISFIFO(status.st_mode)) {
                if (::access(file.path.c_str(), W_OK) != 0) {
                    throw InputOutputError("cannot write " + ShownText(file.path) + ": " +
                                           std::strerror(errno));
                }
                continue;
            }
            const int descriptor = ::open(file.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (descriptor < 0) {
                throw InputOutputError("cannot write " + ShownText(file.path) + ": " +
                                       std::strerror(errno));
            }
            ::close(descriptor);
            continue;
        }
        // Made and dropped: the folder takes a file, or the run stops here.
        OutputFile probe(file.path);
    }
}

} // namespace drainage::cli
