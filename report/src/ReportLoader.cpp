#include "report/ReportLoader.hpp"

#include "report/ReportLibrary.hpp"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <array>

namespace drainage::report {

namespace {

// The folder this program was started from, with its closing slash.
std::string ProgramFolder() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) {
        return {};
    }
    std::string folder(path.data(), static_cast<std::size_t>(length));
    return folder.substr(0, folder.rfind('/') + 1);
}

} // namespace

std::vector<std::string> InstalledReportPlaces() {
    const std::string folder = ProgramFolder();
    return {folder + DRAINAGE_REPORT_LIBRARY,
            folder + DRAINAGE_REPORT_LIBRARY_FROM_PROGRAM "/" DRAINAGE_REPORT_LIBRARY};
}

ReportLibrary* LoadReportLibrary(const std::vector<std::string>& places, std::string& failure) {
    for (const std::string& place : places) {
        if (::access(place.c_str(), F_OK) != 0) {
            continue;
        }
        void* file = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (file == nullptr) {
            const char* why = ::dlerror();
            failure = why != nullptr ? why : place + " cannot be loaded";
            return nullptr;
        }
        const auto entry =
            reinterpret_cast<ReportLibraryEntry>(::dlsym(file, DRAINAGE_REPORT_LIBRARY_ENTRY));
        ReportLibrary* library = entry != nullptr ? entry(ReportLibraryVersion) : nullptr;
        if (library == nullptr) {
            failure = place + " is of another version of this program";
        }
        return library;
    }
    failure = "the report library (" DRAINAGE_REPORT_LIBRARY ") is not installed";
    return nullptr;
}

} // namespace drainage::report
