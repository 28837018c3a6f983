#include "report/ReportLoader.hpp"

#include "report/ReportLibrary.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include "report/ModuleCheck.hpp"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>
#endif

#include <array>
#include <filesystem>
#include <optional>

namespace drainage::report {

namespace {

// The folder this program was started from, with its closing slash.
std::string ProgramFolder() {
#ifdef _WIN32
    std::array<char, MAX_PATH> path{};
    const DWORD length = ::GetModuleFileNameA(nullptr, path.data(), MAX_PATH);
    std::string folder(path.data(), length);
    return folder.substr(0, folder.find_last_of("/\\") + 1);
#else
    std::array<char, PATH_MAX> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) {
        return {};
    }
    std::string folder(path.data(), static_cast<std::size_t>(length));
    return folder.substr(0, folder.rfind('/') + 1);
#endif
}

// The module's entry, or null with the reason in `failure`. A module that is
// damaged (cut short by a copy stopped halfway, or built for another machine)
// is refused before it is loaded: mapped, its missing part would end the
// program with a signal at the first touch.
void* EntryOf(const std::string& place, std::string& failure) {
#ifdef _WIN32
    HMODULE file = ::LoadLibraryA(place.c_str());
    if (file == nullptr) {
        failure = place + " cannot be loaded";
        return nullptr;
    }
    return reinterpret_cast<void*>(::GetProcAddress(file, DRAINAGE_REPORT_LIBRARY_ENTRY));
#else
    if (const std::optional<std::string> damage = ModuleDamage(place)) {
        failure = *damage;
        return nullptr;
    }
    void* file = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (file == nullptr) {
        const char* why = ::dlerror();
        failure = why != nullptr ? why : place + " cannot be loaded";
        return nullptr;
    }
    return ::dlsym(file, DRAINAGE_REPORT_LIBRARY_ENTRY);
#endif
}

} // namespace

std::vector<std::string> InstalledReportPlaces() {
    const std::string folder = ProgramFolder();
    return {folder + DRAINAGE_REPORT_LIBRARY,
            folder + DRAINAGE_REPORT_LIBRARY_FROM_PROGRAM "/" DRAINAGE_REPORT_LIBRARY};
}

ReportLibrary* LoadReportLibrary(const std::vector<std::string>& places, std::string& failure) {
    for (const std::string& place : places) {
        std::error_code unknown;
        if (!std::filesystem::exists(place, unknown)) {
            continue;
        }
        // Kept loaded to the end: Qt does not expect to be unloaded.
        failure.clear();
        void* entry = EntryOf(place, failure);
        if (!failure.empty()) {
            return nullptr;
        }
        ReportLibrary* library =
            entry != nullptr ? reinterpret_cast<ReportLibraryEntry>(entry)(ReportLibraryVersion)
                             : nullptr;
        if (library == nullptr) {
            failure = place + " is of another version of this program";
        }
        return library;
    }
    failure = "the report library (" DRAINAGE_REPORT_LIBRARY ") is not installed";
    return nullptr;
}

} // namespace drainage::report
