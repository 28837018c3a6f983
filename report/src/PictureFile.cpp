#include "report/PictureFile.hpp"

#include "drainage/ProgramInfo.hpp"
#include "report/DesignChart.hpp"
#include "report/PageText.hpp"
#include "report/PlanDrawing.hpp"
#include "report/ReportPage.hpp"
#include "report/SheetPage.hpp"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <cmath>
#include <functional>

namespace drainage::report {

namespace {

constexpr double PointsPerInch = 72;
constexpr int PdfResolution = 300;
constexpr int PngResolution = 150;
constexpr double MetresPerInch = 0.0254;

using Painting = std::function<void(QPainter&)>;

QString Creator() {
    return ToQString(ProgramName) + QLatin1Char(' ') + ToQString(ProgramVersion);
}

PictureError CannotWrite(const QString& path) {
    return PictureError("cannot write " + path.toStdString());
}

void Begin(QPainter& painter, QPaintDevice& device, const QString& path) {
    if (!painter.begin(&device)) {
        throw CannotWrite(path);
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// The picture is made in memory and written in one piece, each write checked:
// the painters' own writers do not tell a write that failed (a full disk) from
// one that did not, and a file cut short must not pass for a picture.
void SaveWhole(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        throw CannotWrite(path);
    }
}

void WritePdf(const QString& path, const QPageSize& pageSize, const QString& title,
              const Painting& paint) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter writer(&bytes);
    writer.setPageSize(pageSize);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(PdfResolution);
    writer.setTitle(title);
    writer.setCreator(Creator());
    QPainter painter;
    Begin(painter, writer, path);
    painter.scale(PdfResolution / PointsPerInch, PdfResolution / PointsPerInch);
    paint(painter);
    painter.end();
    SaveWhole(path, bytes.data());
}

void WriteSvg(const QString& path, const QSizeF& page, const QString& title,
              const Painting& paint) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&bytes);
    generator.setSize(page.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), page));
    generator.setResolution(static_cast<int>(PointsPerInch));
    generator.setTitle(title);
    generator.setDescription(Creator());
    QPainter painter;
    Begin(painter, generator, path);
    painter.fillRect(QRectF(QPointF(0, 0), page), Qt::white);
    paint(painter);
    painter.end();
    SaveWhole(path, bytes.data());
}

void WritePng(const QString& path, const QSizeF& page, const Painting& paint) {
    const double scale = PngResolution / PointsPerInch;
    QImage image(static_cast<int>(std::lround(page.width() * scale)),
                 static_cast<int>(std::lround(page.height() * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    const auto dotsPerMetre = static_cast<int>(std::lround(PngResolution / MetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter;
    Begin(painter, image, path);
    painter.scale(scale, scale);
    paint(painter);
    painter.end();
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (!image.save(&bytes, "PNG")) {
        throw CannotWrite(path);
    }
    SaveWhole(path, bytes.data());
}

void WritePicture(const QString& path, const QPageSize& pageSize, const QString& title,
                  const Painting& paint) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QSizeF page = pageSize.size(QPageSize::Point);
    if (suffix == QLatin1String("pdf")) {
        WritePdf(path, pageSize, title, paint);
    } else if (suffix == QLatin1String("svg")) {
        WriteSvg(path, page, title, paint);
    } else if (suffix == QLatin1String("png")) {
        WritePng(path, page, paint);
    } else {
        throw PictureError("cannot tell the format of " + path.toStdString() +
                           " from its name: end it with .pdf, .svg or .png");
    }
    // A generator that could not open its file may still have painted.
    if (!QFileInfo(path).isFile()) {
        throw CannotWrite(path);
    }
}

QPageSize PageSizeOf(Paper paper) {
    return QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
}

} // namespace

QSizeF PaperPoints(Paper paper) {
    return PageSizeOf(paper).size(QPageSize::Point);
}

void WriteChart(const QString& path, const ChartModel& chart, Paper paper) {
    const QString title =
        chart.title.empty() ? QStringLiteral("Design chart") : ToQString(chart.title.front());
    // Landscape: the paper's size turned, as a PDF viewer and a printer take it.
    const QSizeF upright = PaperPoints(paper);
    const QSizeF page(upright.height(), upright.width());
    WritePicture(path, QPageSize(page, QPageSize::Point, title, QPageSize::ExactMatch), title,
                 [&chart, page](QPainter& painter) {
                     const double margin = 36;
                     DesignChart(chart, QRectF(QPointF(margin, margin),
                                               page - QSizeF(2 * margin, 2 * margin)))
                         .Draw(painter);
                 });
}

void WriteReport(const QString& path, const ReportModel& report, Paper paper) {
    const QSizeF page = PaperPoints(paper);
    WritePicture(path, PageSizeOf(paper), ToQString(report.title),
                 [&report, page](QPainter& painter) { ReportPage(report, page).Draw(painter); });
}

void WritePlan(const QString& path, const PlanModel& plan) {
    const QSizeF page(792, 612);
    const QString title = ToQString(plan.title);
    WritePicture(path, QPageSize(page, QPageSize::Point, title, QPageSize::ExactMatch), title,
                 [&plan, page](QPainter& painter) {
                     const double margin = 24;
                     PlanDrawing(plan, QRectF(QPointF(margin, margin),
                                              page - QSizeF(2 * margin, 2 * margin)))
                         .Draw(painter);
                 });
}

void WriteSheets(const QString& path, const job::JobReport& report, const ChartModel& chart,
                 const PlanModel* plan, Paper paper) {
    if (QFileInfo(path).suffix().toLower() != QLatin1String("pdf")) {
        throw PictureError("a report of " + std::to_string(report.sheets.size()) +
                           " sheets is written as PDF: end " + path.toStdString() + " with .pdf");
    }
    const QPageSize pageSize = PageSizeOf(paper);
    const QSizeF page = pageSize.size(QPageSize::Point);
    QPdfWriter writer(path);
    writer.setPageSize(pageSize);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(PdfResolution);
    writer.setTitle(ToQString(report.title.project.empty() ? std::string("Drainage design")
                                                           : report.title.project));
    writer.setCreator(Creator());
    QPainter painter;
    Begin(painter, writer, path);
    painter.scale(PdfResolution / PointsPerInch, PdfResolution / PointsPerInch);
    for (std::size_t sheet = 0; sheet < report.sheets.size(); ++sheet) {
        if (sheet > 0) {
            writer.newPage();
        }
        SheetPage(report, sheet, chart, plan, page).Draw(painter);
    }
    painter.end();
    if (!QFileInfo(path).isFile()) {
        throw CannotWrite(path);
    }
}

void WriteSheet(const QString& path, const job::JobReport& report, const ChartModel& chart,
                const PlanModel* plan, std::size_t sheet, Paper paper) {
    const QSizeF page = PaperPoints(paper);
    WritePicture(
        path, PageSizeOf(paper), ToQString(report.sheets[sheet].title),
        [&](QPainter& painter) { SheetPage(report, sheet, chart, plan, page).Draw(painter); });
}

bool PrintSheets(QPrinter& printer, const job::JobReport& report, const ChartModel& chart,
                 const PlanModel* plan) {
    printer.setFullPage(true);
    printer.setCreator(Creator());
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const double scale = printer.resolution() / PointsPerInch;
    painter.scale(scale, scale);
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Point).size();
    for (std::size_t sheet = 0; sheet < report.sheets.size(); ++sheet) {
        if (sheet > 0 && !printer.newPage()) {
            return false;
        }
        SheetPage(report, sheet, chart, plan, page).Draw(painter);
    }
    return painter.end();
}

bool PrintReport(QPrinter& printer, const ReportModel& report) {
    printer.setFullPage(true);
    printer.setDocName(ToQString(report.title));
    printer.setCreator(Creator());
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const double scale = printer.resolution() / PointsPerInch;
    painter.scale(scale, scale);
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Point).size();
    ReportPage(report, page).Draw(painter);
    return painter.end();
}

} // namespace drainage::report
