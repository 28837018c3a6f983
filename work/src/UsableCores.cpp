/*
 * Tells how many processors the process may run on, at least 1.
 */
#include "work/UsableCores.hpp"

#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace drainage::cli {

unsigned UsableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) {
            return static_cast<unsigned>(count);
        }
    }
#endif
    // Also reached when the affinity call fails; the library may answer 0 for unknown.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? cores : 1;
}

} // namespace drainage::cli
