#pragma once

#include <string_view>

namespace drainage::cli {

// The command's name, as typed and at the start of each of its messages.
inline constexpr std::string_view CommandName = "drainage-laterals-cli";

} // namespace drainage::cli
