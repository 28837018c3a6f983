// The output writer's handling of what it does not own: standard output, and
// a write a signal interrupts.
#include "job/OutputFile.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace drainage::job;

// "-" is the program's standard output, lent to the writer: done with,
// committed or not, it leaves standard output open for what comes after.
TEST(OutputFile, StandardOutputStaysOpenAfterAnOutputToIt) {
    const int kept = ::dup(STDOUT_FILENO);
    ASSERT_GE(kept, 0);
    for (const bool commit : {true, false}) {
        {
            OutputFile out("-");
            EXPECT_FALSE(out.Replaces());
            out.Write("");
            if (commit) {
                out.Commit();
            }
        }
        const bool open = ::fcntl(STDOUT_FILENO, F_GETFD) != -1;
        if (!open) {
            ::dup2(kept, STDOUT_FILENO); // for the test program's own output
        }
        EXPECT_TRUE(open) << (commit ? "committed" : "not committed");
    }
    ::close(kept);
}

void Interrupted(int) {}

// A write that a signal interrupts before any byte went (a full pipe, a handler
// installed without SA_RESTART) is tried again, not taken for a failed one.
TEST(OutputFile, AWriteASignalInterruptsIsTriedAgain) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // The pipe filled to the last byte, so that the next write waits for room.
    ASSERT_EQ(::fcntl(pipe[1], F_SETFL, O_NONBLOCK), 0);
    const std::string block(4096, 'x');
    std::size_t filled = 0;
    for (ssize_t n; (n = ::write(pipe[1], block.data(), block.size())) > 0;) {
        filled += static_cast<std::size_t>(n);
    }
    for (ssize_t n; (n = ::write(pipe[1], block.data(), 1)) > 0;) {
        filled += static_cast<std::size_t>(n);
    }
    ASSERT_EQ(::fcntl(pipe[1], F_SETFL, 0), 0);

    struct sigaction action {};
    action.sa_handler = Interrupted;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: the blocked write returns EINTR
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &before), 0);

    const pthread_t writer = ::pthread_self();
    std::size_t read = 0;
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::pthread_kill(writer, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::string buffer(65536, '\0');
        for (ssize_t n; (n = ::read(pipe[0], buffer.data(), buffer.size())) > 0;) {
            read += static_cast<std::size_t>(n);
        }
    });
    // Fewer bytes than the pipe's atomic size: none go until all have room.
    const std::string bytes(100, 'y');
    EXPECT_NO_THROW(WriteAll(pipe[1], bytes, "the pipe"));
    ::close(pipe[1]);
    reader.join();
    ::close(pipe[0]);
    ::sigaction(SIGUSR1, &before, nullptr);
    EXPECT_EQ(read, filled + bytes.size());
}

} // namespace
