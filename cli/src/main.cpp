#include "cli/FileSink.hpp"
#include "cli/FileSource.hpp"
#include "cli/Program.hpp"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    drainage::cli::FileSource standardInput(STDIN_FILENO, "standard input");
    drainage::cli::FileSink standardOutput(STDOUT_FILENO, "standard output");
    return drainage::cli::RunProgram(argc, argv, standardInput, standardOutput, std::cerr);
}
