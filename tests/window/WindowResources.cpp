#include <QtGlobal>

// The window library is static, and a linker keeps none of its compiled-in
// pictures unless something asks for them. Linked into every window test
// program, this asks for them before main(), as they would register
// themselves if they were linked in directly.
static int RegisterWindowResources() {
    Q_INIT_RESOURCE(resources);
    return 0;
}

[[maybe_unused]] static const int windowResources = RegisterWindowResources();
