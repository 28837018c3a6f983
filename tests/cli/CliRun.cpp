#include "CliRun.hpp"

#include "cli/Program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdlib.h>
#include <sys/wait.h>
#include <system_error>

CliResult RunCli(const std::vector<std::string>& arguments, const std::string& standardInput) {
    std::vector<const char*> argv = {"drainage-laterals-cli"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    StringSource in(standardInput);
    StringSink out;
    std::ostringstream err;
    CliResult result;
    result.status =
        drainage::cli::RunProgram(static_cast<int>(argv.size()), argv.data(), in, out, err);
    result.out = out.text;
    result.err = err.str();
    return result;
}

namespace {

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// One folder for each test process, made on first use and removed with
// everything in it when the process ends, so that no run leaves files behind.
// ctest runs the tests of this program side by side, each in its own process.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "cli-tests-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        }
        path_ = pattern + "/";
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace

std::string TempPath(const std::string& name) {
    static TempFolder folder;
    static int made = 0;
    return folder.Path() + std::to_string(++made) + "-" + name;
}

std::string WriteTempFile(const std::string& name, const std::string& contents) {
    const std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

namespace {

CliResult RunProcess(const std::vector<std::string>& arguments, const std::string& standardInput,
                     const std::string& out) {
    const std::string in = WriteTempFile("binary-stdin", standardInput);
    const std::string err = TempPath("binary-stderr");
    std::string command = ShellQuoted(DRAINAGE_CLI_PROGRAM);
    for (const std::string& argument : arguments) {
        command += " " + ShellQuoted(argument);
    }
    command += " < " + ShellQuoted(in) + " > " + ShellQuoted(out) + " 2> " + ShellQuoted(err);
    const int wait = std::system(command.c_str());
    CliResult result;
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    result.err = ReadWholeFile(err);
    return result;
}

} // namespace

CliResult RunBinary(const std::vector<std::string>& arguments, const std::string& standardInput) {
    const std::string out = TempPath("binary-stdout");
    CliResult result = RunProcess(arguments, standardInput, out);
    result.out = ReadWholeFile(out);
    return result;
}

CliResult RunBinaryInto(const std::string& outputPath, const std::vector<std::string>& arguments,
                        const std::string& standardInput) {
    return RunProcess(arguments, standardInput, outputPath);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string WithoutLeadingBlanks(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

std::string ValueAfter(const std::string& report, const std::string& label) {
    for (const std::string& line : Lines(report)) {
        if (line.rfind(label + " ", 0) == 0) {
            return WithoutLeadingBlanks(line.substr(label.size()));
        }
    }
    return "(no line \"" + label + "\")";
}

std::vector<std::string> WithStartValues(std::vector<std::string> arguments, const std::string& csv,
                                         bool metric) {
    // The header: after a byte order mark, blank lines and a "sep=" line.
    std::istringstream lines(csv.rfind("\xEF\xBB\xBF", 0) == 0 ? csv.substr(3) : csv);
    std::string header;
    while (std::getline(lines, header) && (header.find_first_not_of(" \t\r") == std::string::npos ||
                                           header.rfind("sep=", 0) == 0)) {
    }
    const char separator = header.find(';') != std::string::npos    ? ';'
                           : header.find('\t') != std::string::npos ? '\t'
                                                                    : ',';
    std::vector<std::string> names;
    std::istringstream cells(header);
    for (std::string cell; std::getline(cells, cell, separator);) {
        std::string name;
        for (char c : cell.substr(0, cell.find_first_of("([\r"))) {
            if (c != '"' && c != ' ' && c != '\t') {
                name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        names.push_back(name);
    }
    const std::pair<const char*, const char*> starts[] = {
        {"dc", metric ? "9.525" : "0.375"},       {"spacing", metric ? "30.48" : "100"},
        {"diameter", metric ? "76.2" : "3"},      {"slope", "0.05"},
        {"area", metric ? "0.40468564224" : "1"},
    };
    for (const auto& [column, start] : starts) {
        if (std::find(names.begin(), names.end(), column) == names.end()) {
            arguments.push_back(std::string("--") + column);
            arguments.push_back(start);
        }
    }
    return arguments;
}
