#include "platform/toolkit/ModalDialogs.hpp"
#include "window/MainWindow.hpp"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lateral Specifications"));
    // The Qt resources live in a static library; make sure they are linked in.
    Q_INIT_RESOURCE(resources);

    drainage::toolkit::ModalDialogs dialogs;
    drainage::window::MainWindow window(dialogs);
    dialogs.SetOwner(&window);
    window.ShowCentred();
    return QApplication::exec();
}
