/*
 * Carries a drainage plan across a C interface: the request's raw pointers and counts are copied
 * into a PlanModel that owns its data, and that model is written to the file the request names.
 * The version is tested before the rest of the request is read, since the other fields mean
 * nothing if the two sides disagree on the layout. A standard exception becomes status 1, with its
 * text in the caller's buffer.
 */
#include "report/PlanEntry.h"

#include "report/PictureFile.hpp"
#include "report/PlanModel.hpp"

#include <QGuiApplication>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace drainage::report;

// The rings lie end to end in one flat array, so the index runs on from ring to ring and is not
// reset: sizes 4 and 3 give points 0 to 3 to the first ring and 4 to 6 to the second. The sizes
// must add up to no more than the points supplied.
std::vector<std::vector<QPointF>> RingsOf(const DrainagePlanPoint* points, const size_t* sizes,
                                          size_t count) {
    std::vector<std::vector<QPointF>> rings;
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        std::vector<QPointF> ring;
        for (size_t k = 0; k < sizes[i]; ++k, ++at) {
            ring.emplace_back(points[at].x, points[at].y);
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

PlanModel PlanOf(const DrainagePlanRequest& request) {
    PlanModel plan;
    // Null texts become empty ones, as a std::string cannot be built from a null pointer.
    plan.title = request.title != nullptr ? request.title : "";
    plan.unit = request.unit != nullptr ? request.unit : "";
    for (size_t i = 0; i < request.noteCount; ++i) {
        plan.notes.emplace_back(request.notes[i] != nullptr ? request.notes[i] : "");
    }
    plan.field = RingsOf(request.fieldPoints, request.fieldRingSizes, request.fieldRingCount);
    plan.excluded =
        RingsOf(request.excludedPoints, request.excludedRingSizes, request.excludedRingCount);
    for (size_t i = 0; i < request.lineCount; ++i) {
        const DrainagePlanLine& line = request.lines[i];
        PlanLine drawn;
        drawn.id = line.id != nullptr ? line.id : "";
        drawn.main = line.main != 0;
        for (size_t k = 0; k < line.pointCount; ++k) {
            drawn.points.emplace_back(line.points[k].x, line.points[k].y);
        }
        plan.lines.push_back(std::move(drawn));
    }
    plan.outlet = QPointF(request.outlet.x, request.outlet.y);
    return plan;
}

void Say(const std::string& text, char* message, size_t messageSize) {
    if (message == nullptr || messageSize == 0) {
        return;
    }
    // One byte is kept for the terminator, so a longer text is cut: a buffer of 8 takes 7
    // characters.
    const size_t length = std::min(text.size(), messageSize - 1);
    std::memcpy(message, text.data(), length);
    message[length] = '\0';
}

// Qt's own notes are not for the command line's user; a fatal one still ends
// the program, as Qt means it to.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(qPrintable(text), stderr);
        std::abort();
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
drainage_write_plan(const DrainagePlanRequest* request, char* message, size_t messageSize) {
    if (request == nullptr || request->version != DRAINAGE_PLAN_VERSION ||
        request->file == nullptr) {
        Say("the report library does not take this program's plan (another version)", message,
            messageSize);
        return 1;
    }
    // The handler belongs to the whole process, so the caller's own is kept and put back below.
    const QtMessageHandler previous = qInstallMessageHandler(Quiet);
    int status = 0;
    try {
        // The offscreen platform for a program with no Qt of its own.
        std::unique_ptr<QGuiApplication> application;
        // QGuiApplication refers to argc and argv for as long as it lives, hence the statics.
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 3;
            static char name[] = "drainage-laterals-cli";
            static char platformOption[] = "-platform";
            static char platform[] = "offscreen";
            static char* argv[] = {name, platformOption, platform, nullptr};
            application = std::make_unique<QGuiApplication>(argc, argv);
        }
        WritePlan(QString::fromLocal8Bit(request->file), PlanOf(*request));
    } catch (const std::exception& error) {
        Say(error.what(), message, messageSize);
        status = 1;
    }
    qInstallMessageHandler(previous);
    return status;
}
