#include "toolkit/ModalDialogs.hpp"
#include "window/MainWindow.hpp"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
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

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(StartupMessages);
    QApplication app(argc, argv);
    starting = false;
    for (const auto& message : heldBack) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    QApplication::setApplicationName(QStringLiteral("Drainage Laterals"));
    // The Qt resources live in a static library; make sure they are linked in.
    Q_INIT_RESOURCE(resources);

    drainage::toolkit::ModalDialogs dialogs;
    drainage::window::MainWindow window(dialogs);
    dialogs.setOwner(&window);
    window.ShowCentred();
    return QApplication::exec();
}
