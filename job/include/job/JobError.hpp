#pragma once

#include <stdexcept>

namespace drainage::job {

// A job file, or a runs file it names, that cannot be read or worked as a job:
// what() names the file and the line (and for a TOML syntax error the column)
// and says what is wrong, ready for the designer:
// "north80.toml:14: [soil] barrier_depth must be a number".
class JobError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace drainage::job
