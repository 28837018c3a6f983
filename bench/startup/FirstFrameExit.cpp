// Preloaded into a Qt program by the start-up benchmark: at the first painted
// frame it writes the monotonic clock, in nanoseconds, to the file descriptor
// named by FIRST_FRAME_REPORT_FD and ends the process there, before any
// teardown. Without that variable it does nothing. With FIRST_FRAME_GRAB set
// to a path as well, it first saves there, as a PNG, the shown window's pixels
// as the platform holds them: the frame itself, not the window drawn again.
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <cstdlib>
#include <ctime>
#include <stdio.h>
#include <unistd.h>

namespace {

int ReportDescriptor() {
    const char* fd = std::getenv("FIRST_FRAME_REPORT_FD");
    return fd == nullptr ? -1 : std::atoi(fd);
}

void SaveTheFrame() {
    const char* path = std::getenv("FIRST_FRAME_GRAB");
    if (path == nullptr) {
        return;
    }
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isExposed()) {
            window->screen()
                ->grabWindow(window->winId())
                .toImage()
                .save(QString::fromLocal8Bit(path), "PNG");
            return;
        }
    }
}

[[noreturn]] void ReportAndExit() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    SaveTheFrame();
    dprintf(ReportDescriptor(), "%lld\n",
            static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
    _exit(0);
}

// The first paint event of any widget starts the first frame; the window's
// whole tree is painted and flushed before the event loop takes the next
// posted event, which is when the report goes out.
class FirstFrameWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!armed_ && event->type() == QEvent::Paint && receiver->isWidgetType()) {
            armed_ = true;
            QMetaObject::invokeMethod(
                this, [] { ReportAndExit(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool armed_ = false;
};

void WatchForTheFirstFrame() {
    if (ReportDescriptor() < 0) {
        return;
    }
    auto* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameWatcher(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstFrame)
