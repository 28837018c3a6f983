#pragma once

#include "cli/ByteSink.hpp"
#include "cli/FileSink.hpp"

#include <optional>

#include <string>

namespace drainage::cli {

// Writes a file by its path so that it appears whole or not at all: into a
// temporary file beside it, renamed into place by Commit. Gone without Commit
// (a run that stopped), it removes the temporary file and leaves whatever stood
// at the path before.
class ReplacingFileSink : public ByteSink {
public:
    // Raises InputOutputError, naming the path, when the file cannot be made.
    explicit ReplacingFileSink(std::string path);
    ~ReplacingFileSink() override;
    ReplacingFileSink(const ReplacingFileSink&) = delete;
    ReplacingFileSink& operator=(const ReplacingFileSink&) = delete;

    void Write(std::string_view bytes) override;
    // Puts the file in place; raises InputOutputError when it cannot.
    void Commit();

private:
    std::string path_;
    std::string temporaryPath_;
    int descriptor_ = -1;
    std::optional<FileSink> writer_;
};

} // namespace drainage::cli
