// The README shows the command line's answers as they come out: each of its
// examples, run with its own arguments and the files it shows with `cat`, must
// print exactly the lines below it (indented by four blanks there), every blank
// of the layout included (an example that writes nothing to standard output
// shows its messages). An example in US units gives the same again with
// --units us.
#include "CliRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Example {
    std::vector<std::string> words; // after the "$ "
    std::string shown;
};

// The indented blocks' commands, each with the lines shown below it.
std::vector<Example> ReadmeExamples() {
    std::ifstream readme(DRAINAGE_README);
    EXPECT_TRUE(readme) << DRAINAGE_README;
    const std::string prompt = "    $ ";
    std::vector<Example> examples;
    bool inExample = false;
    std::string blankLines;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind(prompt, 0) == 0) {
            examples.push_back({Words(line.substr(prompt.size())), {}});
            inExample = true;
            blankLines.clear();
        } else if (inExample && line.rfind("    ", 0) == 0) {
            examples.back().shown += blankLines + line.substr(4) + "\n";
            blankLines.clear();
        } else if (inExample && line.empty()) {
            // Within the example only when more of it follows.
            blankLines += "\n";
        } else {
            inExample = false;
            blankLines.clear();
        }
    }
    return examples;
}

// What an example shows: its standard output, or where it writes none (a
// file refused), its messages.
std::string Shown(const CliResult& result) {
    return result.out.empty() ? result.err : result.out;
}

TEST(Readme, EveryExampleComesOutAsShown) {
    const std::string program = "drainage-laterals-cli";
    std::map<std::string, std::string> files; // by the name the README gives
    std::size_t run = 0;
    for (const Example& example : ReadmeExamples()) {
        if (example.words.size() == 2 && example.words[0] == "cat") {
            files[example.words[1]] = WriteTempFile(example.words[1], example.shown);
            continue;
        }
        if (example.words.empty() || example.words[0] != program) {
            continue;
        }
        std::vector<std::string> arguments(example.words.begin() + 1, example.words.end());
        bool fileShown = true;
        for (std::string& argument : arguments) {
            if (const auto file = files.find(argument); file != files.end()) {
                argument = file->second;
            } else if (argument.size() > 4 && argument.substr(argument.size() - 4) == ".csv") {
                fileShown = false;
            }
        }
        // A file the README describes without showing it cannot be run.
        if (!fileShown) {
            continue;
        }
        EXPECT_EQ(Shown(RunCli(arguments)), example.shown) << "the README's example " << run;
        if (std::find(arguments.begin(), arguments.end(), "--units") == arguments.end()) {
            arguments.insert(arguments.end(), {"--units", "us"});
            EXPECT_EQ(Shown(RunCli(arguments)), example.shown)
                << "the README's example " << run << " with --units us";
        }
        ++run;
    }
    // One lateral, with details, batches, tables, each in both units.
    EXPECT_GE(run, 12u) << "the README's examples of the command line";
}

} // namespace
