// The documents show the command line's answers as they come out: every run
// example of README.md and of each page under docs/ is run as shown and must
// print exactly the lines below it, every blank of the layout included.
//
// A run example is a fenced block opened by ```console. Each of its lines that
// starts "$ " is a command; the lines after it, up to the next "$ " or the
// block's end, are what it shows: its standard output, or where it writes
// none, its messages. A command is `drainage-laterals-cli COMMAND ...` in the
// form of subcommands, or `cat NAME`; it may end with `< NAME` and `> NAME`. A
// word that is a file's name (`field.csv`, `chart.png`) names a file of the
// page's own: `cat NAME` before any command has named it makes the file of
// the lines shown, after one has, shows what the commands left there. Blocks
// of any other kind are not run, so a page shows a command it cannot run
// (a shell pipe, a file it does not show) in a ```sh block. An example in US
// units, of a command that reads --units, gives the same again with --units us.
// A build without the report library runs each example without its pictures.
#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kProgram = "drainage-laterals-cli";
const std::set<std::string> kFirstFlags = {"--help", "--version"};

struct Example {
    std::string where; // page and line, for the failure's message
    std::vector<std::string> words;
    std::string shown;
};

struct Page {
    std::string name;
    std::vector<Example> examples;
    std::vector<std::string> faults; // blocks that are not run examples as they stand
};

// The backticks a fence line starts with (0 for another line, such as one
// that starts with code in backticks: a fence's info has none).
std::size_t FenceLength(const std::string& line) {
    const std::size_t length = line.find_first_not_of('`');
    const std::size_t ticks = length == std::string::npos ? line.size() : length;
    if (ticks < 3 || line.find('`', ticks) != std::string::npos) {
        return 0;
    }
    return ticks;
}

Page ReadPage(const std::filesystem::path& path, const std::string& name) {
    Page page{name, {}, {}};
    std::ifstream in(path);
    if (!in) {
        page.faults.push_back(name + ": cannot be read");
        return page;
    }
    std::size_t fence = 0; // the open block's backticks, 0 outside a block
    bool inRun = false;
    int lineNumber = 0;
    int blockStart = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::string where = name + ":" + std::to_string(lineNumber);
        const std::size_t ticks = FenceLength(line);
        if (fence == 0) {
            if (ticks != 0) {
                fence = ticks;
                inRun = line == "```console";
                blockStart = lineNumber;
                if (inRun) {
                    page.examples.push_back({where, {}, {}});
                }
            }
            continue;
        }
        // A block closes at a fence of its backticks or more with nothing after.
        if (ticks >= fence && line.find_first_not_of("` ") == std::string::npos) {
            fence = 0;
            continue;
        }
        if (!inRun) {
            continue;
        }
        if (line.rfind("$ ", 0) == 0) {
            if (!page.examples.back().words.empty()) {
                page.examples.push_back({where, {}, {}});
            }
            page.examples.back().words = Words(line.substr(2));
            page.examples.back().where = where;
        } else if (page.examples.back().words.empty()) {
            page.faults.push_back(where + ": a console block must start with a \"$ \" command");
            inRun = false;
        } else {
            page.examples.back().shown += line + "\n";
        }
    }
    if (fence != 0) {
        page.faults.push_back(name + ":" + std::to_string(blockStart) +
                              ": the block is never closed");
    }
    std::erase_if(page.examples, [](const Example& example) { return example.words.empty(); });
    return page;
}

// README.md and every page under docs/, in the order of their names.
std::vector<Page> Pages() {
    const std::filesystem::path root = DRAINAGE_SOURCE_DIR;
    std::vector<std::string> names = {"README.md"};
    std::vector<std::string> docs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "docs")) {
        if (entry.is_regular_file() && entry.path().extension() == ".md") {
            docs.push_back(entry.path().lexically_relative(root).generic_string());
        }
    }
    std::sort(docs.begin(), docs.end());
    names.insert(names.end(), docs.begin(), docs.end());
    std::vector<Page> pages;
    for (const std::string& name : names) {
        pages.push_back(ReadPage(root / name, name));
    }
    return pages;
}

// A file's name: letters, digits, '_', '-' and '.', not starting with '-' or
// '.', ending in a dot and an extension that starts with a letter.
bool IsFileName(const std::string& word) {
    auto isNameCharacter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.';
    };
    const std::size_t dot = word.rfind('.');
    return !word.empty() && word.front() != '-' && word.front() != '.' &&
           std::all_of(word.begin(), word.end(), isNameCharacter) && dot != std::string::npos &&
           dot + 1 < word.size() && std::isalpha(static_cast<unsigned char>(word[dot + 1])) != 0;
}

// The files of one page, in a folder of its own that the page's commands run
// in, so that their messages name the files as the page does.
class PageFiles {
public:
    PageFiles() : folder_(TempPath("page")), before_(std::filesystem::current_path()) {
        std::filesystem::create_directory(folder_);
        std::filesystem::current_path(folder_);
    }
    ~PageFiles() { std::filesystem::current_path(before_); }
    PageFiles(const PageFiles&) = delete;
    PageFiles& operator=(const PageFiles&) = delete;

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    void Named(const std::string& name) { named_.insert(name); }
    bool WasNamed(const std::string& name) const { return named_.count(name) != 0; }

private:
    std::filesystem::path folder_;
    std::filesystem::path before_;
    std::set<std::string> named_;
};

void RunCat(const Example& example, PageFiles& files) {
    const std::string& name = example.words[1];
    if (!IsFileName(name)) {
        ADD_FAILURE() << example.where << ": cat of " << name << ", which is not a file's name";
        return;
    }
    if (files.WasNamed(name)) {
        EXPECT_EQ(ReadWholeFile(files.PathOf(name)), example.shown)
            << example.where << ": the file " << name << " as the commands left it";
    } else {
        std::ofstream(files.PathOf(name), std::ios::binary) << example.shown;
    }
}

// What an example shows: its standard output, or where it writes none, its
// messages.
std::string Shown(const CliResult& result) {
    return result.out.empty() ? result.err : result.out;
}

// The command without its pictures and the options that only go with them,
// for a build without the report library, which draws none: the answers it
// prints and the other files it writes are the same.
std::vector<std::string> WithoutPictures(const std::vector<std::string>& arguments) {
    static const std::set<std::string> pictureOptions = {
        "--report",  "--chart", "--chart-kind", "--paper",    "--plan",
        "--project", "--field", "--owner",      "--designer", "--checker"};
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (pictureOptions.count(arguments[i]) != 0) {
            ++i; // and its value
        } else {
            kept.push_back(arguments[i]);
        }
    }
    return kept;
}

// Whether a command reads --units (a job takes its units from its file), as
// its help says.
bool ReadsUnits(const std::string& command) {
    static std::map<std::string, bool> reads;
    const auto [known, made] = reads.try_emplace(command, false);
    if (made) {
        known->second = RunBinary({command, "--help"}).out.find("--units") != std::string::npos;
    }
    return known->second;
}

void RunProgram(const Example& example, PageFiles& files) {
    std::vector<std::string> arguments;
    std::string input;
    std::string output;
    for (std::size_t i = 1; i < example.words.size(); ++i) {
        const std::string& word = example.words[i];
        if (word == "<" || word == ">") {
            if (i + 1 >= example.words.size() || !IsFileName(example.words[i + 1])) {
                ADD_FAILURE() << example.where << ": " << word << " without a file's name";
                return;
            }
            const std::string& name = example.words[++i];
            (word == "<" ? input : output) = name;
            continue;
        }
        if (word.find_first_of("|&;'\"$`*?") != std::string::npos) {
            ADD_FAILURE() << example.where << ": " << word
                          << " asks for a shell; show it in a ```sh block";
            return;
        }
        arguments.push_back(word);
        if (IsFileName(word)) {
            files.Named(word);
        }
    }
    // A flag first is a form of earlier versions, which the pages do not show.
    if (arguments.empty() ||
        (example.words[1].rfind("-", 0) == 0 && kFirstFlags.count(example.words[1]) == 0)) {
        ADD_FAILURE() << example.where << ": not in the form of subcommands";
        return;
    }
    if (!DRAINAGE_REPORT_BUILT) {
        arguments = WithoutPictures(arguments);
    }
    const std::string standardInput = input.empty() ? "" : ReadWholeFile(files.PathOf(input));
    auto run = [&](const std::vector<std::string>& words) {
        if (output.empty()) {
            return Shown(RunBinary(words, standardInput));
        }
        files.Named(output);
        return RunBinaryInto(files.PathOf(output), words, standardInput).err;
    };
    EXPECT_EQ(run(arguments), example.shown) << example.where;
    const bool helpOrVersion =
        example.words[1].rfind("--", 0) == 0 ||
        std::find(arguments.begin(), arguments.end(), "--help") != arguments.end();
    if (!helpOrVersion && ReadsUnits(example.words[1]) &&
        std::find(arguments.begin(), arguments.end(), "--units") == arguments.end()) {
        std::vector<std::string> us = arguments;
        us.insert(us.end(), {"--units", "us"});
        EXPECT_EQ(run(us), example.shown) << example.where << " with --units us";
    }
}

TEST(Documents, EveryRunExampleComesOutAsShown) {
    std::set<std::string> readmeCommands;
    for (const Page& page : Pages()) {
        for (const std::string& fault : page.faults) {
            ADD_FAILURE() << fault;
        }
        PageFiles files;
        for (const Example& example : page.examples) {
            if (example.words.size() == 2 && example.words[0] == "cat") {
                RunCat(example, files);
            } else if (example.words[0] == kProgram) {
                RunProgram(example, files);
                if (page.name == "README.md" && example.words.size() > 1) {
                    readmeCommands.insert(example.words[1]);
                }
            } else {
                ADD_FAILURE() << example.where << ": " << example.words[0]
                              << " is not run; show it in a ```sh block";
            }
        }
    }
    // The front door shows each command once at least.
    for (const char* command :
         {"lateral", "table", "size", "min-slope", "check", "network", "spacing"}) {
        EXPECT_EQ(readmeCommands.count(command), 1u)
            << "README.md has no run example of " << command;
    }
}

} // namespace
