#pragma once

namespace drainage::cli {

// The cores this process may run on (its affinity mask), at least 1.
unsigned UsableCores();

} // namespace drainage::cli
