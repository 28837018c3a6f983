#pragma once

namespace drainage::cli {

// What the program's exit status tells a script.
enum ExitStatus : int {
    Done = 0,         // answered; a batch also when some of its rows were invalid
    CannotRead = 1,   // an input file could not be read, or the output not written
    Malformed = 2,    // the command line or the CSV file is not well formed
    InvalidInput = 3, // the window's warning: the lateral cannot be worked out
};

} // namespace drainage::cli
