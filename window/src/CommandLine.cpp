/*
 * Reads the program's command line in two passes over one parser. AsksForText looks at the raw
 * arguments, needing no application object, and tells whether help or the version is wanted;
 * Process then reads what the application object has left of them and keeps the job file. Either
 * pass ends the program with a message on standard error when it meets an argument it refuses.
 */
#include "window/CommandLine.hpp"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace drainage::window {

namespace {

// The options QApplication takes out of the arguments for itself.
bool IsToolkitOption(const QString& name) {
    // Names stand without dashes, as unknownOptionNames() gives them.
    static const QStringList options = {
        QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
        QStringLiteral("reverse"),       QStringLiteral("session"),
        QStringLiteral("display"),       QStringLiteral("geometry"),
        QStringLiteral("name"),          QStringLiteral("title"),
        QStringLiteral("visual"),        QStringLiteral("style"),
        QStringLiteral("stylesheet"),    QStringLiteral("widgetcount"),
        QStringLiteral("nograb"),        QStringLiteral("dograb"),
        QStringLiteral("sync"),
    };
    return options.contains(name);
}

} // namespace

CommandLine::CommandLine() {
    parser_.setApplicationDescription(QStringLiteral(
        "Works out the longest drainage lateral line a pipe can serve and the total length\n"
        "of lateral a field needs. Started without options, it opens its window; with\n"
        "--design, the design window over a whole job file.\n"
        "drainage-laterals-cli gives the same figures on the command line, without a window."));
    // One spelling for every option, so that the toolkit's own (-platform, -style)
    // read as the words they are before the toolkit has taken them out.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addHelpOption();
    parser_.addVersionOption();
    parser_.addOption(design_);
    parser_.addPositionalArgument(
        QStringLiteral("JOB.toml"),
        QStringLiteral("With --design: the job file to open (a new job when none is given)."),
        QStringLiteral("[JOB.toml]"));
}

// Uses parse(), which only records what it finds, where process() would itself print the help or
// an error and exit. A toolkit option's value, such as "offscreen" after -platform, counts as a
// positional argument here, so positionals are not judged in this pass.
bool CommandLine::AsksForText(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    parser_.parse(arguments);
    // An option that neither this program nor the window toolkit takes is
    // refused at once, so that no display is looked for first.
    for (const QString& name : parser_.unknownOptionNames()) {
        if (!IsToolkitOption(name)) {
            // An unknown option implies a program name before it, so front() has an entry to give.
            const QByteArray program = QFileInfo(arguments.front()).fileName().toLocal8Bit();
            std::fprintf(stderr, "%s: Unknown option '%s'.\nTry '%s --help' for the options.\n",
                         program.constData(), qPrintable(name), program.constData());
            std::exit(EXIT_FAILURE);
        }
    }
    return parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("help-all")) ||
           parser_.isSet(QStringLiteral("version"));
}

void CommandLine::Process(const QCoreApplication& application) {
    // Prints the help or version and exits if asked, and refuses options still unknown, a toolkit
    // option left in the arguments included.
    parser_.process(application);
    QStringList extra = parser_.positionalArguments();
    // Only --design takes a file: "--design a.toml b.toml" keeps a.toml and refuses b.toml, while
    // "a.toml" alone is refused.
    if (parser_.isSet(design_) && !extra.isEmpty()) {
        jobFile_ = extra.takeFirst();
    }
    if (!extra.isEmpty()) {
        std::fprintf(stderr, "%s: Unexpected argument '%s'.\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(extra.front()));
        std::exit(EXIT_FAILURE);
    }
}

} // namespace drainage::window
