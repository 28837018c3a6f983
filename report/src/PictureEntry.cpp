#include "report/PictureEntry.h"

#include "report/NetworkChart.hpp"
#include "report/PictureFile.hpp"
#include "report/PipeReport.hpp"
#include "report/ReportContent.hpp"

#include <QDate>
#include <QGuiApplication>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace drainage;
using namespace drainage::report;

void SetText(std::string& target, const char* text) {
    if (text != nullptr) {
        target = text;
    }
}

std::vector<std::string> Texts(const char* const* items, size_t count) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < count; ++i) {
        texts.emplace_back(items[i] != nullptr ? items[i] : "");
    }
    return texts;
}

Material MaterialOf(int index) {
    switch (index) {
    case 1:
        return Material::ClayConcreteTile;
    case 2:
        return Material::SmoothWall;
    case 3:
        return Material::Other;
    default:
        return Material::CorrugatedPlastic;
    }
}

NetworkDesign NetworkOf(const DrainagePictureRequest& request) {
    NetworkDesign network;
    SetText(network.dc, request.dc);
    network.material = MaterialOf(request.material);
    SetText(network.n, request.n);
    SetText(network.sediment, request.sediment);
    if (request.diameters != nullptr) {
        network.diameters = Texts(request.diameters, request.diameterCount);
    }
    for (size_t i = 0; i < request.runCount; ++i) {
        const DrainagePictureRun& run = request.runs[i];
        network.runs.push_back({run.id != nullptr ? run.id : "", run.slope, run.designFlow});
    }
    return network;
}

std::optional<std::string> Optional(const char* text) {
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

PipeQuestionTexts PipeOf(const DrainagePictureRequest& request) {
    PipeQuestionTexts pipe;
    pipe.question =
        request.question == DRAINAGE_PICTURE_CHECK ? PipeQuestion::Check : PipeQuestion::Size;
    SetText(pipe.dc, request.dc);
    SetText(pipe.spacing, request.spacing);
    pipe.length = Optional(request.length);
    if (!pipe.length) {
        pipe.area = request.area != nullptr ? request.area : std::string(StartArea);
    }
    SetText(pipe.diameter, request.diameter);
    SetText(pipe.slope, request.slope);
    SetText(pipe.sediment, request.sediment);
    pipe.material = MaterialOf(request.material);
    SetText(pipe.n, request.n);
    if (request.diameters != nullptr) {
        pipe.diameters = Texts(request.diameters, request.diameterCount);
    }
    pipe.minVelocity = Optional(request.minVelocity);
    return pipe;
}

std::string Today() {
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

// The picture to the request's descriptor, or to its file.
class Destination {
public:
    explicit Destination(const DrainagePictureRequest& request)
        : file_(QString::fromLocal8Bit(request.file)), descriptor_(request.descriptor) {}

    void Chart(const ChartModel& chart) const { Put(ChartBytes(PictureKindOf(file_), chart)); }
    void Report(const ReportModel& report, Paper paper) const {
        Put(ReportBytes(PictureKindOf(file_), report, paper));
    }

private:
    void Put(const QByteArray& bytes) const {
        if (descriptor_ < 0) {
            SaveBytes(file_, bytes);
            return;
        }
        const char* next = bytes.constData();
        auto left = static_cast<std::size_t>(bytes.size());
        while (left > 0) {
            const ssize_t written = ::write(descriptor_, next, left);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written < 0) {
                throw PictureError("cannot write " + file_.toStdString() + ": " +
                                   std::strerror(errno));
            }
            next += written;
            left -= static_cast<std::size_t>(written);
        }
    }

    QString file_;
    int descriptor_;
};

void Write(const DrainagePictureRequest& request) {
    const Destination file(request);
    const Paper paper = request.a4 ? Paper::A4 : Paper::Letter;
    if (request.kind == DRAINAGE_PICTURE_NETWORK_CHART) {
        file.Chart(NetworkChart(NetworkOf(request)));
        return;
    }
    if (request.kind == DRAINAGE_PICTURE_PIPE_REPORT) {
        const std::optional<ReportModel> report = PipeReport(PipeOf(request), Today());
        if (!report) {
            throw PictureError("the pipe cannot be worked out, so there is no report to write");
        }
        file.Report(*report, paper);
        return;
    }
    LateralDesign design;
    if (request.units == DRAINAGE_PICTURE_SI) {
        design.units = UnitSystem::Si;
        design.dc = MetricStartDrainageCoefficient;
        design.spacing = MetricStartSpacing;
        design.diameter = MetricStartDiameter;
        design.area = MetricStartArea;
    }
    SetText(design.dc, request.dc);
    SetText(design.spacing, request.spacing);
    SetText(design.diameter, request.diameter);
    SetText(design.slope, request.slope);
    SetText(design.sediment, request.sediment);
    SetText(design.area, request.area);
    design.material = MaterialOf(request.material);
    SetText(design.n, request.n);
    if (request.kind == DRAINAGE_PICTURE_CHART) {
        file.Chart(DesignTableChart(
            TableOf(design,
                    request.diameters ? Texts(request.diameters, request.diameterCount)
                                      : ChartDiametersIn(design.units),
                    request.slopes ? Texts(request.slopes, request.slopeCount) : ChartSlopes)));
        return;
    }
    const std::optional<ReportModel> report = DesignReport(design, Today());
    if (!report) {
        throw PictureError("the lateral cannot be worked out, so there is no report to write");
    }
    file.Report(*report, paper);
}

void Say(const std::string& text, char* message, size_t messageSize) {
    if (message == nullptr || messageSize == 0) {
        return;
    }
    const size_t length = std::min(text.size(), messageSize - 1);
    std::memcpy(message, text.data(), length);
    message[length] = '\0';
}

// Qt's own notes (no runtime folder, a painter that could not start) are not
// for the command line's user: what went wrong comes back in the message.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(qPrintable(text), stderr);
        std::abort();
    }
}

class QuietQt {
public:
    QuietQt() : previous_(qInstallMessageHandler(Quiet)) {}
    ~QuietQt() { qInstallMessageHandler(previous_); }
    QuietQt(const QuietQt&) = delete;
    QuietQt& operator=(const QuietQt&) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace

extern "C" __attribute__((visibility("default"))) int
drainage_write_picture(const DrainagePictureRequest* request, char* message, size_t messageSize) {
    if (request == nullptr || request->version != DRAINAGE_PICTURE_VERSION ||
        request->file == nullptr) {
        Say("the report library does not take this program's request (another version)", message,
            messageSize);
        return 1;
    }
    const QuietQt quiet;
    try {
        // A program with no Qt of its own gets the offscreen platform, so that
        // pictures are made on a machine with no display.
        std::unique_ptr<QGuiApplication> application;
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 3;
            static char name[] = "drainage-laterals-cli";
            static char platformOption[] = "-platform";
            static char platform[] = "offscreen";
            static char* argv[] = {name, platformOption, platform, nullptr};
            application = std::make_unique<QGuiApplication>(argc, argv);
        }
        Write(*request);
        return 0;
    } catch (const std::exception& error) {
        Say(error.what(), message, messageSize);
        return 1;
    }
}
