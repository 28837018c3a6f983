// The program's start against its floor: the same window written by hand in
// plain Qt, whose first frame must be the program's to the pixel. On the
// offscreen platform and under an Xvfb of its own, each is first run once to
// grab its first frame, and the two frames are compared: where they differ the
// floor is not an equal one, and nothing is measured. Then each runs under
// valgrind's callgrind to count its instructions up to the first frame (a count
// a busy machine does not change), and then alternately to time the launch to
// the first frame and read the peak resident memory. A preloaded library
// reports the first frame and ends each run there; medians, the ratios of
// program to floor and whether they meet the targets are printed at the end.
//
//   startup_bench [--runs N] [--counts N] [--display :N] [--only offscreen|xvfb]
//                 [--program PATH]
//
// --counts sets the callgrind runs of each (0 skips them); --program measures
// another build of the program against the same floor.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <QImage>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Of the program against its floor: the instructions at most this share, and
// the peak memory no more.
constexpr double InstructionTarget = 0.95;
constexpr double MemoryTarget = 1.0;

struct Platform {
    std::string name;
    std::string qpa;     // QT_QPA_PLATFORM
    std::string display; // DISPLAY, or empty
};

struct Launch {
    double milliseconds = 0;    // launch to first frame, on the wall clock
    double cpuMilliseconds = 0; // user and system time of all its threads
    double peakMiB = 0;
};

std::int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool Overridden(std::string_view entry) {
    for (std::string_view name :
         {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY=", "LD_PRELOAD=",
          "FIRST_FRAME_REPORT_FD=", "FIRST_FRAME_GRAB=", "XDG_RUNTIME_DIR="}) {
        if (entry.substr(0, name.size()) == name) {
            return true;
        }
    }
    return false;
}

// The same environment for both programs: this one's, with the platform, the
// preloaded reporter and a runtime folder of our own set.
std::vector<std::string> ChildEnvironment(const Platform& platform, const std::string& runtime,
                                          const std::string& grab) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!Overridden(*entry)) {
            entries.emplace_back(*entry);
        }
    }
    entries.push_back("QT_QPA_PLATFORM=" + platform.qpa);
    if (!platform.display.empty()) {
        entries.push_back("DISPLAY=" + platform.display);
    }
    entries.push_back(std::string("LD_PRELOAD=") + FIRST_FRAME_SHIM);
    entries.push_back("FIRST_FRAME_REPORT_FD=3");
    entries.push_back("XDG_RUNTIME_DIR=" + runtime);
    // With a display and no session bus, the D-Bus library would try to start
    // one on every run (dbus-launch); an address with nothing behind it has both
    // programs find no bus at once, the same on every platform.
    entries.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + runtime + "/no-session-bus");
    if (!grab.empty()) {
        entries.push_back("FIRST_FRAME_GRAB=" + grab);
    }
    return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// How a run is made besides the program and the platform.
struct RunOptions {
    bool showOutput = false;
    std::string grab;                 // where the first frame is saved, or empty
    std::vector<std::string> wrapper; // a command the program runs under, or empty
    int timeoutMilliseconds = 30'000;
};

// A run that shows its output, for telling why a program showed no frame.
RunOptions Telling() {
    RunOptions options;
    options.showOutput = true;
    return options;
}

// One run to the first frame; nothing when the program ends or hangs before it.
std::optional<Launch> LaunchOnce(const std::string& program, const Platform& platform,
                                 const std::string& runtime, const RunOptions& options = {}) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);
    if (!options.showOutput) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    auto environment = ChildEnvironment(platform, runtime, options.grab);
    auto envp = Pointers(environment);
    std::vector<std::string> arguments = options.wrapper;
    arguments.push_back(program);
    auto argv = Pointers(arguments);

    pid_t child = 0;
    const std::int64_t launched = MonotonicNanoseconds();
    const int spawned = posix_spawnp(&child, arguments.front().c_str(), &actions, nullptr,
                                     argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", arguments.front().c_str(),
                     std::strerror(spawned));
        close(report[0]);
        return std::nullopt;
    }

    std::optional<std::int64_t> shown;
    pollfd wait{report[0], POLLIN, 0};
    if (poll(&wait, 1, options.timeoutMilliseconds) == 1) {
        char text[32] = {};
        const ssize_t length = read(report[0], text, sizeof text - 1);
        if (length > 0) {
            shown = std::strtoll(text, nullptr, 10);
        }
    }
    close(report[0]);
    if (!shown) {
        kill(child, SIGKILL);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!shown) {
        return std::nullopt;
    }
    const auto cpu = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return Launch{static_cast<double>(*shown - launched) / 1e6,
                  cpu(usage.ru_utime) + cpu(usage.ru_stime),
                  static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Medians {
    double milliseconds = 0;
    double cpuMilliseconds = 0;
    double peakMiB = 0;
};

struct Comparison {
    Medians program;
    Medians floor;
    // Not a number where not counted.
    double programInstructions = std::numeric_limits<double>::quiet_NaN();
    double floorInstructions = std::numeric_limits<double>::quiet_NaN();
};

QImage OneColour(const QImage& image) {
    QImage filled(image.size(), image.format());
    filled.fill(image.isNull() ? QRgb{} : image.pixel(0, 0));
    return filled;
}

// Both programs' first frames, grabbed where the platform holds them, must be
// the same to the pixel; where they are not, both are kept to be looked at and
// the place and count of the differing pixels are told.
bool SameFirstFrames(const std::string& program, const Platform& platform,
                     const std::string& runtime) {
    const std::string grabs[2] = {runtime + "/first-frame-program.png",
                                  runtime + "/first-frame-floor.png"};
    const std::string programs[2] = {program, FLOOR_PATH};
    QImage frames[2];
    for (int k = 0; k < 2; ++k) {
        RunOptions grabbing;
        grabbing.grab = grabs[k];
        if (!LaunchOnce(programs[k], platform, runtime, grabbing)) {
            std::fprintf(stderr, "%s showed no frame on %s; its output:\n", programs[k].c_str(),
                         platform.name.c_str());
            LaunchOnce(programs[k], platform, runtime, Telling());
            return false;
        }
        frames[k] = QImage(QString::fromStdString(grabs[k])).convertToFormat(QImage::Format_RGB32);
        // A frame of one colour would be a grab taken before anything was drawn.
        if (frames[k].isNull() || frames[k] == OneColour(frames[k])) {
            std::fprintf(stderr, "%s on %s: its first frame could not be grabbed\n",
                         programs[k].c_str(), platform.name.c_str());
            return false;
        }
    }
    QRect differing;
    long count = 0;
    if (frames[0].size() == frames[1].size()) {
        for (int y = 0; y < frames[0].height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(frames[0].constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(frames[1].constScanLine(y));
            for (int x = 0; x < frames[0].width(); ++x) {
                if (a[x] != b[x]) {
                    ++count;
                    differing |= QRect(x, y, 1, 1);
                }
            }
        }
        if (count == 0) {
            return true;
        }
    }
    const auto kept = std::filesystem::temp_directory_path().string() + "/startup-first-frame-" +
                      platform.qpa + "-";
    frames[0].save(QString::fromStdString(kept + "program.png"));
    frames[1].save(QString::fromStdString(kept + "floor.png"));
    std::fprintf(stderr,
                 "\nFAILED on %s: the floor's first frame is not the program's, so it is no "
                 "equal floor.\n",
                 platform.name.c_str());
    if (count == 0) {
        std::fprintf(stderr, "  sizes: program %d x %d, floor %d x %d\n", frames[0].width(),
                     frames[0].height(), frames[1].width(), frames[1].height());
    } else {
        std::fprintf(stderr, "  %ld pixels differ, within x %d..%d, y %d..%d\n", count,
                     differing.left(), differing.right(), differing.top(), differing.bottom());
    }
    std::fprintf(stderr, "  both frames: %sprogram.png and %sfloor.png\n\n", kept.c_str(),
                 kept.c_str());
    return false;
}

// Instructions to the first frame, counted by callgrind: the median of `runs`
// runs, or nothing when a run shows no frame or valgrind tells no count.
std::optional<double> Instructions(const std::string& program, const Platform& platform,
                                   const std::string& runtime, int runs) {
    const std::string log = runtime + "/callgrind.log";
    std::vector<double> counts;
    for (int run = 0; run < runs; ++run) {
        RunOptions options;
        options.wrapper = {"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                           "--log-file=" + log};
        options.timeoutMilliseconds = 300'000;
        if (!LaunchOnce(program, platform, runtime, options)) {
            std::fprintf(stderr, "%s showed no frame under valgrind on %s\n", program.c_str(),
                         platform.name.c_str());
            return std::nullopt;
        }
        std::FILE* file = std::fopen(log.c_str(), "r");
        char line[256];
        std::string told;
        std::optional<double> collected;
        while (file != nullptr && std::fgets(line, sizeof line, file) != nullptr) {
            told += line;
            if (const char* at = std::strstr(line, "Collected :")) {
                collected = std::strtod(at + std::strlen("Collected :"), nullptr);
            }
        }
        if (file != nullptr) {
            std::fclose(file);
        }
        if (!collected) {
            std::fprintf(stderr, "valgrind told no instruction count for %s; it said:\n%s",
                         program.c_str(), told.c_str());
            return std::nullopt;
        }
        counts.push_back(*collected);
    }
    return Median(counts);
}

// The first frames compared, the instructions counted, then runs of the two
// alternating, each going first in every other round, so that a machine growing
// busier or quieter weighs on both alike.
std::optional<Comparison> Compare(const std::string& program, const Platform& platform, int runs,
                                  int counts, const std::string& runtime) {
    if (!SameFirstFrames(program, platform, runtime)) {
        return std::nullopt;
    }
    const std::string programs[2] = {program, FLOOR_PATH};
    Comparison comparison;
    if (counts > 0) {
        const auto programCount = Instructions(program, platform, runtime, counts);
        const auto floorCount = Instructions(FLOOR_PATH, platform, runtime, counts);
        if (!programCount || !floorCount) {
            return std::nullopt;
        }
        comparison.programInstructions = *programCount;
        comparison.floorInstructions = *floorCount;
    }
    std::vector<double> times[2], cpu[2], memory[2];
    // A first run of each fills the file cache; it is not counted.
    for (const auto& path : programs) {
        LaunchOnce(path, platform, runtime);
    }
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int which = (round % 2 == 0) ? k : 1 - k;
            const auto launch = LaunchOnce(programs[which], platform, runtime);
            if (!launch) {
                std::fprintf(stderr, "%s showed no frame on %s\n", programs[which].c_str(),
                             platform.name.c_str());
                return std::nullopt;
            }
            times[which].push_back(launch->milliseconds);
            cpu[which].push_back(launch->cpuMilliseconds);
            memory[which].push_back(launch->peakMiB);
        }
    }
    comparison.program = {Median(times[0]), Median(cpu[0]), Median(memory[0])};
    comparison.floor = {Median(times[1]), Median(cpu[1]), Median(memory[1])};
    return comparison;
}

// An X server of our own for the runs under Xvfb; stopped when this goes.
class VirtualDisplay {
public:
    explicit VirtualDisplay(std::string display) : display_(std::move(display)) {}
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    ~VirtualDisplay() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    bool Start() {
        const std::string socket = "/tmp/.X11-unix/X" + display_.substr(1);
        if (std::filesystem::exists(socket)) {
            std::fprintf(stderr, "display %s is in use: choose another with --display\n",
                         display_.c_str());
            return false;
        }
        std::vector<std::string> arguments{"Xvfb",         display_,    "-screen", "0",
                                           "1280x1024x24", "-nolisten", "tcp"};
        auto argv = Pointers(arguments);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            server_ = 0;
            std::fprintf(stderr, "cannot start Xvfb: %s\n", std::strerror(spawned));
            return false;
        }
        for (int tries = 0; tries < 200; ++tries) {
            if (std::filesystem::exists(socket)) {
                return true;
            }
            if (waitpid(server_, nullptr, WNOHANG) == server_) {
                server_ = 0;
                std::fprintf(stderr, "Xvfb %s ended at start\n", display_.c_str());
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::fprintf(stderr, "Xvfb %s did not open its socket\n", display_.c_str());
        return false;
    }

private:
    std::string display_;
    pid_t server_ = 0;
};

void PrintRow(const Platform& platform, const Comparison& c) {
    const auto& p = c.program;
    const auto& f = c.floor;
    std::printf("  %-10s %7.2f M %6.1f ms %6.1f ms %5.1f MiB  %7.2f M %6.1f ms %6.1f ms %5.1f MiB"
                "  %6.3f %6.2f %6.2f %6.3f\n",
                platform.name.c_str(), c.programInstructions / 1e6, p.milliseconds,
                p.cpuMilliseconds, p.peakMiB, c.floorInstructions / 1e6, f.milliseconds,
                f.cpuMilliseconds, f.peakMiB, c.programInstructions / c.floorInstructions,
                p.milliseconds / f.milliseconds, p.cpuMilliseconds / f.cpuMilliseconds,
                p.peakMiB / f.peakMiB);
    std::fflush(stdout);
}

void PrintTargets(const Platform& platform, const Comparison& c) {
    const auto verdict = [](bool met) { return met ? "met" : "missed"; };
    const double memory = c.program.peakMiB / c.floor.peakMiB;
    std::printf("  %-10s targets: ", platform.name.c_str());
    if (!std::isnan(c.floorInstructions)) {
        const double instructions = c.programInstructions / c.floorInstructions;
        std::printf("instructions %.3f, at most %.2f: %s; ", instructions, InstructionTarget,
                    verdict(instructions <= InstructionTarget));
    }
    std::printf("memory %.3f, at most %.2f: %s\n", memory, MemoryTarget,
                verdict(memory <= MemoryTarget));
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 21;
    int counts = 3;
    std::string display = ":64";
    std::string only;
    std::string program = PROGRAM_PATH;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--counts" && i + 1 < argc) {
            counts = std::max(0, std::atoi(argv[++i]));
        } else if (argument == "--display" && i + 1 < argc) {
            display = argv[++i];
        } else if (argument == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (argument == "--program" && i + 1 < argc) {
            program = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--counts N] [--display :N] "
                         "[--only offscreen|xvfb] [--program PATH]\n",
                         argv[0]);
            return 2;
        }
    }
    if (display.size() < 2 || display[0] != ':') {
        std::fprintf(stderr, "--display takes a display such as :64\n");
        return 2;
    }

    char runtimeTemplate[] = "/tmp/startup-bench-XXXXXX";
    const char* runtimeFolder = mkdtemp(runtimeTemplate);
    if (runtimeFolder == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string runtime = runtimeFolder;

    std::printf("The program against its floor, the same window in plain Qt with the same first\n"
                "frame: instructions to the first frame (callgrind, median of %d runs each), then\n"
                "launch to the first frame (wall clock, and CPU time of all threads) and peak\n"
                "resident memory (medians of %d alternated runs each), and program / floor\n",
                counts, runs);
    std::printf("  %-10s %38s  %38s  %27s\n", "", "program", "floor: plain Qt, same pixels",
                "ratios");
    std::printf("  %-10s %9s %9s %9s %9s  %9s %9s %9s %9s  %6s %6s %6s %6s\n", "platform", "instr",
                "shown", "cpu", "peak", "instr", "shown", "cpu", "peak", "instr", "shown", "cpu",
                "memory");
    std::vector<std::pair<Platform, Comparison>> compared;
    int failures = 0;
    const auto measure = [&](const Platform& platform) {
        if (const auto c = Compare(program, platform, runs, counts, runtime)) {
            PrintRow(platform, *c);
            compared.emplace_back(platform, *c);
        } else {
            ++failures;
        }
    };
    if (only.empty() || only == "offscreen") {
        measure({"offscreen", "offscreen", ""});
    }
    if (only.empty() || only == "xvfb") {
        VirtualDisplay server(display);
        if (server.Start()) {
            measure({"Xvfb" + display, "xcb", display});
        } else {
            ++failures;
        }
    }
    for (const auto& [platform, c] : compared) {
        PrintTargets(platform, c);
    }
    std::filesystem::remove_all(runtime);
    return failures == 0 ? 0 : 1;
}
