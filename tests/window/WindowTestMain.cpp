#include "WindowTestRunner.hpp"

int main(int argc, char* argv[]) {
    return RunWindowTests(argc, argv);
}
