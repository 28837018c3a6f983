#pragma once

#include "cli/ByteSink.hpp"

#include <string>

namespace drainage::cli {

// A file the program writes, by the one rule every output follows, so that
// nothing already there is lost to a run that stopped or failed:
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
class OutputFile : public ByteSink {
public:
    // Opens the output; raises InputOutputError naming the path and giving the
    // system's reason (a folder says it is one) when it cannot.
    explicit OutputFile(std::string path);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::string_view bytes) override;
    // Puts the file in place (or closes the device); raises InputOutputError
    // when it cannot, leaving what stood at the path as it was.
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

} // namespace drainage::cli
