/*
 * Finds a function by name in a shared library, looking first beside the running program and then
 * in a fixed folder reached from there. An empty `failure` with a null result means that no
 * library was found; otherwise it says why one found could not be used.
 */
#include "work/ModuleEntry.hpp"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <array>

namespace drainage::cli {

namespace {

// The folder this program was started from, with its closing slash.
std::string ProgramFolder() {
    std::array<char, PATH_MAX> path{};
    // readlink writes no closing zero, so only `length` says where the path ends.
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) {
        return {};
    }
    std::string folder(path.data(), static_cast<std::size_t>(length));
    // "/opt/a/tool" gives "/opt/a/".
    return folder.substr(0, folder.rfind('/') + 1);
}

} // namespace

void* ModuleEntry(const char* library, const char* entry, std::string& failure) {
    failure.clear();
    const std::string folder = ProgramFolder();
    for (const std::string& path :
         {folder + library, folder + DRAINAGE_REPORT_LIBRARY_FROM_PROGRAM "/" + library}) {
        void* loaded = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (loaded == nullptr) {
            // Only an absent file sends the search on.
            if (::access(path.c_str(), F_OK) == 0) {
                failure = ::dlerror();
                return nullptr;
            }
            continue;
        }
        if (void* function = ::dlsym(loaded, entry)) {
            return function;
        }
        failure = path + " has no " + entry;
        return nullptr;
    }
    return nullptr;
}

} // namespace drainage::cli
