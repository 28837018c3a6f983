#pragma once

#include "job/ShownText.hpp"

namespace drainage::cli {

// The job layer's, so that its messages and the command line's cut a user's
// text alike.
using job::ShownCharacters;
using job::ShownText;

} // namespace drainage::cli
