#pragma once

#include "job/FileError.hpp"

#include <string>
#include <string_view>

// Writing a file so that nothing that stood there is lost by a run that stops
// half way: the command line's outputs and the design window's saves go
// through here.
namespace drainage::job {

// Writes a file by its path so that it appears whole or not at all: into a
// temporary file beside it, renamed into place by Commit. Gone without Commit
// (a run that stopped), it removes the temporary file and leaves whatever stood
// at the path before.
class ReplacingFile {
public:
    // Raises FileError, naming the path, when the file cannot be made.
    explicit ReplacingFile(std::string path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Writes all of `bytes`; raises FileError when they cannot be written.
    void Write(std::string_view bytes);
    // Puts the file in place; raises FileError when it cannot.
    void Commit();

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string temporaryPath_;
    int descriptor_ = -1;
};

// Writes all of `bytes` to an open descriptor, naming the file `name` in the
// FileError raised when they cannot be written.
void WriteAll(int descriptor, std::string_view bytes, const std::string& name);

} // namespace drainage::job
