// Launch to first painted frame, and peak resident memory, of the program and of
// a bare Qt window with one label, run alternately on the offscreen platform and
// under Xvfb. A preloaded library reports the first frame and ends each run
// there; the medians and the ratios of program to floor are printed at the end.
//
//   startup_bench [--runs N] [--display :N] [--only offscreen|xvfb] [--program PATH]
//
// --program measures another build of the program against the same floor.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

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
    for (std::string_view name : {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY=", "LD_PRELOAD=",
                                  "FIRST_FRAME_REPORT_FD=", "XDG_RUNTIME_DIR="}) {
        if (entry.substr(0, name.size()) == name) {
            return true;
        }
    }
    return false;
}

// The same environment for both programs: this one's, with the platform, the
// preloaded reporter and a runtime folder of our own set.
std::vector<std::string> ChildEnvironment(const Platform& platform, const std::string& runtime) {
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

// One run to the first frame; nothing when the program ends or hangs before it.
std::optional<Launch> LaunchOnce(const std::string& program, const Platform& platform,
                                 const std::string& runtime, bool showOutput) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);
    if (!showOutput) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    auto environment = ChildEnvironment(platform, runtime);
    auto envp = Pointers(environment);
    std::vector<std::string> arguments{program};
    auto argv = Pointers(arguments);

    pid_t child = 0;
    const std::int64_t launched = MonotonicNanoseconds();
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        close(report[0]);
        return std::nullopt;
    }

    std::optional<std::int64_t> shown;
    pollfd wait{report[0], POLLIN, 0};
    if (poll(&wait, 1, 30'000) == 1) {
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
};

// Runs of the two alternate, each going first in every other round, so that a
// machine growing busier or quieter weighs on both alike.
std::optional<Comparison> Compare(const std::string& program, const Platform& platform, int runs,
                                  const std::string& runtime) {
    const std::string programs[2] = {program, FLOOR_PATH};
    std::vector<double> times[2], cpu[2], memory[2];
    for (const auto& path : programs) {
        // A first run of each fills the file cache; it is not counted.
        if (!LaunchOnce(path, platform, runtime, false)) {
            std::fprintf(stderr, "%s showed no frame on %s; its output:\n", path.c_str(),
                         platform.name.c_str());
            LaunchOnce(path, platform, runtime, true);
            return std::nullopt;
        }
    }
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int which = (round % 2 == 0) ? k : 1 - k;
            const auto launch = LaunchOnce(programs[which], platform, runtime, false);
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
    return Comparison{{Median(times[0]), Median(cpu[0]), Median(memory[0])},
                      {Median(times[1]), Median(cpu[1]), Median(memory[1])}};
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
    std::printf(
        "  %-10s %7.1f ms %7.1f ms %6.1f MiB  %7.1f ms %7.1f ms %6.1f MiB  %6.2f %6.2f %6.2f\n",
        platform.name.c_str(), p.milliseconds, p.cpuMilliseconds, p.peakMiB, f.milliseconds,
        f.cpuMilliseconds, f.peakMiB, p.milliseconds / f.milliseconds,
        p.cpuMilliseconds / f.cpuMilliseconds, p.peakMiB / f.peakMiB);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 21;
    std::string display = ":64";
    std::string only;
    std::string program = PROGRAM_PATH;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--display" && i + 1 < argc) {
            display = argv[++i];
        } else if (argument == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (argument == "--program" && i + 1 < argc) {
            program = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--display :N] [--only offscreen|xvfb] "
                         "[--program PATH]\n",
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

    std::printf("Launch to first painted frame (wall clock, and CPU time of all threads) and peak\n"
                "resident memory: medians of %d alternated runs each, and program / floor\n",
                runs);
    std::printf("  %-10s %30s  %30s  %20s\n", "", "program", "floor: bare window + label",
                "ratios");
    std::printf("  %-10s %10s %10s %10s  %10s %10s %10s  %6s %6s %6s\n", "platform", "shown", "cpu",
                "peak", "shown", "cpu", "peak", "shown", "cpu", "memory");
    int failures = 0;
    if (only.empty() || only == "offscreen") {
        const Platform offscreen{"offscreen", "offscreen", ""};
        if (const auto c = Compare(program, offscreen, runs, runtime)) {
            PrintRow(offscreen, *c);
        } else {
            ++failures;
        }
    }
    if (only.empty() || only == "xvfb") {
        const Platform xvfb{"Xvfb" + display, "xcb", display};
        VirtualDisplay server(display);
        if (server.Start()) {
            if (const auto c = Compare(program, xvfb, runs, runtime)) {
                PrintRow(xvfb, *c);
            } else {
                ++failures;
            }
        } else {
            ++failures;
        }
    }
    std::filesystem::remove_all(runtime);
    return failures == 0 ? 0 : 1;
}
