#pragma once

#include <string>

namespace drainage::cli {

// A function of a library this program loads at run time (dlopen) by its file
// name, found beside the program in the build or in the installed module
// folder; kept loaded to the program's end. Null when the library is not
// there (`failure` then empty) or cannot be loaded or lacks the function
// (`failure` says why).
void* ModuleEntry(const char* library, const char* entry, std::string& failure);

} // namespace drainage::cli
