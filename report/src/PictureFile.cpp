#include "report/PictureFile.hpp"

#include "drainage/ProgramInfo.hpp"
#include "report/DesignChart.hpp"
#include "report/PageText.hpp"
#include "report/PlanDrawing.hpp"
#include "report/ReportPage.hpp"
#include "report/SheetPage.hpp"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace drainage::report {

namespace {

constexpr double PointsPerInch = 72;
constexpr int PdfResolution = 300;
constexpr int PngResolution = 150;
constexpr double MetresPerInch = 0.0254;

using Painting = std::function<void(QPainter&)>;

#ifdef _WIN32
using WriteSize = unsigned int;
#else
using WriteSize = std::size_t;
#endif

QString Creator() {
    return ToQString(ProgramName) + QLatin1Char(' ') + ToQString(ProgramVersion);
}

void Begin(QPainter& painter, QPaintDevice& device) {
    if (!painter.begin(&device)) {
        throw PictureError("the picture could not be started");
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
}

void End(QPainter& painter) {
    if (!painter.end()) {
        throw PictureError("the picture could not be finished");
    }
}

void WritePdf(QIODevice& device, const QPageSize& pageSize, const QString& title,
              const Painting& paint) {
    QPdfWriter writer(&device);
    writer.setPageSize(pageSize);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(PdfResolution);
    writer.setTitle(title);
    writer.setCreator(Creator());
    QPainter painter;
    Begin(painter, writer);
    painter.scale(PdfResolution / PointsPerInch, PdfResolution / PointsPerInch);
    paint(painter);
    End(painter);
}

void WriteSvg(QIODevice& device, const QSizeF& page, const QString& title, const Painting& paint) {
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    generator.setSize(page.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), page));
    generator.setResolution(static_cast<int>(PointsPerInch));
    generator.setTitle(title);
    generator.setDescription(Creator());
    QPainter painter;
    Begin(painter, generator);
    painter.fillRect(QRectF(QPointF(0, 0), page), Qt::white);
    paint(painter);
    End(painter);
}

void WritePng(QIODevice& device, const QSizeF& page, const Painting& paint) {
    const double scale = PngResolution / PointsPerInch;
    QImage image(static_cast<int>(std::lround(page.width() * scale)),
                 static_cast<int>(std::lround(page.height() * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    const auto dotsPerMetre = static_cast<int>(std::lround(PngResolution / MetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter;
    Begin(painter, image);
    painter.scale(scale, scale);
    paint(painter);
    End(painter);
    if (!image.save(&device, "PNG")) {
        throw PictureError("the picture could not be made");
    }
}

// The picture whole in memory: a paint device writing into a file reports no
// failed write, so the file is written afterwards, every write checked.
QByteArray PictureBytes(PictureKind kind, const QPageSize& pageSize, const QString& title,
                        const Painting& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSizeF page = pageSize.size(QPageSize::Point);
    switch (kind) {
    case PictureKind::Pdf:
        WritePdf(buffer, pageSize, title, paint);
        break;
    case PictureKind::Svg:
        WriteSvg(buffer, page, title, paint);
        break;
    case PictureKind::Png:
        WritePng(buffer, page, paint);
        break;
    }
    buffer.close();
    if (bytes.isEmpty()) {
        throw PictureError("the picture could not be made");
    }
    return bytes;
}

QString Reason(const QFileDevice& file) {
    return file.errorString();
}

QPageSize PageSizeOf(Paper paper) {
    return QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
}

} // namespace

QSizeF PaperPoints(Paper paper) {
    return PageSizeOf(paper).size(QPageSize::Point);
}

QByteArray ChartBytes(PictureKind kind, const ChartModel& chart, Paper paper) {
    const QString title =
        chart.title.empty() ? QStringLiteral("Design chart") : ToQString(chart.title.front());
    // Landscape: the paper's size turned, as a PDF viewer and a printer take it.
    const QSizeF upright = PaperPoints(paper);
    const QSizeF page(upright.height(), upright.width());
    return PictureBytes(kind, QPageSize(page, QPageSize::Point, title, QPageSize::ExactMatch),
                        title, [&chart, page](QPainter& painter) {
                            const double margin = 36;
                            DesignChart(chart, QRectF(QPointF(margin, margin),
                                                      page - QSizeF(2 * margin, 2 * margin)))
                                .Draw(painter);
                        });
}

QByteArray ReportBytes(PictureKind kind, const ReportModel& report, Paper paper) {
    const QSizeF page = PaperPoints(paper);
    return PictureBytes(
        kind, PageSizeOf(paper), ToQString(report.title),
        [&report, page](QPainter& painter) { ReportPage(report, page).Draw(painter); });
}

PictureKind PictureKindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) {
        return PictureKind::Pdf;
    }
    if (suffix == QLatin1String("svg")) {
        return PictureKind::Svg;
    }
    if (suffix == QLatin1String("png")) {
        return PictureKind::Png;
    }
    throw PictureError("cannot tell the format of " + path.toStdString() +
                       " from its name: end it with .pdf, .svg or .png");
}

void SaveBytes(const QString& path, const QByteArray& bytes) {
    const auto failure = [&path](const QString& reason) {
        return PictureError("cannot write " + path.toStdString() + ": " + reason.toStdString());
    };
    const QFileInfo info(path);
    if (info.isDir()) {
        throw failure(QStringLiteral("it is a folder; name a file in it"));
    }
    if (info.exists() && !info.isFile()) {
        // A device or a pipe: written through, as it cannot be replaced.
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
            device.write(bytes) != bytes.size()) {
            throw failure(Reason(device));
        }
        device.close();
        if (device.error() != QFileDevice::NoError) {
            throw failure(Reason(device));
        }
        return;
    }
    // Whole or not at all: the old file stands until the new one is complete.
    // A link is followed (its target replaced), the old file's mode kept.
    // Unbuffered, so that a write cut short (a full disk, a file-size limit)
    // shows in what write() returns: a buffered write returns the whole count
    // and the commit's flush may pass a file cut short.
    QSaveFile file(info.isSymLink() ? info.symLinkTarget() : path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        throw failure(Reason(file));
    }
}

void WriteBytes(int descriptor, const QString& path, const QByteArray& bytes) {
    const char* next = bytes.constData();
    auto left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const auto written = ::write(descriptor, next, static_cast<WriteSize>(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            throw PictureError("cannot write " + path.toStdString() + ": " + std::strerror(errno));
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
}

void WriteChart(const QString& path, const ChartModel& chart, Paper paper) {
    SaveBytes(path, ChartBytes(PictureKindOf(path), chart, paper));
}

void WriteReport(const QString& path, const ReportModel& report, Paper paper) {
    SaveBytes(path, ReportBytes(PictureKindOf(path), report, paper));
}

QByteArray PlanBytes(PictureKind kind, const PlanModel& plan) {
    const QSizeF page(792, 612);
    const QString title = ToQString(plan.title);
    return PictureBytes(kind, QPageSize(page, QPageSize::Point, title, QPageSize::ExactMatch),
                        title, [&plan, page](QPainter& painter) {
                            const double margin = 24;
                            PlanDrawing(plan, QRectF(QPointF(margin, margin),
                                                     page - QSizeF(2 * margin, 2 * margin)))
                                .Draw(painter);
                        });
}

void WritePlan(const QString& path, const PlanModel& plan) {
    SaveBytes(path, PlanBytes(PictureKindOf(path), plan));
}

void WriteSheets(const QString& path, const job::JobReport& report, const ChartModel& chart,
                 const PlanModel* plan, Paper paper) {
    SaveBytes(path, SheetsBytes(path, report, chart, plan, paper));
}

QByteArray SheetsBytes(const QString& path, const job::JobReport& report, const ChartModel& chart,
                       const PlanModel* plan, Paper paper) {
    if (QFileInfo(path).suffix().toLower() != QLatin1String("pdf")) {
        throw PictureError("a report of " + std::to_string(report.sheets.size()) +
                           " sheets is written as PDF: end " + path.toStdString() + " with .pdf");
    }
    const QPageSize pageSize = PageSizeOf(paper);
    const QSizeF page = pageSize.size(QPageSize::Point);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(pageSize);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(PdfResolution);
        writer.setTitle(ToQString(report.title.project.empty() ? std::string("Drainage design")
                                                               : report.title.project));
        writer.setCreator(Creator());
        QPainter painter;
        Begin(painter, writer);
        painter.scale(PdfResolution / PointsPerInch, PdfResolution / PointsPerInch);
        for (std::size_t sheet = 0; sheet < report.sheets.size(); ++sheet) {
            if (sheet > 0 && !writer.newPage()) {
                throw PictureError("the picture could not be made");
            }
            SheetPage(report, sheet, chart, plan, page).Draw(painter);
        }
        End(painter);
    }
    buffer.close();
    if (bytes.isEmpty()) {
        throw PictureError("the picture could not be made");
    }
    return bytes;
}

QByteArray SheetBytes(PictureKind kind, const job::JobReport& report, const ChartModel& chart,
                      const PlanModel* plan, std::size_t sheet, Paper paper) {
    const QSizeF page = PaperPoints(paper);
    return PictureBytes(
        kind, PageSizeOf(paper), ToQString(report.sheets[sheet].title),
        [&](QPainter& painter) { SheetPage(report, sheet, chart, plan, page).Draw(painter); });
}

void WriteSheet(const QString& path, const job::JobReport& report, const ChartModel& chart,
                const PlanModel* plan, std::size_t sheet, Paper paper) {
    SaveBytes(path, SheetBytes(PictureKindOf(path), report, chart, plan, sheet, paper));
}

namespace {

// Pages on the printer's paper, whatever its size; false when the printer
// could not be started. Printed to a PDF file, the pages are made in memory
// and the file written as SaveBytes writes, rather than by the printer's own
// unchecked writes.
using PagePainting = std::function<void(QPainter&, std::size_t page, const QSizeF& size)>;
bool PrintPages(QPrinter& printer, const QString& title, std::size_t pages,
                const PagePainting& paint) {
    printer.setFullPage(true);
    printer.setCreator(Creator());
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Point).size();
    const QString file = printer.outputFileName();
    if (!file.isEmpty() && printer.outputFormat() == QPrinter::PdfFormat) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageLayout(printer.pageLayout());
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(printer.resolution());
            writer.setTitle(title);
            writer.setCreator(Creator());
            QPainter painter;
            if (!painter.begin(&writer)) {
                return false;
            }
            const double scale = writer.resolution() / PointsPerInch;
            painter.scale(scale, scale);
            for (std::size_t index = 0; index < pages; ++index) {
                if (index > 0 && !writer.newPage()) {
                    return false;
                }
                paint(painter, index, page);
            }
            if (!painter.end()) {
                return false;
            }
        }
        buffer.close();
        SaveBytes(file, bytes);
        return true;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const double scale = printer.resolution() / PointsPerInch;
    painter.scale(scale, scale);
    for (std::size_t index = 0; index < pages; ++index) {
        if (index > 0 && !printer.newPage()) {
            return false;
        }
        paint(painter, index, page);
    }
    return painter.end();
}

} // namespace

bool PrintSheets(QPrinter& printer, const job::JobReport& report, const ChartModel& chart,
                 const PlanModel* plan) {
    return PrintPages(printer, printer.docName(), report.sheets.size(),
                      [&](QPainter& painter, std::size_t sheet, const QSizeF& page) {
                          SheetPage(report, sheet, chart, plan, page).Draw(painter);
                      });
}

bool PrintReport(QPrinter& printer, const ReportModel& report) {
    printer.setDocName(ToQString(report.title));
    return PrintPages(printer, ToQString(report.title), 1,
                      [&](QPainter& painter, std::size_t, const QSizeF& page) {
                          ReportPage(report, page).Draw(painter);
                      });
}

} // namespace drainage::report
