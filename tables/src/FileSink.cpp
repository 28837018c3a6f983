/*
 * Hands each write to job::WriteAll, with the descriptor and name kept from construction.
 */
#include "tables/FileSink.hpp"

#include "job/OutputFile.hpp"

namespace drainage::cli {

FileSink::FileSink(int descriptor, std::string name)
    : descriptor_(descriptor), name_(std::move(name)) {}

void FileSink::Write(std::string_view bytes) {
    job::WriteAll(descriptor_, bytes, name_);
}

} // namespace drainage::cli
