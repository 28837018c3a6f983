#include "job/OutputFile.hpp"

#include "job/FileError.hpp"
#include "job/ShownText.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drainage::job {

namespace {

// The temporary files being written, for the signal handler to remove: fixed
// storage, as a handler may neither allocate nor take a lock.
constexpr int Slots = 16;
struct TemporarySlot {
    std::atomic<bool> used{false};
    std::array<char, PATH_MAX> path{};
};
std::array<TemporarySlot, Slots> temporaries;
constexpr std::array<int, 3> EndingSignals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporariesAndEnd(int signal) {
    for (TemporarySlot& slot : temporaries) {
        if (slot.used.load()) {
            ::unlink(slot.path.data());
        }
    }
    // Ends as the signal would have ended the program without this handler.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void HandleEndingSignals() {
    static const bool installed = [] {
        for (const int signal : EndingSignals) {
            struct sigaction old {};
            ::sigaction(signal, nullptr, &old);
            // A signal the caller ignores (nohup) or handles stays theirs.
            if (old.sa_handler != SIG_DFL) {
                continue;
            }
            struct sigaction action {};
            action.sa_handler = RemoveTemporariesAndEnd;
            sigemptyset(&action.sa_mask);
            for (const int other : EndingSignals) {
                sigaddset(&action.sa_mask, other);
            }
            ::sigaction(signal, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
}

int KeepForSignals(const std::string& path) {
    if (path.size() >= PATH_MAX) {
        return -1;
    }
    for (int i = 0; i < Slots; ++i) {
        TemporarySlot& slot = temporaries[static_cast<std::size_t>(i)];
        if (!slot.used.load()) {
            std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
            slot.used.store(true);
            return i;
        }
    }
    return -1;
}

void Forget(int slot) {
    if (slot >= 0) {
        temporaries[static_cast<std::size_t>(slot)].used.store(false);
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with its symbolic links followed, to the file they end at (which
// need not exist yet: a dangling link is written through to where it points).
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return current;
        }
        std::array<char, PATH_MAX> target{};
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size() - 1);
        if (length <= 0) {
            return current;
        }
        std::string next(target.data(), static_cast<std::size_t>(length));
        current = next.front() == '/' ? next : FolderOf(current) + "/" + next;
    }
    errno = ELOOP;
    return {};
}

} // namespace

std::string TemporaryName(const std::string& name) {
    // Enough of the name to tell whose it is, cut where a character begins.
    constexpr std::size_t Kept = 24;
    std::size_t cut = std::min(name.size(), Kept);
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return "." + name.substr(0, cut) + ".XXXXXX";
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    if (path_ == "-") {
        descriptor_ = STDOUT_FILENO;
        return;
    }
    if (path_.empty()) {
        errno = ENOENT;
        Fail("write");
    }
    targetPath_ = FollowLinks(path_);
    if (targetPath_.empty()) {
        Fail("write");
    }
    struct stat status {};
    const bool exists = ::stat(targetPath_.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        throw FileError("cannot write " + ShownText(path_) + ": it is a folder; name a file in it");
    }
    if (!exists && path_.back() == '/') {
        throw FileError("cannot write " + ShownText(path_) +
                        ": a name ending in / is a folder's; name a file");
    }
    if (exists && !S_ISREG(status.st_mode)) {
        // A device, a pipe or a terminal: written to, as it cannot be replaced.
        descriptor_ = ::open(targetPath_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (descriptor_ < 0) {
            Fail("write");
        }
        owned_ = true;
        return;
    }
    HandleEndingSignals();
    // Beside the file, so that the rename stays on its file system.
    temporaryPath_ = FolderOf(targetPath_) + "/" + TemporaryName(NameOf(targetPath_));
    // Blocked while the file is made and its name kept, so that a signal
    // between the two leaves no file behind.
    sigset_t ending;
    sigset_t before;
    sigemptyset(&ending);
    for (const int signal : EndingSignals) {
        sigaddset(&ending, signal);
    }
    ::sigprocmask(SIG_BLOCK, &ending, &before);
    descriptor_ = ::mkostemp(temporaryPath_.data(), O_CLOEXEC);
    const int error = errno;
    if (descriptor_ >= 0) {
        slot_ = KeepForSignals(temporaryPath_);
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (descriptor_ < 0) {
        temporaryPath_.clear();
        errno = error;
        Fail("write");
    }
    owned_ = true;
    if (exists) {
        // The replaced file's owner where the program may give it (the group
        // alone where only that is allowed), then its mode, which a change of
        // owner may have cut.
        if (::fchown(descriptor_, status.st_uid, status.st_gid) != 0) {
            (void)::fchown(descriptor_, static_cast<uid_t>(-1), status.st_gid);
        }
        ::fchmod(descriptor_, status.st_mode & 07777);
    } else {
        // As a file made by open would be, where mkstemp leaves it to its owner.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(descriptor_, 0666 & ~mask);
    }
}

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::Discard() {
    if (owned_ && descriptor_ >= 0) {
        ::close(descriptor_);
    }
    descriptor_ = -1;
    if (!temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
        Forget(slot_);
        slot_ = -1;
        temporaryPath_.clear();
    }
}

void OutputFile::Fail(const std::string& what) const {
    throw FileError("cannot " + what + " " + ShownText(path_) + ": " + std::strerror(errno));
}

void WriteAll(int descriptor, std::string_view bytes, const std::string& name) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError("cannot write " + name + ": " + std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void OutputFile::Write(std::string_view bytes) {
    try {
        WriteAll(descriptor_, bytes, ShownText(path_));
    } catch (const FileError&) {
        Discard();
        throw;
    }
}

void OutputFile::Commit() {
    if (descriptor_ < 0) {
        errno = EBADF;
        Fail("write");
    }
    if (!owned_) {
        return;
    }
    const bool replaces = Replaces();
    // A file may take its bytes only when they reach the disk (a full disk,
    // a quota, a network folder): only then may it stand for the old one.
    if ((replaces && ::fsync(descriptor_) != 0) || ::close(descriptor_) != 0) {
        const int error = errno;
        descriptor_ = -1;
        Discard();
        errno = error;
        Fail("write");
    }
    descriptor_ = -1;
    if (replaces) {
        if (::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) {
            const int error = errno;
            Discard();
            errno = error;
            Fail("write");
        }
        Forget(slot_);
        slot_ = -1;
        temporaryPath_.clear();
    }
}

} // namespace drainage::job
