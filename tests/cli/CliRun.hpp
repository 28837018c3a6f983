#pragma once

#include "ByteStrings.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// The program run in this process, with `standardInput` as its standard input.
CliResult RunCli(const std::vector<std::string>& arguments, const std::string& standardInput = {});

// The built program run as a process of its own, its standard input read from
// a file holding `standardInput`.
CliResult RunBinary(const std::vector<std::string>& arguments,
                    const std::string& standardInput = {});

// The same with its standard output going to `outputPath`; `out` stays empty.
CliResult RunBinaryInto(const std::string& outputPath, const std::vector<std::string>& arguments,
                        const std::string& standardInput = {});

// A path of its own in the test's temporary folder, ending in `name`; whatever is
// made there is removed when the test program ends.
std::string TempPath(const std::string& name);

// The whole of a file.
std::string ReadWholeFile(const std::string& path);

// A file at a path of its own holding `contents`; gives its path.
std::string WriteTempFile(const std::string& name, const std::string& contents);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// The words of a line, as blanks separate them.
std::vector<std::string> Words(const std::string& line);

// The text less the blanks it starts with.
std::string WithoutLeadingBlanks(std::string text);

// What stands after a label at the start of a line of a one-lateral report,
// without the blanks before it; a text saying so when no line has the label.
std::string ValueAfter(const std::string& report, const std::string& label);

// For a sheet whose case is not about what a batch lacks: `arguments` with an
// option for each of the lateral's numbers (dc, spacing, diameter, slope,
// area) that the sheet's header does not name, at the window's start value in
// the units, as a batch once took them without a word.
std::vector<std::string> WithStartValues(std::vector<std::string> arguments, const std::string& csv,
                                         bool metric = false);
