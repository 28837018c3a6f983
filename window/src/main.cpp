#include "drainage/ProgramInfo.hpp"
#include "toolkit/ModalDialogs.hpp"
#include "toolkit/ModalDocumentDialogs.hpp"
#include "window/CommandLine.hpp"
#include "window/MainWindow.hpp"
#include "window/design/DesignWindow.hpp"

#include <QApplication>
#include <QClipboard>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// While the toolkit starts, its messages are held back: if it cannot open a
// window at all, one plain line says so instead of its abort and plugin dump.
bool starting = true;
std::vector<std::string> heldBack;

void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg && starting) {
        std::fputs("drainage-laterals: cannot open a window: no usable display "
                   "(is DISPLAY or WAYLAND_DISPLAY set to a running desktop?)\n",
                   stderr);
        std::_Exit(1);
    }
    if (starting) {
        heldBack.push_back(message.toStdString());
        return;
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg) {
        std::abort();
    }
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the window manager, the task bar and Wayland are told, so that they
// show the name and the icon of the installed desktop entry.
void SetProgramIdentity() {
    QCoreApplication::setApplicationName(Text(drainage::ProgramName));
    QCoreApplication::setApplicationVersion(Text(drainage::ProgramVersion));
    QCoreApplication::setOrganizationDomain(Text(drainage::OrganisationDomain));
    QGuiApplication::setDesktopFileName(Text(drainage::ApplicationId));
}

// The design window over the job file (a new job when there is none). A file
// that cannot be opened is said so in the window, which then holds a new job.
int RunDesignWindow(const QString& jobFile) {
    QGuiApplication::setDesktopFileName(Text(drainage::ApplicationId) + QStringLiteral(".Design"));
    drainage::toolkit::ModalDocumentDialogs dialogs;
    drainage::window::DesignWindow window(dialogs);
    dialogs.setOwner(&window);
    window.show();
    if (!jobFile.isEmpty()) {
        window.OpenJob(jobFile);
    }
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    SetProgramIdentity();
    drainage::window::CommandLine commandLine;
    if (commandLine.AsksForText(argc, argv)) {
        // Help and the version are text alone: no display is needed for them.
        QCoreApplication app(argc, argv);
        commandLine.Process(app);
    }

    qInstallMessageHandler(StartupMessages);
    QApplication app(argc, argv);
    starting = false;
    for (const auto& message : heldBack) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    commandLine.Process(app);
    // The Qt resources live in a static library; make sure they are linked in.
    Q_INIT_RESOURCE(resources);

    const int status = commandLine.Design() ? RunDesignWindow(commandLine.JobFile()) : [] {
        drainage::toolkit::ModalDialogs dialogs;
        drainage::window::MainWindow window(dialogs);
        dialogs.setOwner(&window);
        window.ShowCentred();
        return QApplication::exec();
    }();
    // Text selected in a box is X11's primary selection, which Qt would hand to
    // a clipboard manager on the way out, waiting for it to fetch the text. A
    // selection lives as long as its program; only what was copied to the
    // clipboard is handed on.
    if (QClipboard* clipboard = QGuiApplication::clipboard(); clipboard->ownsSelection()) {
        clipboard->clear(QClipboard::Selection);
    }
    return status;
}
