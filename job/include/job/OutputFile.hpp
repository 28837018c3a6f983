#pragma once

#include <string>
#include <string_view>

// The one rule every file the program writes follows, so that nothing already
// there is lost to a run that stopped or failed: the command line's outputs
// and the design window's saves go through here.
namespace drainage::job {

// A file the program writes:
// - a regular file (or a name not yet taken) is written into a temporary file
//   beside it and renamed into place by Commit, whole or not at all; it keeps
//   the old file's mode, and its owner and group where the program may set them;
// - a symbolic link is followed: its target is replaced, the link kept;
// - a path that is there and is no regular file (a device, a named pipe, a
//   terminal) is written straight through, never replaced;
// - "-" is standard output.
// A temporary file is removed when the object goes without Commit, and when
// SIGINT, SIGTERM or SIGHUP ends the program meanwhile (which then ends with
// the signal's own status). Every write, sync and close is checked.
class OutputFile {
public:
    // Opens the output; raises FileError naming the path and giving the
    // system's reason (a folder says it is one) when it cannot.
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes all of `bytes`; raises FileError when they cannot be written,
    // the temporary file then gone.
    void Write(std::string_view bytes);
    // Puts the file in place (or closes the device); raises FileError when it
    // cannot, leaving what stood at the path as it was.
    void Commit();

    // The descriptor written to, for a writer that takes one.
    int Descriptor() const { return descriptor_; }
    // The path as the user gave it.
    const std::string& Path() const { return path_; }
    // Whether the output replaces a file on Commit (rather than writing
    // straight through to a device, a pipe or standard output).
    bool Replaces() const { return !temporaryPath_.empty(); }

private:
    [[noreturn]] void Fail(const std::string& what) const;
    void Discard();

    std::string path_;
    std::string targetPath_;    // the path with its links followed
    std::string temporaryPath_; // empty when written straight through
    int descriptor_ = -1;
    bool owned_ = false; // closed by this object (not standard output)
    int slot_ = -1;      // where the temporary path is kept for the signals
};

// The name of the temporary file made beside `name` (a file name, no folder):
// hidden, short whatever the name's length, and marked as belonging to it.
std::string TemporaryName(const std::string& name);

// Writes all of `bytes` to an open descriptor (standard output, say), naming
// the file `name` in the FileError raised when they cannot be written.
void WriteAll(int descriptor, std::string_view bytes, const std::string& name);

} // namespace drainage::job
