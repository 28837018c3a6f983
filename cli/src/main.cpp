#include "cli/Program.hpp"
#include "tables/FileSink.hpp"
#include "tables/FileSource.hpp"

#include <csignal>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    // A closed output pipe (| head) ends the program at once and quietly, as it
    // does any filter, even when the caller had it ignored.
    std::signal(SIGPIPE, SIG_DFL);
    drainage::cli::FileSource standardInput(STDIN_FILENO, "standard input");
    drainage::cli::FileSink standardOutput(STDOUT_FILENO, "standard output");
    return drainage::cli::RunProgram(argc, argv, standardInput, standardOutput, std::cerr);
}
