#pragma once

#include <string>
#include <vector>

namespace drainage::cli {

// The arguments of a command line written for the earlier form, in which a
// flag chose the question ("--size ...", "--csv FILE ...", "--network FILE",
// "--drain-spacing", none for one lateral), as the command they stand for
// ("size ...", "lateral --csv FILE ...", "network FILE", "spacing",
// "lateral"); a command line that names its command is given back as it is.
std::vector<std::string> InCommandForm(std::vector<std::string> arguments);

} // namespace drainage::cli
