#pragma once

#include "cli/ByteSink.hpp"
#include "job/ReplacingFile.hpp"

#include <string>

namespace drainage::cli {

// The job layer's ReplacingFile as a sink: the file appears whole at Commit or
// not at all, and whatever stood at the path before stays when a run stops.
class ReplacingFileSink : public ByteSink {
public:
    // Raises InputOutputError, naming the path, when the file cannot be made.
    explicit ReplacingFileSink(std::string path) : file_(std::move(path)) {}

    void Write(std::string_view bytes) override { file_.Write(bytes); }
    // Puts the file in place; raises InputOutputError when it cannot.
    void Commit() { file_.Commit(); }

private:
    job::ReplacingFile file_;
};

} // namespace drainage::cli
