#pragma once

#include <string_view>

namespace drainage::cli {

// The statuses of a batch's rows that every batch gives; the kind of a status
// is what stands before a colon, the rest says why.
inline constexpr std::string_view StatusOk = "ok";
inline constexpr std::string_view StatusInvalidInput = "invalid input";
inline constexpr std::string_view StatusEmptyRow = "empty row";
inline constexpr std::string_view StatusMalformedRow = "malformed row";

} // namespace drainage::cli
