#pragma once

#include <string_view>

namespace drainage::cli {

// The program's name, at the start of each of its messages.
inline constexpr std::string_view ProgramName = "drainage-laterals-cli";

} // namespace drainage::cli
