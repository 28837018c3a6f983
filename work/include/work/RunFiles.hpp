#pragma once

#include <optional>
#include <string>
#include <vector>

namespace drainage::cli {

// A file a run names: the option that names it, its path ("-" for standard
// input or output) and whether the run reads or writes it.
struct RunFile {
    enum class Role { Input, Output, Picture };
    std::string option;
    std::string path;
    Role role = Role::Output;
};

// Whether two paths name one file: the same device and inode, links followed;
// for a path not there yet, the same name in the same folder (its links
// followed). "-" as an input is standard input, as an output standard output.
// A device, a pipe or a terminal is written through and never replaced, so
// two paths naming one are not taken for one file (nothing of it is lost).
bool SameFile(const RunFile& first, const RunFile& second);

// Checks every file of a run before anything is read or written, so that a run
// that cannot write all its outputs writes none:
// - two of them that name one file (an input and an output, or two outputs)
//   are a usage error (UsageError);
// - a picture whose kind its name does not tell (c.jpg) is a usage error;
// - each output that would be replaced has its temporary file opened beside
//   it and removed again, and each device or pipe is checked to be writable,
//   raising InputOutputError with the system's reason.
void CheckRunFiles(const std::vector<RunFile>& files);

// What the name of a picture's file leaves unknown, or nothing when its end
// (.pdf, .svg, .png, in any letter case) tells its kind.
std::optional<std::string> PictureKindError(const std::string& option, const std::string& path);

} // namespace drainage::cli
