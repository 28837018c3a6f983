#pragma once

namespace drainage::cli {

// What the program's exit status tells a script.
enum ExitStatus : int {
    Done = 0,         // answered; a batch also when some of its rows were invalid or empty
    CannotRead = 1,   // an input file could not be read, the output not written, or
                      // memory ran out
    Malformed = 2,    // the command line or the CSV file is not well formed, or a
                      // row of a batch was malformed
    InvalidInput = 3, // the window's warning: the lateral cannot be worked out
};

} // namespace drainage::cli
