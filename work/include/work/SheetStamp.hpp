#pragma once

#include <string>

namespace drainage::cli {

// The day a sheet is made, as its title block writes it: 2027-01-03.
std::string SheetDate();

// The program's name and version, as a title block writes them.
std::string SheetProgram();

} // namespace drainage::cli
