#pragma once

#include "core/DrainageNetwork.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace drainage::job {

// What keeps a runs file from being a network, in the designer's words, after
// the file's name: "line 7: to \"S9\" names no run". `lines` holds each run's
// line in the file.
std::string NetworkFaultText(const NetworkFault& fault, std::span<const std::string_view> ids,
                             std::span<const std::string_view> tos,
                             std::span<const std::size_t> lines);

} // namespace drainage::job
