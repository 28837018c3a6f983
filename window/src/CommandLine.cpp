#include "window/CommandLine.hpp"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace drainage::window {

CommandLine::CommandLine() {
    parser_.setApplicationDescription(QStringLiteral(
        "Works out the longest drainage lateral line a pipe can serve and the total length\n"
        "of lateral a field needs. Started without options, it opens its window."));
    parser_.addHelpOption();
    parser_.addVersionOption();
}

bool CommandLine::AsksForText(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    // Unknown options are no matter here: Process refuses them later.
    parser_.parse(arguments);
    return parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("help-all")) ||
           parser_.isSet(QStringLiteral("version"));
}

void CommandLine::Process(const QCoreApplication& application) {
    parser_.process(application);
    const QStringList extra = parser_.positionalArguments();
    if (!extra.isEmpty()) {
        std::fprintf(stderr, "%s: Unexpected argument '%s'.\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(extra.front()));
        std::exit(EXIT_FAILURE);
    }
}

} // namespace drainage::window
