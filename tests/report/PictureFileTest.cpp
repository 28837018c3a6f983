#include "report/PictureFile.hpp"
#include "QtPrinters.hpp"
#include "SvgPicture.hpp"
#include "report/DesignChart.hpp"
#include "report/ReportContent.hpp"
#include "report/ReportPage.hpp"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

using namespace drainage;
using namespace drainage::report;

namespace {

// The output of a poppler tool, blanks run together.
QString PopplerText(const char* tool, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromLocal8Bit(tool), arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << tool;
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

ReportModel WorkedExample(const char* sediment = "0") {
    LateralDesign design;
    design.texts.sediment = sediment;
    return *DesignReport(design, "2026-12-22");
}

class PictureFile : public ::testing::Test {
protected:
    QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir folder_;
};

// A job's sheets, saved or printed, one page each in order, every sheet's
// title and text on its page; and every PDF names the program and its
// version as its maker, as a report's footer does.
TEST_F(PictureFile, SheetsSavedOrPrintedHoldEverySheetAndEachPdfItsMaker) {
    job::JobReport job;
    job.title.project = "North field";
    for (const char* title : {"Laterals", "Mains"}) {
        job::Sheet sheet;
        sheet.title = title;
        sheet.blocks.push_back({job::BlockKind::Text, std::string(title) + " as designed"});
        job.sheets.push_back(sheet);
    }
    const ChartModel noChart;
    const QString saved = Path("sheets.pdf");
    WriteSheets(saved, job, noChart, nullptr, Paper::Letter);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    const QString printed = Path("printed-sheets.pdf");
    printer.setOutputFileName(printed);
    ASSERT_TRUE(PrintSheets(printer, job, noChart, nullptr));
    for (const QString& pdf : {saved, printed}) {
        SCOPED_TRACE(pdf.toStdString());
        EXPECT_TRUE(PopplerText(DRAINAGE_PDFINFO, {pdf}).contains(QStringLiteral("Pages: 2")));
        for (const int page : {1, 2}) {
            const QString text =
                PopplerText(DRAINAGE_PDFTOTEXT,
                            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                             QString::number(page), pdf, QStringLiteral("-")});
            const std::string& title = job.sheets[static_cast<std::size_t>(page - 1)].title;
            EXPECT_TRUE(text.contains(Q(title + " as designed")))
                << page << ": " << text.toStdString();
        }
    }

    // The maker: the program and its version, as the report's footer begins.
    const ReportModel report = WorkedExample();
    const QString program = Q(report.footer).section(QLatin1Char(','), 0, 0);
    ASSERT_FALSE(program.isEmpty());
    const QString chart = Path("chart.pdf");
    WriteChart(chart, report.chart, Paper::Letter);
    const QString lateral = Path("report.pdf");
    WriteReport(lateral, report, Paper::Letter);
    for (const QString& pdf : {saved, chart, lateral}) {
        EXPECT_TRUE(
            PopplerText(DRAINAGE_PDFINFO, {pdf}).contains(QStringLiteral("Creator: ") + program))
            << pdf.toStdString();
    }
}

// Each kind of file is one whole file of its kind, on a white page: a PDF
// from its header to its end-of-file mark, an SVG one XML document with
// nothing after it, a PNG from its signature to its end chunk; an SVG or a
// PNG laid on a dark page still shows white where nothing is drawn.
TEST(PictureBytes, EachKindIsOneWholeFileOnAWhitePage) {
    const ReportModel report = WorkedExample();
    const ChartModel chart = report.chart;
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "a report" : "a chart");
        const auto bytes = [&](PictureKind kind) {
            return whole ? ReportBytes(kind, report, Paper::Letter)
                         : ChartBytes(kind, chart, Paper::Letter);
        };
        const QByteArray pdf = bytes(PictureKind::Pdf);
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));

        const QByteArray svg = bytes(PictureKind::Svg);
        QXmlStreamReader xml(svg);
        while (!xml.atEnd()) {
            xml.readNext();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_TRUE(svg.trimmed().endsWith("</svg>"));
        QSvgRenderer renderer(svg);
        ASSERT_TRUE(renderer.isValid());
        QImage onDark(612, 792, QImage::Format_ARGB32);
        onDark.fill(Qt::black);
        {
            QPainter painter(&onDark);
            renderer.render(&painter, QRectF(0, 0, 612, 792));
        }
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(611, 0), QPoint(0, 791), QPoint(611, 791)}) {
            EXPECT_EQ(onDark.pixelColor(corner), QColor(Qt::white)) << "svg";
        }

        const QByteArray png = bytes(PictureKind::Png);
        EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        EXPECT_TRUE(png.endsWith(QByteArray::fromHex("0000000049454e44ae426082")));
        const QImage image = QImage::fromData(png, "PNG");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white)) << "png";
    }
}

// The worked example: 480 and 440 feet, 473.5 before the steps; A 0.0490873866
// ft2 and Q 0.0171252069 ft3/s of a full 3-inch circle, Q / A 0.3488718, and a
// 480-foot lateral 100 feet apart draining 48000 / 43560 acres, 1.1019: each
// to 4 figures, the acres to the hundredth.
TEST_F(PictureFile, PdfReportHoldsEveryInputAndResult) {
    const QString pdf = Path("lateral.pdf");
    WriteReport(pdf, WorkedExample(), Paper::Letter);
    // The page's text with its lines as laid out, so that a label and its value
    // share one.
    const QString text =
        PopplerText(DRAINAGE_PDFTOTEXT, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const char* const expected[] = {
        "Drainage Coefficient (inch/day) 0.375",
        "Spacing (feet) 100",
        "Inside diameter (inches) 3",
        "Slope (%) 0.05",
        "Area (acre) 1.00",
        "Percentage Sedimentation (%) 0",
        "Materials Corrugated plastic tubing",
        "Maximum length (feet) 480",
        "Amount Required (feet) 440",
        "Unstepped capacity length (ft) 473.5",
        "Manning's n 0.01500",
        "Open flow area (ft²) 0.04909",
        "Capacity flowing full (ft³/s) 0.01713",
        "Velocity (ft/s) 0.3489",
        "Area one lateral drains (acres) 1.10",
        "stepped to the next multiple of 10 feet",
        "Inside diameter 3 in, sediment 0 %",
        "This design: 480 ft at 0.05 %",
        "Drainage Laterals 1.0.0, 2026-12-22",
    };
    // No figure in exponent form, none with more digits than it is read to.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d[eE][-+]?\\d"))));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d{6}"))));
    for (const char* line : expected) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(line)))
            << line << "\nin: " << text.toStdString();
    }
    EXPECT_TRUE(PopplerText(DRAINAGE_PDFINFO, {pdf}).contains(QStringLiteral("612 x 792 pts")));

    WriteReport(pdf, WorkedExample(), Paper::A4);
    EXPECT_TRUE(PopplerText(DRAINAGE_PDFINFO, {pdf}).contains(QStringLiteral("(A4)")));
}

TEST_F(PictureFile, SvgChartHasOnePathForEachDiameter) {
    TableDesign table;
    table.diameters = ChartDiameters;
    table.slopes = ChartSlopes;
    const QString svg = Path("chart.svg");
    WriteChart(svg, DesignTableChart(table), Paper::Letter);
    EXPECT_EQ(SvgLineCount(svg), static_cast<int>(ChartDiameters.size()));

    // A diameter none of whose cells can be worked out has no line.
    table.diameters = {"3", "0", "6"};
    WriteChart(svg, DesignTableChart(table), Paper::A4);
    EXPECT_EQ(SvgLineCount(svg), 2);
}

// The report on a Letter page at 150 pixels an inch, read back through the
// page's own layout: the sediment at 20 % of the bore, the design on its line.
TEST_F(PictureFile, PngReportShowsTheSectionAndTheMarkedDesign) {
    const ReportModel model = WorkedExample("20");
    const QString png = Path("lateral.png");
    WriteReport(png, model, Paper::Letter);
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(1275, 1650));
    QDir().mkpath(QStringLiteral(REVIEW_IMAGE_DIR));
    image.save(QStringLiteral(REVIEW_IMAGE_DIR "/design-report.png"));

    const ReportPage page(model, PaperPoints(Paper::Letter));
    const double scale = 150.0 / 72;
    const auto pixel = [&image, scale](QPointF points) {
        return image.pixelColor(static_cast<int>(std::floor(points.x() * scale)),
                                static_cast<int>(std::floor(points.y() * scale)));
    };
    const QColor brown(128, 64, 0);
    const QColor cyan(192, 255, 255);
    EXPECT_EQ(pixel(page.Section().Position(0, 19)), brown);
    EXPECT_EQ(pixel(page.Section().Position(0, 22)), cyan);
    EXPECT_EQ(pixel(page.Section().Position(0, 2)), brown);
    // The sediment's flat top is sharp: one unit above it is the bore's.
    EXPECT_EQ(pixel(page.Section().Position(-30, 19)), brown);
    EXPECT_EQ(pixel(page.Section().Position(-30, 21.5)), cyan);
    // With 20 % sediment the capacity length is 376.79 feet, on the 3-inch line.
    ASSERT_TRUE(model.chart.mark.has_value());
    EXPECT_NEAR(model.chart.mark->at.y, 376.79, 0.01);
    EXPECT_EQ(pixel(page.Chart().Position({0.05, model.chart.mark->at.y})),
              DesignChart::SeriesColour(0));
}

// A box holds whatever is typed: a drainage coefficient of 0.375 and 4,000
// zeros is still 0.375, and its text is cut to its row rather than drawn over
// the label beside it.
TEST_F(PictureFile, ALongInputIsCutToItsRow) {
    const std::string dc = "0.375" + std::string(4000, '0');
    LateralDesign design;
    design.texts.dc = dc;
    const std::optional<ReportModel> model = DesignReport(design, "2026-12-22");
    ASSERT_TRUE(model.has_value());
    const QString pdf = Path("long.pdf");
    WriteReport(pdf, *model, Paper::Letter);
    const QString text =
        PopplerText(DRAINAGE_PDFTOTEXT, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Drainage Coefficient (inch/day) 0.375000")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\u2026"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QString(200, QLatin1Char('0'))));
    EXPECT_TRUE(text.contains(QStringLiteral("Maximum length (feet) 480")));
}

TEST_F(PictureFile, RefusesANameWithNoFormatAndAFolderThatIsNot) {
    const ReportModel model = WorkedExample();
    EXPECT_THROW(WriteReport(Path("lateral.txt"), model, Paper::Letter), PictureError);
    EXPECT_THROW(WriteReport(Path("no-such-folder/lateral.pdf"), model, Paper::Letter),
                 PictureError);
    EXPECT_THROW(WriteReport(Path("no-such-folder/lateral.svg"), model, Paper::Letter),
                 PictureError);
    EXPECT_THROW(WriteReport(Path("no-such-folder/lateral.png"), model, Paper::Letter),
                 PictureError);
    // Letter case of the ending does not matter.
    EXPECT_NO_THROW(WriteReport(Path("LATERAL.PDF"), model, Paper::Letter));
}

// Where Calculate warns there is no report.
TEST(ReportContent, NoReportWhereCalculateWarns) {
    LateralDesign design;
    design.texts.diameter = "0";
    EXPECT_FALSE(DesignReport(design, "2026-12-22").has_value());
    design.texts.diameter = "3";
    design.texts.dc = "-1";
    EXPECT_FALSE(DesignReport(design, "2026-12-22").has_value());
}

TEST(ReportContent, NamesTheFileFromTheDesign) {
    LateralDesign design;
    EXPECT_EQ(ReportBaseName(design), "lateral-3in-0.05pct");
    design.texts.diameter = "4.50";
    design.texts.slope = "1";
    EXPECT_EQ(ReportBaseName(design), "lateral-4.5in-1pct");
}

} // namespace
