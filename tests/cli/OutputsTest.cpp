#include "CliRun.hpp"

#include "tables/InputOutputError.hpp"
#include "tables/OutputFile.hpp"
#include "work/RunFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using drainage::cli::OutputFile;

// Two laterals and the main they drain into: a batch, and a network whose bill
// is worth writing.
const std::string Batch = "diameter,slope,dc,spacing,area\n4,0.1,0.375,66,20\n6,0.2,0.5,50,10\n";
const std::string Network = "id,to,length,spacing,area,slope,diameter\n"
                            "L1,M,660,66,,0.2,\n"
                            "M,,300,,3,0.15,6\n";

// What stands in a folder of its own before the program runs, the program's
// arguments (in the shell's words, "$CLI" the program), the status it must end
// with, and a check (shell, true when every file is as it must be) run after.
// Each folder starts with in.csv (the batch), net.csv (the network), their
// copies in.orig and net.orig, and want.csv, the batch's answer as the program
// prints it on standard output.
struct OutputCase {
    const char* what;
    const char* before;
    const char* arguments;
    int status;
    const char* after;
};

// No temporary file left: the folder holds nothing hidden.
#define NO_TEMPORARY " && test -z \"$(ls -A | grep '^[.]')\""

const OutputCase Cases[] = {
    {"a link is followed: its target replaced, the link kept",
     "echo old > target.csv && ln -s target.csv out.csv", "--csv in.csv --output out.csv", 0,
     "test -L out.csv && test \"$(readlink out.csv)\" = target.csv && cmp target.csv "
     "want.csv" NO_TEMPORARY},
    {"a dangling link is written through to where it points", "ln -s made.csv out.csv",
     "--csv in.csv --output out.csv", 0, "test -L out.csv && cmp made.csv want.csv"},
    {"a file of mode 600 keeps its mode", "echo old > out.csv && chmod 600 out.csv",
     "--csv in.csv --output out.csv", 0,
     "cmp out.csv want.csv && test \"$(stat -c %a out.csv)\" = 600" NO_TEMPORARY},
    {"a group-writable file keeps its mode past the umask",
     "umask 022 && echo old > out.csv && chmod 664 out.csv", "--csv in.csv --output out.csv", 0,
     "cmp out.csv want.csv && test \"$(stat -c %a out.csv)\" = 664"},
    {"a new file takes the mode the umask leaves", "umask 027", "--csv in.csv --output new.csv", 0,
     "test \"$(stat -c %a new.csv)\" = 640"},
    {"a device is written through, not replaced", "", "--csv in.csv --output /dev/null", 0,
     "test -c /dev/null && test ! -s stdout"},
    {"a device opened with standard input closed, so that it takes descriptor 0", "",
     "--table --output /dev/null <&-", 0, "test -c /dev/null && test ! -s stderr"},
    {"a named pipe is written through to its reader",
     "mkfifo pipe.csv && { cat pipe.csv > got.csv & }", "--csv in.csv --output pipe.csv", 0,
     "wait && test -p pipe.csv && cmp got.csv want.csv"},
    {"- is standard output", "", "--csv in.csv --output -", 0,
     "cmp stdout want.csv && test ! -e -"},
    {"an input named as the output", "", "--csv in.csv --output in.csv", 2,
     "cmp in.csv in.orig && grep -q 'names the same file as --csv' stderr" NO_TEMPORARY},
    {"an input reached through a link", "ln -s in.csv link.csv", "--csv in.csv --output link.csv",
     2, "cmp in.csv in.orig && test -L link.csv"},
    {"an input named through another folder", "mkdir sub", "--csv sub/../in.csv --output ./in.csv",
     2, "cmp in.csv in.orig"},
    {"a network named as its bill", "", "--network net.csv --bill net.csv", 2,
     "cmp net.csv net.orig && test ! -s stdout"},
    {"two outputs on one new file", "", "--network net.csv --output o.csv --bill ./o.csv", 2,
     "test ! -e o.csv && test ! -s stdout" NO_TEMPORARY},
    {"a report over the output", "", "--report x.svg --output x.svg", 2,
     "test ! -e x.svg && test ! -s stdout"},
    {"one device twice destroys nothing", "",
     "--network net.csv --output /dev/null --bill /dev/null", 0,
     "test -c /dev/null && test ! -s stdout"},
    {"standard input named as the output", "exec < in.csv", "--csv - --output in.csv", 2,
     "cmp in.csv in.orig"},
    {"a full device", "", "--csv in.csv --output /dev/full", 1,
     "grep -q 'cannot write /dev/full: No space left on device' stderr"},
    {"a full disk keeps the old file",
     "echo old > out.csv && for i in $(seq 400); do echo 4,0.1,0.375,66,20; done >> in.csv",
     "--csv in.csv --output out.csv", 1,
     "test \"$(cat out.csv)\" = old && grep -q 'cannot write out.csv: File too large' "
     "stderr" NO_TEMPORARY},
    {"a picture onto a full disk keeps the old one", "echo old > rep.svg", "--report rep.svg", 1,
     "test \"$(cat rep.svg)\" = old && grep -q 'cannot write rep.svg' stderr" NO_TEMPORARY},
    {"a picture onto a full device", "ln -s /dev/full full.pdf", "--report full.pdf", 1,
     "test -L full.pdf && grep -q 'No space left on device' stderr"},
    {"a folder says it is one", "mkdir adir", "--csv in.csv --output adir", 1,
     "grep -q 'cannot write adir: it is a folder' stderr && test ! -s stdout"},
    {"a name as long as the system takes", "name=$(printf 'n%.0s' $(seq 250)).csv",
     "--csv in.csv --output \"$name\"", 0, "cmp \"$name\" want.csv" NO_TEMPORARY},
    {"a bill with no folder prints nothing", "", "--network net.csv --bill nodir/bill.csv", 1,
     "test ! -s stdout && grep -q 'nodir/bill.csv: No such file or directory' stderr"},
    {"a chart of no known kind prints nothing", "", "--table --chart c.jpg", 2,
     "test ! -s stdout && grep -q 'end it with .pdf, .svg or .png' stderr && test ! -e c.jpg"},
    {"a report with no folder prints nothing", "", "--report nodir/r.pdf", 1,
     "test ! -s stdout && grep -q 'nodir/r.pdf: No such file or directory' stderr"},
    {"a chart with no folder prints nothing", "", "--table --chart nodir/c.png", 1,
     "test ! -s stdout && grep -q 'nodir/c.png: No such file or directory' stderr"},
    {"a pipe's answer is written to its file", "",
     "size --dc 0.375 --area 20 --slope 0.1 --output size.txt", 0,
     "grep -q 'Design flow.* 0.3151042$' size.txt && test ! -s stdout" NO_TEMPORARY},
    {"a pipe that cannot be worked out keeps the old file", "echo old > check.txt",
     "check --dc 0.375 --spacing 100 --diameter 0 --slope 0.1 --length 1300 --output check.txt", 3,
     "test \"$(cat check.txt)\" = old && grep -q 'Invalid input data' stderr" NO_TEMPORARY},
};

struct Ran {
    int status = -1;
    bool after = false;
    std::string log;
};

// The shell is left with SIGXFSZ ignored and a file size limit for the full
// disk cases, so that a write past it fails as on a full disk.
Ran RunCase(const OutputCase& c, const std::string& folder) {
    fs::create_directories(folder);
    std::ofstream(folder + "/in.csv") << Batch;
    std::ofstream(folder + "/in.orig") << Batch;
    std::ofstream(folder + "/net.csv") << Network;
    std::ofstream(folder + "/net.orig") << Network;
    const std::string name = c.what;
    const bool full = name.find("full disk") != std::string::npos;
    const std::string script = std::string("cd '") + folder +
                               "' && CLI='" DRAINAGE_CLI_PROGRAM
                               "' && \"$CLI\" --csv in.csv > want.csv && " +
                               c.before + (std::string(c.before).empty() ? "" : " && ") + "{ " +
                               (full ? "trap '' XFSZ; ulimit -f 1; " : "") + "\"$CLI\" " +
                               c.arguments + " > stdout 2> stderr; echo $? > status; } ; " + "{ " +
                               c.after + "\n} && touch after-ok; ls -la; cat stderr\n";
    const std::string log = folder + ".log";
    std::ofstream(folder + ".sh") << script;
    std::system(("sh '" + folder + ".sh' > '" + log + "' 2>&1").c_str());
    Ran ran;
    std::ifstream(folder + "/status") >> ran.status;
    ran.after = fs::exists(folder + "/after-ok");
    ran.log = ReadWholeFile(log);
    return ran;
}

TEST(Outputs, EachFileBecomesWhatTheRuleSays) {
    int n = 0;
    for (const OutputCase& c : Cases) {
        const std::string arguments = c.arguments;
        const bool picture = arguments.find("--report") != std::string::npos ||
                             arguments.find("--chart") != std::string::npos;
        if (picture && !DRAINAGE_REPORT_BUILT) {
            continue; // a build without the report library makes no pictures at all
        }
        const Ran ran = RunCase(c, TempPath("outputs-" + std::to_string(++n)));
        EXPECT_EQ(ran.status, c.status) << c.what << '\n' << ran.log;
        EXPECT_TRUE(ran.after) << c.what << '\n' << ran.log;
    }
}

// The owner and group of a replaced file stay, where the program may set them.
TEST(Outputs, AReplacedFileKeepsItsOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the superuser may give a file to another user";
    }
    const OutputCase c{"owner", "echo old > out.csv && chown 1234:2345 out.csv",
                       "--csv in.csv --output out.csv", 0,
                       "cmp out.csv want.csv && test \"$(stat -c %u:%g out.csv)\" = 1234:2345"};
    const Ran ran = RunCase(c, TempPath("outputs-owner"));
    EXPECT_EQ(ran.status, 0) << ran.log;
    EXPECT_TRUE(ran.after) << ran.log;
}

// A disk that is really full: a tmpfs of 64 KiB, filled, in a mount namespace
// of the test's own (where the test may make one). The batch's answer and a
// report each fail with the system's reason, and the old files stay whole.
TEST(Outputs, AFullDiskKeepsTheOldFiles) {
    const std::string folder = TempPath("tmpfs");
    fs::create_directories(folder + "/disk");
    std::string rows = Batch;
    for (int i = 0; i < 400; ++i) {
        rows += "4,0.1,0.375,66,20\n";
    }
    std::ofstream(folder + "/in.csv") << rows;
    const std::string script =
        "cd '" + folder +
        "' && mount -t tmpfs -o size=64k tmpfs disk || exit 99\n"
        "echo old > disk/out.csv && echo old > disk/rep.svg\n"
        "dd if=/dev/zero of=disk/filler bs=1k count=100 2>/dev/null\n"
        "'" DRAINAGE_CLI_PROGRAM "' --csv in.csv --output disk/out.csv 2> batch.err\n"
        "echo $? > batch.status\n"
        "'" DRAINAGE_CLI_PROGRAM "' --report disk/rep.svg > /dev/null 2> report.err\n"
        "echo $? > report.status\n"
        "cat disk/out.csv > out.after; cat disk/rep.svg > rep.after; ls -A disk > listing\n";
    std::ofstream(folder + ".sh") << script;
    const int wait = std::system(("unshare -m sh '" + folder + ".sh' > /dev/null 2>&1").c_str());
    if (!WIFEXITED(wait) || WEXITSTATUS(wait) == 99 || !fs::exists(folder + "/listing")) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    EXPECT_EQ(ReadWholeFile(folder + "/batch.status"), "1\n");
    EXPECT_EQ(ReadWholeFile(folder + "/batch.err"),
              "drainage-laterals-cli: cannot write disk/out.csv: No space left on device\n");
    // Where the build has no report library, the report is refused for that
    // and the old picture stays just the same.
    EXPECT_EQ(ReadWholeFile(folder + "/report.status"), "1\n");
    if (DRAINAGE_REPORT_BUILT) {
        EXPECT_NE(ReadWholeFile(folder + "/report.err").find("No space left on device"),
                  std::string::npos)
            << ReadWholeFile(folder + "/report.err");
    }
    EXPECT_EQ(ReadWholeFile(folder + "/out.after"), "old\n");
    EXPECT_EQ(ReadWholeFile(folder + "/rep.after"), "old\n");
    EXPECT_EQ(ReadWholeFile(folder + "/listing"), "filler\nout.csv\nrep.svg\n");
}

// A temporary file beside the output, and nothing else that is hidden.
std::vector<std::string> Hidden(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().front() == '.') {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// Halfway through a batch read from a pipe, each ending signal: the temporary
// file goes, the old output stays, and the program ends by the signal itself.
// A hangup the caller ignores (as nohup does) stays ignored: the run goes on
// and, its input ended, puts its output in place.
TEST(Outputs, ASignalHalfwayRemovesTheTemporaryFile) {
    struct Case {
        int signal;
        bool ignored;
    };
    for (const auto [signal, ignored] :
         {Case{SIGINT, false}, Case{SIGTERM, false}, Case{SIGHUP, false}, Case{SIGHUP, true}}) {
        const std::string folder =
            TempPath("signal-" + std::to_string(signal) + (ignored ? "-ignored" : ""));
        fs::create_directories(folder);
        std::ofstream(folder + "/out.csv") << "old\n";
        int feed[2];
        ASSERT_EQ(::pipe(feed), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(feed[0], STDIN_FILENO);
            ::close(feed[0]);
            ::close(feed[1]);
            if (ignored) {
                ::signal(signal, SIG_IGN); // kept across exec
            }
            if (::chdir(folder.c_str()) != 0) {
                ::_exit(120);
            }
            ::execl(DRAINAGE_CLI_PROGRAM, DRAINAGE_CLI_PROGRAM, "--csv", "-", "--output", "out.csv",
                    static_cast<char*>(nullptr));
            ::_exit(121);
        }
        ::close(feed[0]);
        const std::string rows = Batch + Batch.substr(Batch.find('\n') + 1);
        ASSERT_EQ(::write(feed[1], rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
        // The run waits on its input with its temporary file open.
        for (int wait = 0; wait < 500 && Hidden(folder).empty(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(Hidden(folder).size(), 1u) << "no temporary file while writing";
        ::kill(child, signal);
        if (ignored) {
            // Left time to end, as it would have without the signal ignored.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        ::close(feed[1]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(Hidden(folder).empty()) << "signal " << signal;
        if (ignored) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
            const std::string out = ReadWholeFile(folder + "/out.csv");
            EXPECT_NE(out, "old\n");
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5)
                << out; // a header, the 4 rows fed
            continue;
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << "signal " << signal << ", status " << status;
        EXPECT_EQ(ReadWholeFile(folder + "/out.csv"), "old\n");
    }
}

// The temporary name stays short whatever the file's, and cuts no character.
TEST(Outputs, TemporaryNamesAreShort) {
    const std::string longName(250, 'n');
    EXPECT_LE(drainage::cli::TemporaryName(longName).size(), 40u);
    const std::string umlauts = "Gefälle-prüfen-Nordstück-Süd.csv";
    const std::string name = drainage::cli::TemporaryName(umlauts);
    EXPECT_EQ(name.substr(0, 1), ".");
    EXPECT_EQ(name.substr(name.size() - 7), ".XXXXXX");
    const std::string kept = name.substr(1, name.size() - 8);
    EXPECT_EQ(umlauts.compare(0, kept.size(), kept), 0);
    EXPECT_NE(static_cast<unsigned char>(umlauts[kept.size()]) & 0xC0, 0x80);
}

// Without Commit nothing replaces the old file, and nothing is left beside it.
TEST(Outputs, AnOutputNotCommittedLeavesTheOldFile) {
    const std::string folder = TempPath("uncommitted");
    fs::create_directories(folder);
    const std::string path = folder + "/out.csv";
    std::ofstream(path) << "old\n";
    {
        OutputFile file(path);
        file.Write("new\n");
        EXPECT_EQ(Hidden(folder).size(), 1u);
    }
    EXPECT_EQ(ReadWholeFile(path), "old\n");
    EXPECT_TRUE(Hidden(folder).empty());
    {
        OutputFile file(path);
        file.Write("new\n");
        file.Commit();
    }
    EXPECT_EQ(ReadWholeFile(path), "new\n");
}

// Paths that name one file, whether it is there yet or not; standard input
// and output are the files they are open on.
TEST(Outputs, SameFileFollowsLinksAndFolders) {
    using drainage::cli::RunFile;
    using drainage::cli::SameFile;
    const std::string folder = TempPath("same");
    fs::create_directories(folder + "/sub");
    std::ofstream(folder + "/a.csv") << "a";
    fs::create_symlink(folder + "/a.csv", folder + "/link.csv");
    fs::create_symlink(folder + "/sub", folder + "/sublink");
    const auto in = [](std::string path) { return RunFile{"--csv", path, RunFile::Role::Input}; };
    const auto out = [](std::string path) {
        return RunFile{"--output", path, RunFile::Role::Output};
    };
    EXPECT_TRUE(SameFile(in(folder + "/a.csv"), out(folder + "/link.csv")));
    EXPECT_TRUE(SameFile(in(folder + "/a.csv"), out(folder + "/sub/../a.csv")));
    EXPECT_FALSE(SameFile(in(folder + "/a.csv"), out(folder + "/b.csv")));
    EXPECT_TRUE(SameFile(out(folder + "/sub/new.csv"), out(folder + "/sublink/new.csv")));
    EXPECT_FALSE(SameFile(out(folder + "/sub/new.csv"), out(folder + "/new.csv")));
}

} // namespace
