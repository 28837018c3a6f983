#pragma once

#include <string>
#include <vector>

namespace drainage::report {

class ReportLibrary;

// Where the report module is looked for: beside the program (as in the build),
// then the installed library folder seen from the program's own folder.
std::vector<std::string> InstalledReportPlaces();

// The report module from the first of the places (file paths) that holds it,
// kept loaded to the end, as Qt does not expect its parts to be unloaded; null
// where it cannot be loaded or is of another version, with the reason in
// `failure`. Every load of the module, by the window or the command line,
// goes through here.
ReportLibrary* LoadReportLibrary(const std::vector<std::string>& places, std::string& failure);

} // namespace drainage::report
