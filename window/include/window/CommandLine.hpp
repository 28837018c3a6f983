#pragma once

#include <QCommandLineParser>

class QCoreApplication;

namespace drainage::window {

// The program's command line. --help and --version answer on the terminal and
// end the program; an option it does not know, or any other argument, is
// refused; nothing else is read from it. Qt's own options (-platform, -style,
// ...) are taken out by QApplication before Process sees the arguments.
class CommandLine {
public:
    CommandLine();

    // Whether the arguments ask for help or the version: text alone, which
    // needs no screen, so no window toolkit has to start for it.
    bool AsksForText(int argc, const char* const* argv);

    // Answers help or the version and ends the program with 0, or refuses what
    // it does not know and ends it with 1; returns when the window is to open.
    void Process(const QCoreApplication& application);

private:
    QCommandLineParser parser_;
};

} // namespace drainage::window
