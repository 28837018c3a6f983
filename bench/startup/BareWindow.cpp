// The start-up floor: what any Qt window with text costs to show. A bare
// widget of the main window's client size with one label on it.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(313, 467);
    QLabel label(QStringLiteral("Lateral Specifications"), &window);
    label.move(8, 8);
    window.show();
    return QApplication::exec();
}
