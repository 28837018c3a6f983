#pragma once

#include <optional>
#include <string>

namespace drainage::report {

// Why the file at `path` is no whole module for this machine, or nothing when
// it may be loaded: its ELF header is for this machine's kind of program, and
// its program headers, every segment they describe and its section headers lie
// inside the file. A module cut short (a copy interrupted halfway) would
// otherwise be mapped past its end, and the first touch of the missing part
// would end the program with SIGBUS; a foreign one would fail in the loader.
// Plain C++, no Qt: the one loader (ReportLoader) asks it before loading the
// module, for the window and the command line alike.
std::optional<std::string> ModuleDamage(const std::string& path);

} // namespace drainage::report
