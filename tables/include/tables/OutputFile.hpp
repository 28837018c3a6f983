#pragma once

#include "job/OutputFile.hpp"
#include "tables/ByteSink.hpp"

#include <string>

namespace drainage::cli {

// The job layer's OutputFile, the one rule every output of the program
// follows, as a sink the command's writers take. Its errors are
// InputOutputError (the job layer's FileError).
class OutputFile : public ByteSink, public job::OutputFile {
public:
    explicit OutputFile(std::string path) : job::OutputFile(std::move(path)) {}

    void Write(std::string_view bytes) override { job::OutputFile::Write(bytes); }
};

using job::TemporaryName;

} // namespace drainage::cli
