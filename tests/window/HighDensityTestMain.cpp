#include "WindowTestRunner.hpp"

#include <QByteArray>

// The density of a screen is fixed when the program starts, so the tests that
// need a high-density screen have a program of their own.
int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");
    return RunWindowTests(argc, argv);
}
