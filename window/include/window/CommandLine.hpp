#pragma once

#include <QCommandLineParser>

class QCoreApplication;

namespace drainage::window {

// The program's command line. --help and --version answer on the terminal and
// end the program; --design asks for the design window, over the job file that
// may follow it; an option it does not know, or any other argument, is
// refused. Qt's own options (-platform, -style,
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

    // Once processed: whether the design window is asked for, and its job file
    // (empty for a new job).
    bool Design() const { return parser_.isSet(design_); }
    const QString& JobFile() const { return jobFile_; }

private:
    QCommandLineParser parser_;
    QCommandLineOption design_{
        QStringLiteral("design"),
        QStringLiteral("Open the design window over a whole job: the soil, the pipes, the network "
                       "of runs, the bill and the report.")};
    QString jobFile_;
};

} // namespace drainage::window
