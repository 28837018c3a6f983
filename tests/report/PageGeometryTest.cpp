// The geometry of a report page and of a chart, read back from what they
// draw: each table's stripes on every other row from the first, each label
// centred in its row, the chart's frame where its axes end, each tick label
// centred on its grid line and clear of its tick, the title inside its area.
// A label a point out of place fails; the layout itself may change freely.
#include "RecordedPainting.hpp"
#include "report/DesignChart.hpp"
#include "report/LogAxis.hpp"
#include "report/PictureFile.hpp"
#include "report/PipeReport.hpp"
#include "report/ReportContent.hpp"
#include "report/ReportPage.hpp"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using namespace drainage;
using namespace drainage::report;

namespace {

constexpr double Hair = 0.25; // of a point: well under a pixel at any resolution

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

struct Recorded {
    std::vector<DrawnText> texts;
    std::vector<DrawnShape> shapes;
};

template <typename Drawing> Recorded Record(QSizeF size, Drawing draw) {
    RecordedPage page(size);
    {
        QPainter painter(&page);
        draw(painter);
    }
    return {page.Engine().texts, page.Engine().shapes};
}

// The first text drawn from `from` on that is `text`; none when there is none.
std::optional<std::size_t> Find(const Recorded& r, const QString& text, std::size_t from = 0) {
    for (std::size_t i = from; i < r.texts.size(); ++i) {
        if (r.texts[i].text == text) {
            return i;
        }
    }
    return std::nullopt;
}

double MiddleY(const QRectF& box) {
    return box.top() + box.height() / 2;
}

double MiddleX(const QRectF& box) {
    return box.left() + box.width() / 2;
}

TEST(PageGeometry, TablesStripeEveryOtherRowFromTheFirstWithEachLabelCentredInItsRow) {
    const ReportModel model = *DesignReport(LateralDesign{}, "2026-12-22");
    const QSizeF page = PaperPoints(Paper::Letter);
    const Recorded r = Record(page, [&](QPainter& p) { ReportPage(model, page).Draw(p); });
    // The stripes: opaque filled rectangles, not white, as wide as a table.
    std::vector<QRectF> stripes;
    for (const DrawnShape& s : r.shapes) {
        if (s.rectangle && s.brush.isValid() && s.brush.alpha() == 255 && s.brush != Qt::white &&
            s.bounds.width() > page.width() / 3) {
            stripes.push_back(s.bounds);
        }
    }
    ASSERT_FALSE(stripes.empty()) << "no stripes";
    const auto stripeAt = [&stripes](double y) -> std::optional<QRectF> {
        for (const QRectF& s : stripes) {
            if (y > s.top() && y < s.bottom()) {
                return s;
            }
        }
        return std::nullopt;
    };
    std::optional<double> pitch;
    std::optional<double> labelInset;
    std::optional<double> valueInset;
    std::size_t from = 0;
    std::size_t striped = 0;
    double rowType = 0; // the tallest row label's ascent plus descent
    for (const auto* table : {&model.inputs, &model.results, &model.details}) {
        std::optional<double> lastMiddle;
        for (std::size_t i = 0; i < table->size(); ++i) {
            const LabelledValue& row = (*table)[i];
            const std::optional<std::size_t> at = Find(r, Q(row.label), from);
            ASSERT_TRUE(at.has_value()) << row.label;
            from = *at + 1;
            const DrawnText& label = r.texts[*at];
            rowType = std::max(rowType, label.box.height());
            const double middle = MiddleY(label.box);
            // The value: the next text on the same baseline.
            ASSERT_LT(from, r.texts.size());
            const DrawnText& value = r.texts[from];
            EXPECT_NEAR(value.baseline, label.baseline, 1e-9) << row.label;
            EXPECT_GT(value.box.left(), label.box.right()) << row.label;
            if (lastMiddle) {
                const double step = middle - *lastMiddle;
                if (!pitch) {
                    pitch = step;
                }
                EXPECT_NEAR(step, *pitch, 1e-9) << "rows evenly apart, at " << row.label;
            }
            lastMiddle = middle;
            const std::optional<QRectF> stripe = stripeAt(middle);
            EXPECT_EQ(stripe.has_value(), i % 2 == 0) << "row " << i << ", " << row.label;
            if (stripe) {
                ++striped;
                EXPECT_NEAR(MiddleY(*stripe), middle, Hair) << row.label << " centred in its row";
                EXPECT_GE(label.box.top(), stripe->top() - Hair) << row.label;
                EXPECT_LE(label.box.bottom(), stripe->bottom() + Hair) << row.label;
                // Label and value at the same insets from the row's ends in every row.
                const double left = label.box.left() - stripe->left();
                const double right = stripe->right() - value.box.right();
                EXPECT_GT(left, 0) << row.label;
                EXPECT_GT(right, -Hair) << row.label;
                if (!labelInset) {
                    labelInset = left;
                    valueInset = right;
                }
                EXPECT_NEAR(left, *labelInset, 1e-9) << row.label;
                EXPECT_NEAR(right, *valueInset, Hair) << row.label;
            }
        }
    }
    ASSERT_TRUE(pitch.has_value());
    EXPECT_EQ(striped, stripes.size()) << "a stripe under no row";
    for (const QRectF& s : stripes) {
        // A stripe is one row high: striped and plain rows alternate without a gap.
        EXPECT_NEAR(s.height(), *pitch, 1e-9);
    }
    // Each heading stands above its table's first stripe.
    for (const char* heading : {"Inputs", "Results", "Details"}) {
        const std::optional<std::size_t> at = Find(r, QString::fromLatin1(heading));
        ASSERT_TRUE(at.has_value()) << heading;
        const DrawnText& text = r.texts[*at];
        const auto below = std::find_if(stripes.begin(), stripes.end(),
                                        [&](const QRectF& s) { return s.top() >= text.box.top(); });
        ASSERT_NE(below, stripes.end()) << heading;
        EXPECT_LE(text.box.bottom(), below->top() + Hair) << heading;
        // The rows' type is smaller than their heading's: a heading reads as one.
        EXPECT_LT(rowType, text.box.height()) << heading;
    }
}

// Nothing reaches into the half inch at the paper's edges, where printers do
// not print; the title is the first thing on the page and the rule under the
// title block runs below it.
TEST(PageGeometry, EverythingStandsInsideTheMarginsTheTitleFirst) {
    const ReportModel plain = *DesignReport(LateralDesign{}, "2026-12-22");
    // With a job's title block in the foot of the page, as without.
    ReportModel blocked = plain;
    blocked.titleBlock = job::TitleBlock{"North field", "Field 7",    "A. Owner", "B. Designer",
                                         "C. Checker",  "2026-12-22", "",         ""};
    for (const auto& [paper, withBlock] : {std::pair{Paper::Letter, false},
                                           {Paper::A4, false},
                                           {Paper::Letter, true},
                                           {Paper::A4, true}}) {
        SCOPED_TRACE(withBlock ? "with a title block" : "with a footer");
        const ReportModel& model = withBlock ? blocked : plain;
        const QSizeF page = PaperPoints(paper);
        const Recorded r = Record(page, [&](QPainter& p) { ReportPage(model, page).Draw(p); });
        const QRectF printable = QRectF(QPointF(0, 0), page).adjusted(36, 36, -36, -36);
        const auto inside = [&printable](const QRectF& box) {
            return box.left() >= printable.left() && box.right() <= printable.right() &&
                   box.top() >= printable.top() && box.bottom() <= printable.bottom();
        };
        for (const DrawnText& t : r.texts) {
            EXPECT_TRUE(inside(t.box)) << t.text.toStdString();
        }
        for (const DrawnShape& s : r.shapes) {
            if (s.bounds.isNull()) {
                continue; // nothing drawn
            }
            EXPECT_TRUE(inside(s.bounds)) << s.bounds.left() << ", " << s.bounds.top() << " "
                                          << s.bounds.width() << " x " << s.bounds.height();
        }
        const std::optional<std::size_t> title = Find(r, Q(model.title));
        const std::optional<std::size_t> subtitle = Find(r, Q(model.subtitle));
        ASSERT_TRUE(title && subtitle);
        double top = page.height();
        for (const DrawnText& t : r.texts) {
            top = std::min(top, t.box.top());
        }
        EXPECT_EQ(r.texts[*title].box.top(), top) << "the title is the topmost text";
        EXPECT_LE(r.texts[*title].box.bottom(), r.texts[*subtitle].box.top() + Hair);
        EXPECT_NEAR(r.texts[*title].box.left(), r.texts[*subtitle].box.left(), Hair);
        // The first table's heading starts below the subtitle.
        const std::optional<std::size_t> inputs = Find(r, QStringLiteral("Inputs"));
        ASSERT_TRUE(inputs.has_value());
        EXPECT_GE(r.texts[*inputs].box.top(), r.texts[*subtitle].box.bottom());
    }
}

// No text stands on another, and above the rule over the footer stands
// everything but the footer: the chart gives way to the tables above it and
// to the footer below.
// The reports of each kind: a lateral's, in US and metric units, with and
// without sediment, with an input too long for its row, and a pipe's, sized
// and checked (whose tables are longer).
std::vector<ReportModel> EachKindOfReport() {
    std::vector<ReportModel> reports;
    for (const char* sediment : {"0", "20"}) {
        LateralDesign design;
        design.texts.sediment = sediment;
        reports.push_back(*DesignReport(design, "2026-12-22"));
    }
    const LateralDesign metric{StartTexts(UnitSystem::Si), StartMaterial, UnitSystem::Si};
    reports.push_back(*DesignReport(metric, "2026-12-22"));
    LateralDesign longValue;
    longValue.texts.dc = "0.375000000000000000000000000000000000000000000000000000000000000001";
    reports.push_back(*DesignReport(longValue, "2026-12-22"));
    PipeQuestionTexts sized;
    sized.question = PipeQuestion::Size;
    sized.area = "20";
    sized.slope = "0.1";
    reports.push_back(*PipeReport(sized, "2026-12-22"));
    PipeQuestionTexts checked;
    checked.question = PipeQuestion::Check;
    checked.diameter = "4";
    checked.slope = "0.1";
    checked.length = "1300";
    checked.sediment = "20";
    reports.push_back(*PipeReport(checked, "2026-12-22"));
    return reports;
}

TEST(PageGeometry, NoTextOverlapsAnotherAndTheFooterStandsBelowItsRule) {
    for (const ReportModel& model : EachKindOfReport()) {
        SCOPED_TRACE(model.title);
        for (const Paper paper : {Paper::Letter, Paper::A4}) {
            const QSizeF page = PaperPoints(paper);
            const Recorded r = Record(page, [&](QPainter& p) { ReportPage(model, page).Draw(p); });
            for (std::size_t i = 0; i < r.texts.size(); ++i) {
                for (std::size_t j = i + 1; j < r.texts.size(); ++j) {
                    const QRectF overlap = r.texts[i].box.intersected(r.texts[j].box);
                    EXPECT_TRUE(overlap.width() <= Hair || overlap.height() <= Hair)
                        << r.texts[i].text.toStdString() << " on " << r.texts[j].text.toStdString();
                }
            }
            const std::optional<std::size_t> footer = Find(r, Q(model.footer));
            ASSERT_TRUE(footer.has_value());
            // The rule: the lowest line across the page's width above the footer.
            std::optional<double> rule;
            for (const DrawnShape& s : r.shapes) {
                if (!s.rectangle && s.bounds.height() == 0 && s.bounds.width() > page.width() / 2 &&
                    s.bounds.top() <= r.texts[*footer].box.top()) {
                    rule = std::max(rule.value_or(0), s.bounds.top());
                }
            }
            ASSERT_TRUE(rule.has_value());
            for (std::size_t i = 0; i < r.texts.size(); ++i) {
                if (i != *footer) {
                    EXPECT_LE(r.texts[i].box.bottom(), *rule) << r.texts[i].text.toStdString();
                }
            }
        }
    }
}

// A pipe's report marks its design on the chart once, with its ring: no
// dot of a run besides.
TEST(PageGeometry, APipeReportMarksItsDesignOnce) {
    PipeQuestionTexts texts;
    texts.question = PipeQuestion::Check;
    texts.diameter = "6";
    texts.slope = "0.2";
    texts.area = "5";
    const ReportModel model = *PipeReport(texts, "2026-12-22");
    const QSizeF page = PaperPoints(Paper::Letter);
    const ReportPage laid(model, page);
    const Recorded r = Record(page, [&](QPainter& p) { laid.Draw(p); });
    const QRectF plot = laid.Chart().PlotArea();
    int rings = 0;
    int blackDots = 0;
    for (const DrawnShape& s : r.shapes) {
        if (s.rectangle || !plot.intersects(s.bounds) || s.bounds.width() > 20) {
            continue;
        }
        rings += !s.brush.isValid() && s.pen == Qt::black ? 1 : 0;
        blackDots += s.brush == Qt::black ? 1 : 0;
    }
    EXPECT_EQ(rings, 1);
    EXPECT_EQ(blackDots, 0);
}

ChartModel TwoLines() {
    ChartModel chart;
    chart.title = {"Design chart", "Drainage coefficient 0.375 in/day"};
    chart.xLabel = "Spacing (ft)";
    chart.yLabel = "Maximum length (ft)";
    chart.series = {{"3 in", {{20, 30}, {100, 600}, {700, 2000}}},
                    {"4 in", {{20, 80}, {100, 1500}, {700, 9000}}}};
    chart.mark = ChartMark{{100, 600}, "480 ft at 100 ft", std::nullopt, false};
    return chart;
}

TEST(ChartGeometry, FrameTicksAndLabelsWhereTheAxesPutThem) {
    const ChartModel model = TwoLines();
    const QRectF area(30, 20, 660, 430);
    const DesignChart chart(model, area);
    const Recorded r = Record(QSizeF(720, 468), [&](QPainter& p) { chart.Draw(p); });
    const QRectF plot = chart.PlotArea();
    const LogAxis& x = chart.XAxis();
    const LogAxis& y = chart.YAxis();
    // The frame: an unfilled black rectangle, from the axes' low ends to their high.
    const auto frame = std::find_if(r.shapes.begin(), r.shapes.end(), [](const DrawnShape& s) {
        return s.rectangle && !s.brush.isValid() && s.pen == Qt::black;
    });
    ASSERT_NE(frame, r.shapes.end());
    EXPECT_NEAR(frame->bounds.left(), x.Position(x.Low()), 1e-9);
    EXPECT_NEAR(frame->bounds.right(), x.Position(x.High()), 1e-9);
    EXPECT_NEAR(frame->bounds.bottom(), y.Position(y.Low()), 1e-9);
    EXPECT_NEAR(frame->bounds.top(), y.Position(y.High()), 1e-9);
    EXPECT_EQ(frame->bounds, plot);
    EXPECT_TRUE(area.contains(plot));

    // The tick below the frame at a place along x (or left of it along y):
    // the black line from the frame outward.
    const auto tickEnd = [&](bool alongX, double at) -> std::optional<double> {
        std::optional<double> end;
        for (const DrawnShape& s : r.shapes) {
            if (s.rectangle || s.pen != Qt::black) {
                continue;
            }
            if (alongX && std::fabs(s.bounds.left() - at) < 1e-6 &&
                std::fabs(s.bounds.top() - plot.bottom()) < 1e-6 && s.bounds.height() > 0) {
                end = std::max(end.value_or(-1e9), s.bounds.bottom());
            }
            if (!alongX && std::fabs(s.bounds.top() - at) < 1e-6 &&
                std::fabs(s.bounds.right() - plot.left()) < 1e-6 && s.bounds.width() > 0) {
                end = std::min(end.value_or(1e9), s.bounds.left());
            }
        }
        return end;
    };
    for (const double decade : x.Decades()) {
        const std::optional<std::size_t> at = Find(r, Q(LogAxis::DecadeLabel(decade)));
        ASSERT_TRUE(at.has_value()) << decade;
        const QRectF& box = r.texts[*at].box;
        EXPECT_NEAR(MiddleX(box), x.Position(decade), Hair) << "x label " << decade;
        const std::optional<double> tick = tickEnd(true, x.Position(decade));
        ASSERT_TRUE(tick.has_value()) << decade;
        EXPECT_GT(*tick, plot.bottom()) << decade;
        // Clear of the tick's end and close to it.
        EXPECT_GT(box.top(), *tick) << "x label " << decade;
        EXPECT_LT(box.top(), *tick + 3) << "x label " << decade;
    }
    const std::vector<double> xDecades = x.Decades();
    for (const double decade : y.Decades()) {
        // The x labels come first: a decade on both axes is the second of its texts.
        const QString text = Q(LogAxis::DecadeLabel(decade));
        const bool onBoth = std::find(xDecades.begin(), xDecades.end(), decade) != xDecades.end();
        const std::optional<std::size_t> at = Find(r, text, onBoth ? *Find(r, text) + 1 : 0);
        ASSERT_TRUE(at.has_value()) << decade;
        const QRectF& box = r.texts[*at].box;
        EXPECT_NEAR(MiddleY(box), y.Position(decade), Hair) << "y label " << decade;
        const std::optional<double> tick = tickEnd(false, y.Position(decade));
        ASSERT_TRUE(tick.has_value()) << decade;
        EXPECT_LT(box.right(), *tick) << "y label " << decade;
        EXPECT_GT(box.right(), *tick - 4) << "y label " << decade;
        EXPECT_GE(box.left(), area.left()) << "y label " << decade;
    }

    // The title lines centred across the area, inside it and above the plot,
    // which starts within a line of them.
    double below = area.top();
    for (const std::string& line : model.title) {
        const std::optional<std::size_t> at = Find(r, Q(line));
        ASSERT_TRUE(at.has_value()) << line;
        const QRectF& box = r.texts[*at].box;
        EXPECT_NEAR(MiddleX(box), MiddleX(area), Hair) << line;
        EXPECT_GE(box.top(), below - Hair) << line;
        EXPECT_LE(box.bottom(), plot.top()) << line;
        below = box.bottom();
    }
    EXPECT_LT(plot.top() - below, 16) << "a line's room left empty over the plot";
    // The axes' labels: centred on the plot, outside it, inside the area.
    const std::optional<std::size_t> xLabel = Find(r, Q(model.xLabel));
    const std::optional<std::size_t> yLabel = Find(r, Q(model.yLabel));
    ASSERT_TRUE(xLabel && yLabel);
    EXPECT_NEAR(MiddleX(r.texts[*xLabel].box), MiddleX(plot), Hair);
    EXPECT_GT(r.texts[*xLabel].box.top(), plot.bottom());
    EXPECT_LE(r.texts[*xLabel].box.bottom(), area.bottom() + Hair);
    EXPECT_NEAR(MiddleY(r.texts[*yLabel].box), MiddleY(plot), Hair);
    EXPECT_LT(r.texts[*yLabel].box.right(), plot.left());
    EXPECT_GE(r.texts[*yLabel].box.left(), area.left() - Hair);

    // Each line's label in the column right of the plot, inside the area.
    for (const ChartSeries& series : model.series) {
        const std::optional<std::size_t> at = Find(r, Q(series.label));
        ASSERT_TRUE(at.has_value()) << series.label;
        const QRectF& box = r.texts[*at].box;
        EXPECT_GE(box.left(), plot.right()) << series.label;
        EXPECT_LE(box.right(), area.right() + Hair) << series.label;
        EXPECT_GE(box.top(), plot.top() - Hair) << series.label;
        EXPECT_LE(box.bottom(), plot.bottom() + Hair) << series.label;
    }
    // The mark: a ring round its point, its label beside the ring, clear of it.
    const QPointF mark = chart.Position(model.mark->at);
    const auto ring = std::find_if(r.shapes.begin(), r.shapes.end(), [&](const DrawnShape& s) {
        return !s.rectangle && !s.brush.isValid() && s.pen == Qt::black &&
               std::fabs(MiddleX(s.bounds) - mark.x()) < 1e-9 &&
               std::fabs(MiddleY(s.bounds) - mark.y()) < 1e-9;
    });
    ASSERT_NE(ring, r.shapes.end());
    const std::optional<std::size_t> label = Find(r, Q(model.mark->label));
    ASSERT_TRUE(label.has_value());
    const QRectF& text = r.texts[*label].box;
    const QRectF overlap = text.intersected(ring->bounds);
    EXPECT_TRUE(overlap.width() <= Hair || overlap.height() <= Hair) << "over its ring";
    EXPECT_TRUE(text.adjusted(-6, -6, 6, 6).intersects(ring->bounds)) << "apart from its ring";
}

// The ticks between the labelled ones stand on the outside of the frame, as
// the labelled ones do, and shorter than those, so that they mark the scale
// without reaching into the plot, where a stroke of black would read as a
// line of the design; inside the frame only the grey grid marks the scale.
TEST(ChartGeometry, MinorTicksStandOutsideTheFrameShorterThanTheLabelledOnes) {
    const ChartModel model = TwoLines();
    const DesignChart chart(model, QRectF(30, 20, 660, 430));
    const Recorded r = Record(QSizeF(720, 468), [&](QPainter& p) { chart.Draw(p); });
    const QRectF plot = chart.PlotArea();
    // The black strokes along an axis at a place: lines (not the frame) of no
    // width across the axis, each as its two ends along it.
    struct Stroke {
        double from;
        double to;
    };
    const auto strokesAt = [&](bool alongX, double at) {
        std::vector<Stroke> found;
        for (const DrawnShape& s : r.shapes) {
            if (s.rectangle || s.pen != Qt::black) {
                continue;
            }
            if (alongX && s.bounds.width() < 1e-9 && std::fabs(s.bounds.left() - at) < 1e-6) {
                found.push_back({s.bounds.top(), s.bounds.bottom()});
            }
            if (!alongX && s.bounds.height() < 1e-9 && std::fabs(s.bounds.top() - at) < 1e-6) {
                found.push_back({s.bounds.left(), s.bounds.right()});
            }
        }
        return found;
    };
    for (const bool alongX : {true, false}) {
        SCOPED_TRACE(alongX ? "x axis" : "y axis");
        const LogAxis& axis = alongX ? chart.XAxis() : chart.YAxis();
        // The frame's edge the ticks stand on, and the way out of the plot.
        const double edge = alongX ? plot.bottom() : plot.left();
        const double outward = alongX ? 1 : -1;
        double labelled = 1e9; // the shortest labelled tick
        for (const double decade : axis.Decades()) {
            for (const Stroke& s : strokesAt(alongX, axis.Position(decade))) {
                labelled = std::min(labelled, s.to - s.from);
            }
        }
        ASSERT_LT(labelled, 1e9) << "no labelled tick";
        const std::vector<double> minor = axis.MinorTicks();
        ASSERT_FALSE(minor.empty());
        for (const double tick : minor) {
            if (std::fabs(tick - axis.Low()) <= 1e-9 * tick ||
                std::fabs(tick - axis.High()) <= 1e-9 * tick) {
                continue; // an end's labelled tick stands there
            }
            const std::vector<Stroke> strokes = strokesAt(alongX, axis.Position(tick));
            ASSERT_EQ(strokes.size(), 1u) << tick;
            const Stroke& s = strokes.front();
            const double inner = outward > 0 ? s.from : s.to;
            const double outer = outward > 0 ? s.to : s.from;
            EXPECT_NEAR(inner, edge, 1e-9) << tick << ": from the frame's edge";
            EXPECT_GT((outer - edge) * outward, 0) << tick << ": outward, not into the plot";
            EXPECT_LT(s.to - s.from, labelled) << tick << ": shorter than a labelled tick";
        }
    }
    // Nothing black stands inside the frame but the mark's ring: no tick, no
    // stroke across the plot.
    const QRectF inside = plot.adjusted(0.5, 0.5, -0.5, -0.5);
    const QPointF mark = chart.Position(model.mark->at);
    for (const DrawnShape& s : r.shapes) {
        // (a stroke's box has no width or no height: QRectF::intersects would miss it)
        const bool within = s.bounds.right() > inside.left() && s.bounds.left() < inside.right() &&
                            s.bounds.bottom() > inside.top() && s.bounds.top() < inside.bottom();
        if (s.rectangle || s.pen != Qt::black || !within || s.bounds.contains(mark)) {
            continue;
        }
        ADD_FAILURE() << "a black stroke inside the plot at " << s.bounds.left() << ", "
                      << s.bounds.top() << ", " << s.bounds.width() << " x " << s.bounds.height();
    }
}

// The grid in two weights: the decades' lines as heavy as the frame in a mid
// grey, the lines between them lighter and thinner, so that the decades read
// first and neither is taken for the frame or for a line of the design.
TEST(ChartGeometry, DecadeLinesAtTheFramesWeightTheOthersLighter) {
    const ChartModel model = TwoLines();
    const DesignChart chart(model, QRectF(30, 20, 660, 430));
    const Recorded r = Record(QSizeF(720, 468), [&](QPainter& p) { chart.Draw(p); });
    const QRectF plot = chart.PlotArea();
    const auto frame = std::find_if(r.shapes.begin(), r.shapes.end(), [](const DrawnShape& s) {
        return s.rectangle && !s.brush.isValid() && s.pen == Qt::black;
    });
    ASSERT_NE(frame, r.shapes.end());
    ASSERT_GT(frame->penWidth, 0);
    // The grid lines across the plot at a place along an axis: frame edge to
    // frame edge, in a grey.
    const auto across = [&](bool alongX, double at) {
        std::vector<DrawnShape> found;
        for (const DrawnShape& s : r.shapes) {
            const bool full =
                alongX ? std::fabs(s.bounds.left() - at) < 1e-6 && s.bounds.width() < 1e-6 &&
                             std::fabs(s.bounds.top() - plot.top()) < 1e-6 &&
                             std::fabs(s.bounds.bottom() - plot.bottom()) < 1e-6
                       : std::fabs(s.bounds.top() - at) < 1e-6 && s.bounds.height() < 1e-6 &&
                             std::fabs(s.bounds.left() - plot.left()) < 1e-6 &&
                             std::fabs(s.bounds.right() - plot.right()) < 1e-6;
            if (full && !s.rectangle && s.pen.isValid() && s.pen != Qt::black) {
                found.push_back(s);
            }
        }
        return found;
    };
    const auto grey = [](const QColor& c) { return c.red() == c.green() && c.green() == c.blue(); };
    std::vector<DrawnShape> major;
    std::vector<DrawnShape> minor;
    for (const bool alongX : {true, false}) {
        const LogAxis& axis = alongX ? chart.XAxis() : chart.YAxis();
        for (const double decade : axis.Decades()) {
            const std::vector<DrawnShape> lines = across(alongX, axis.Position(decade));
            ASSERT_EQ(lines.size(), 1u) << (alongX ? "x " : "y ") << decade;
            major.push_back(lines.front());
        }
        for (const double tick : axis.MinorTicks()) {
            const std::vector<DrawnShape> lines = across(alongX, axis.Position(tick));
            ASSERT_EQ(lines.size(), 1u) << (alongX ? "x " : "y ") << tick;
            minor.push_back(lines.front());
        }
    }
    ASSERT_FALSE(major.empty());
    ASSERT_FALSE(minor.empty());
    for (const DrawnShape& line : major) {
        EXPECT_DOUBLE_EQ(line.penWidth, frame->penWidth);
        EXPECT_TRUE(grey(line.pen)) << line.pen.name().toStdString();
        EXPECT_EQ(line.pen, major.front().pen);
    }
    for (const DrawnShape& line : minor) {
        EXPECT_LT(line.penWidth, major.front().penWidth);
        EXPECT_TRUE(grey(line.pen)) << line.pen.name().toStdString();
        // Lighter than the decades', which are lighter than the frame's black.
        EXPECT_GT(line.pen.red(), major.front().pen.red());
    }
    EXPECT_GT(major.front().pen.red(), 0);
}

// Each line's label in the column right of the plot, joined to the line's end
// by a thin line of its colour that ends just short of the label's text at
// the text's middle height: reaching it, never running into it.
TEST(ChartGeometry, EachLinesLabelIsJoinedToItsEndShortOfTheText) {
    ChartModel model = TwoLines();
    // Two more lines ending close to the first two, so that their labels move apart.
    model.series.push_back({"5 in", {{20, 35}, {700, 2100}}});
    model.series.push_back({"6 in", {{20, 90}, {700, 9300}}});
    const DesignChart chart(model, QRectF(30, 20, 660, 430));
    const Recorded r = Record(QSizeF(720, 468), [&](QPainter& p) { chart.Draw(p); });
    const QRectF plot = chart.PlotArea();
    for (std::size_t i = 0; i < model.series.size(); ++i) {
        const ChartSeries& series = model.series[i];
        const std::optional<std::size_t> at = Find(r, Q(series.label));
        ASSERT_TRUE(at.has_value()) << series.label;
        const QRectF& text = r.texts[*at].box;
        const QPointF end = chart.Position(series.points.back());
        std::vector<DrawnShape> leaders;
        for (const DrawnShape& s : r.shapes) {
            if (!s.rectangle && s.pen == DesignChart::SeriesColour(i) &&
                s.bounds.right() > plot.right()) {
                leaders.push_back(s);
            }
        }
        ASSERT_EQ(leaders.size(), 1u) << series.label;
        const QRectF& leader = leaders.front().bounds;
        EXPECT_NEAR(leader.left(), end.x(), 1e-9) << series.label;
        EXPECT_LE(leader.right(), text.left()) << series.label << ": into its text";
        EXPECT_GT(leader.right(), text.left() - 2) << series.label << ": short of its text";
        // One end at the line's end, the other at the text's middle height.
        const bool downward = std::fabs(leader.top() - end.y()) < 1e-9;
        EXPECT_TRUE(downward || std::fabs(leader.bottom() - end.y()) < 1e-9) << series.label;
        EXPECT_NEAR(downward ? leader.bottom() : leader.top(), MiddleY(text), Hair) << series.label;
        EXPECT_LT(leaders.front().penWidth, 1.3) << "thinner than the line itself";
    }
}

// A point's label has the same room inside the frame at the plot's foot as
// at its top: a point a given distance under the top has its label above it
// exactly when, the same distance over the foot and its place above taken
// by another point's dot, the label fits below it.
TEST(ChartGeometry, APointsLabelHasAsMuchRoomAtTheFootAsAtTheTop) {
    ChartModel corners;
    corners.points = {{{1, 1}, "", std::nullopt, false}, {{1000, 1000}, "", std::nullopt, false}};
    const QRectF area(0, 0, 720, 468);
    const DesignChart frame(corners, area);
    const QRectF plot = frame.PlotArea();
    const LogAxis& x = frame.XAxis();
    const LogAxis& y = frame.YAxis();
    const double middle = MiddleX(plot);
    const auto labelSide = [&](const ChartModel& model, double pointY) {
        const DesignChart chart(model, area);
        EXPECT_EQ(chart.PlotArea(), plot);
        const Recorded r = Record(QSizeF(720, 468), [&](QPainter& p) { chart.Draw(p); });
        const std::optional<std::size_t> at = Find(r, QStringLiteral("run"));
        EXPECT_TRUE(at.has_value());
        const QRectF box = at ? r.texts[*at].box : QRectF();
        return box.bottom() < pointY ? -1 : box.top() > pointY ? 1 : 0;
    };
    int above = 0;
    int notAbove = 0;
    // Distances a quarter point apart, none on a point's boundary to the bit.
    for (int k = 0; k < 48; ++k) {
        const double d = 10.125 + 0.25 * k;
        ChartModel top = corners;
        top.points.push_back(
            {{x.Value(middle), y.Value(plot.top() + d)}, "run", std::nullopt, false});
        ChartModel foot = corners;
        foot.points.push_back(
            {{x.Value(middle), y.Value(plot.bottom() - d)}, "run", std::nullopt, false});
        foot.points.push_back(
            {{x.Value(middle + 10), y.Value(plot.bottom() - d - 10)}, "", std::nullopt, false});
        const bool labelAbove = labelSide(top, plot.top() + d) < 0;
        const bool labelBelow = labelSide(foot, plot.bottom() - d) > 0;
        EXPECT_EQ(labelAbove, labelBelow) << d << " pt from the frame";
        (labelAbove ? above : notAbove) += 1;
    }
    // Both sides of the boundary were tried.
    EXPECT_GT(above, 0);
    EXPECT_GT(notAbove, 0);
}

// A crowded chart as a reader sees it: runs at one place drawn side by side,
// runs close together, runs at the frame's corners and a slow run among
// them. Every label stands inside the plot (not over the frame, the tick
// labels or the lines' labels beside it), covers no other label, no dot,
// marker or ring, and lies across no line (the design's label, on its white
// ground, would hide it), and stands beside its own point or is joined to it
// by a line from the point to the label's edge.
TEST(ChartGeometry, EveryPointsLabelInsideThePlotClearOfTheRestAndBesideItsPoint) {
    ChartModel model;
    model.title = {"Pipe capacity"};
    model.series = {{"4 in", {{0.05, 0.02}, {0.1, 0.028}, {0.2, 0.04}, {0.5, 0.063}, {1, 0.089}}},
                    {"6 in", {{0.05, 0.06}, {0.1, 0.085}, {0.2, 0.12}, {0.5, 0.19}, {1, 0.27}}}};
    model.mark = ChartMark{{0.2, 0.12}, "6 in at 0.2 %", std::nullopt, false};
    const auto run = [](double grade, double flow, const char* id, bool slow = false) {
        return ChartMark{{grade, flow}, id, std::size_t{0}, slow};
    };
    model.points = {
        run(0.2, 0.03, "A1, A2, A3"), run(0.2, 0.03, "A4"),         run(0.2, 0.03, "A5"),
        run(0.2, 0.031, "B1"),        run(0.21, 0.029, "B2", true), run(0.19, 0.032, "B3"),
        run(0.05, 0.02, "C1"),        run(1, 0.27, "C2"),           run(0.05, 0.27, "C3"),
        run(1, 0.02, "C4"),           run(0.2, 0.12, "M"),          run(0.21, 0.115, "S1"),
    };
    const QRectF area(0, 0, 720, 468);
    {
        // A run ten points left of the design, whose label would reach over
        // the design's ring were the ring not in its way.
        const DesignChart laid(model, area);
        const QPointF mark = laid.Position(model.mark->at);
        model.points.push_back(run(laid.XAxis().Value(mark.x() - 10), model.mark->at.y, "R7"));
    }
    const DesignChart chart(model, area);
    {
        QImage image(720, 468, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        chart.Draw(painter);
        painter.end();
        QDir().mkpath(QStringLiteral(REVIEW_IMAGE_DIR));
        image.save(QStringLiteral(REVIEW_IMAGE_DIR "/crowded-chart.png"));
    }
    const Recorded r = Record(area.size(), [&](QPainter& p) { chart.Draw(p); });
    const QRectF plot = chart.PlotArea();
    const auto covers = [](const QRectF& a, const QRectF& b) {
        const QRectF overlap = a.intersected(b);
        return overlap.width() > Hair && overlap.height() > Hair;
    };
    // The dots, markers and rings: small closed shapes inside the plot, each
    // as far as its stroke reaches.
    std::vector<QRectF> marks;
    for (const DrawnShape& s : r.shapes) {
        const bool small = s.bounds.width() > 0.5 && s.bounds.height() > 0.5 &&
                           s.bounds.width() < 16 && s.bounds.height() < 16;
        if (!s.rectangle && small && plot.contains(s.bounds.center())) {
            const double stroke = s.penWidth / 2;
            marks.push_back(s.bounds.adjusted(-stroke, -stroke, stroke, stroke));
        }
    }
    ASSERT_GT(marks.size(), model.points.size());
    std::vector<std::pair<std::string, QRectF>> labels;
    labels.emplace_back(model.mark->label, QRectF());
    for (const ChartMark& point : model.points) {
        labels.emplace_back(point.label, QRectF());
    }
    for (auto& [text, box] : labels) {
        const std::optional<std::size_t> at = Find(r, Q(text));
        ASSERT_TRUE(at.has_value()) << text;
        box = r.texts[*at].box;
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto& [text, box] = labels[i];
        EXPECT_TRUE(plot.adjusted(-Hair, -Hair, Hair, Hair).contains(box)) << text;
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(covers(box, labels[j].second)) << text << " on " << labels[j].first;
        }
        for (const QRectF& mark : marks) {
            EXPECT_FALSE(covers(box, mark))
                << text << " over a dot at " << mark.center().x() << ", " << mark.center().y();
        }
        // Across no line: no point of a line, a hundredth of a stretch at a
        // time, inside the label's box.
        const QRectF inside = box.adjusted(Hair, Hair, -Hair, -Hair);
        for (const ChartSeries& series : model.series) {
            for (std::size_t p = 1; p < series.points.size(); ++p) {
                const QPointF from = chart.Position(series.points[p - 1]);
                const QPointF to = chart.Position(series.points[p]);
                for (int k = 0; k <= 100; ++k) {
                    const QPointF on = from + (to - from) * (k / 100.0);
                    EXPECT_FALSE(inside.contains(on)) << text << " across the line " << series.label
                                                      << " at " << on.x() << ", " << on.y();
                }
            }
        }
        // Beside a dot, ring or marker (within a label's height of its
        // edge), or joined to one by a line that ends at the label's box.
        const auto near = [&box](const QRectF& mark) {
            return box.adjusted(-10, -10, 10, 10).intersects(mark);
        };
        const bool beside = std::any_of(marks.begin(), marks.end(), near);
        const bool joined = std::any_of(r.shapes.begin(), r.shapes.end(), [&](const DrawnShape& s) {
            if (s.rectangle || s.bounds.width() + s.bounds.height() < 10) {
                return false;
            }
            const bool fromMark = std::any_of(marks.begin(), marks.end(), [&](const QRectF& m) {
                return m.contains(s.bounds.topLeft()) || m.contains(s.bounds.topRight()) ||
                       m.contains(s.bounds.bottomLeft()) || m.contains(s.bounds.bottomRight());
            });
            return fromMark && s.bounds.adjusted(-3, -3, 3, 3).intersects(box) &&
                   !covers(s.bounds, box);
        });
        EXPECT_TRUE(beside || joined) << text << " stands apart from every point";
    }
}

// Runs at one grade and flow stand side by side in a row at the point's
// height, the first on the point itself: each dot clear of the next, so that
// none hides another, and closer to it than a dot's radius, so that the row
// reads as one place rather than as runs at steeper grades.
TEST(ChartGeometry, RunsAtOnePlaceStandSideBySideInACloseRow) {
    ChartModel model;
    model.series = {{"line", {{0.1, 0.01}, {1, 0.1}}}};
    model.points = {{{0.2, 0.03}, "", std::nullopt, false},
                    {{0.2, 0.03}, "", std::nullopt, false},
                    {{0.2, 0.03}, "", std::nullopt, false}};
    const DesignChart chart(model, QRectF(0, 0, 720, 468));
    const Recorded r = Record(QSizeF(720, 468), [&](QPainter& p) { chart.Draw(p); });
    std::vector<QRectF> dots;
    for (const DrawnShape& s : r.shapes) {
        if (!s.rectangle && s.brush == DesignChart::PointColour()) {
            dots.push_back(s.bounds);
        }
    }
    ASSERT_EQ(dots.size(), 3u);
    std::sort(dots.begin(), dots.end(),
              [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    const QPointF at = chart.Position({0.2, 0.03});
    EXPECT_NEAR(dots.front().center().x(), at.x(), 1e-9);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        EXPECT_NEAR(dots[i].center().y(), at.y(), 1e-9) << i;
        if (i > 0) {
            const double gap = dots[i].left() - dots[i - 1].right();
            EXPECT_GT(gap, 0) << "dot " << i << " on the one before";
            EXPECT_LT(gap, dots[i].width() / 2) << "dot " << i << " apart from the one before";
        }
    }
}

// Each marker true to its name and centred on its point across the line,
// so that a line's points lie where its marks are read: the circles and the
// square as tall as wide and centred on the point both ways, the diamond
// balanced about it both ways, the triangle pointing down the one pointing up
// turned over, so that the two are told apart by which way they point alone.
TEST(ChartGeometry, EachMarkerIsTrueToItsShapeAndCentredOnItsPoint) {
    const QPointF at(100, 100);
    const double radius = 3;
    const auto drawn = [&](MarkerShape shape) {
        const Recorded r = Record(QSizeF(200, 200), [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            DesignChart::DrawMarker(p, shape, at, radius);
        });
        EXPECT_EQ(r.shapes.size(), 1u);
        return r.shapes.empty() ? DrawnShape{} : r.shapes.front();
    };
    const auto bounds = [&](MarkerShape shape) { return drawn(shape).bounds; };
    // Whether each corner has its match in the other shape, mirrored by `turn`.
    const auto matched = [](const std::vector<QPointF>& a, const std::vector<QPointF>& b,
                            const std::function<QPointF(QPointF)>& turn) {
        return !a.empty() && std::all_of(a.begin(), a.end(), [&](const QPointF& p) {
            return std::any_of(b.begin(), b.end(), [&](const QPointF& q) {
                return QLineF(turn(p), q).length() < 1e-9;
            });
        });
    };
    for (const MarkerShape shape :
         {MarkerShape::Circle, MarkerShape::Square, MarkerShape::Diamond, MarkerShape::Hollow}) {
        const QRectF b = bounds(shape);
        SCOPED_TRACE(static_cast<int>(shape));
        EXPECT_NEAR(b.center().x(), at.x(), 1e-9);
        EXPECT_NEAR(b.center().y(), at.y(), 1e-9);
        if (shape != MarkerShape::Diamond) {
            EXPECT_NEAR(b.width(), b.height(), 1e-9);
        }
        EXPECT_GT(b.width(), radius) << "drawn at about its radius";
        EXPECT_LT(b.width(), 3 * radius);
    }
    const QRectF up = bounds(MarkerShape::TriangleUp);
    const QRectF down = bounds(MarkerShape::TriangleDown);
    EXPECT_NEAR(up.center().x(), at.x(), 1e-9);
    EXPECT_NEAR(down.center().x(), at.x(), 1e-9);
    EXPECT_NEAR(up.width(), down.width(), 1e-9);
    EXPECT_NEAR(at.y() - up.top(), down.bottom() - at.y(), 1e-9) << "the points";
    EXPECT_NEAR(up.bottom() - at.y(), at.y() - down.top(), 1e-9) << "the bases";
    EXPECT_GT(at.y() - up.top(), up.bottom() - at.y()) << "pointing up";
    // Corner by corner: the diamond the same turned half round its point
    // and mirrored across it, each triangle mirrored left to right, the
    // triangle pointing down the other mirrored top to bottom.
    const auto half = [&at](QPointF p) { return 2 * at - p; };
    const auto across = [&at](QPointF p) { return QPointF(2 * at.x() - p.x(), p.y()); };
    const auto upDown = [&at](QPointF p) { return QPointF(p.x(), 2 * at.y() - p.y()); };
    const std::vector<QPointF> diamond = drawn(MarkerShape::Diamond).points;
    EXPECT_TRUE(matched(diamond, diamond, half));
    EXPECT_TRUE(matched(diamond, diamond, across));
    const std::vector<QPointF> pointingUp = drawn(MarkerShape::TriangleUp).points;
    const std::vector<QPointF> pointingDown = drawn(MarkerShape::TriangleDown).points;
    EXPECT_TRUE(matched(pointingUp, pointingUp, across));
    EXPECT_TRUE(matched(pointingUp, pointingDown, upDown));
    EXPECT_TRUE(matched(pointingDown, pointingUp, upDown));
}

// A chart with nothing to plot still shows its frame and its axes, each
// over one decade from 1 to 10, named at both ends, and draws nowhere off
// the page.
TEST(ChartGeometry, AnEmptyChartShowsItsAxesOverOneDecade) {
    const QRectF area(0, 0, 720, 468);
    const ChartModel empty;
    const DesignChart chart(empty, area);
    for (const LogAxis* axis : {&chart.XAxis(), &chart.YAxis()}) {
        EXPECT_DOUBLE_EQ(axis->Low(), 1);
        EXPECT_DOUBLE_EQ(axis->High(), 10);
    }
    const Recorded r = Record(area.size(), [&](QPainter& p) { chart.Draw(p); });
    const QRectF plot = chart.PlotArea();
    EXPECT_NEAR(chart.XAxis().Position(1), plot.left(), 1e-9);
    EXPECT_NEAR(chart.XAxis().Position(10), plot.right(), 1e-9);
    EXPECT_NEAR(chart.YAxis().Position(1), plot.bottom(), 1e-9);
    EXPECT_NEAR(chart.YAxis().Position(10), plot.top(), 1e-9);
    for (const DrawnShape& s : r.shapes) {
        EXPECT_TRUE(std::isfinite(s.bounds.left()) && std::isfinite(s.bounds.top()) &&
                    std::isfinite(s.bounds.width()) && std::isfinite(s.bounds.height()));
        // (by the edges: QRectF::contains takes a line's box for empty)
        EXPECT_TRUE(s.bounds.left() >= area.left() - 1 && s.bounds.right() <= area.right() + 1 &&
                    s.bounds.top() >= area.top() - 1 && s.bounds.bottom() <= area.bottom() + 1);
    }
    int ones = 0;
    int tens = 0;
    for (const DrawnText& t : r.texts) {
        ones += t.text == QStringLiteral("1") ? 1 : 0;
        tens += t.text == QStringLiteral("10") ? 1 : 0;
    }
    EXPECT_EQ(ones, 2) << "1 at the foot of each axis";
    EXPECT_EQ(tens, 2) << "10 at the head of each axis";
}

// A chart of one point alone (a network of one run, a design with no
// lines) spans that point on both axes, a step either side, and draws it
// inside the frame.
TEST(ChartGeometry, AChartOfOnePointSpansIt) {
    for (const ChartPoint at : {ChartPoint{50, 0.3}, ChartPoint{0.2, 10}}) {
        ChartModel model;
        model.points = {{at, "run", std::nullopt, false}};
        const DesignChart chart(model, QRectF(0, 0, 720, 468));
        EXPECT_LT(chart.XAxis().Low(), at.x);
        EXPECT_GT(chart.XAxis().High(), at.x);
        EXPECT_LT(chart.YAxis().Low(), at.y);
        EXPECT_GT(chart.YAxis().High(), at.y);
        EXPECT_TRUE(chart.PlotArea().contains(chart.Position(at))) << at.x << ", " << at.y;
    }
}

// A point's label is a note beside the design: in smaller type than the
// mark's label, and that smaller than the chart's title.
TEST(ChartGeometry, PointLabelsInSmallerTypeThanTheMarksAndTheTitle) {
    ChartModel model = TwoLines();
    model.points.push_back({{300, 1000}, "run 7", std::nullopt, false});
    const DesignChart chart(model, QRectF(30, 20, 660, 430));
    const Recorded r = Record(QSizeF(720, 468), [&](QPainter& p) { chart.Draw(p); });
    const std::optional<std::size_t> point = Find(r, QStringLiteral("run 7"));
    const std::optional<std::size_t> mark = Find(r, Q(model.mark->label));
    const std::optional<std::size_t> title = Find(r, Q(model.title[0]));
    ASSERT_TRUE(point && mark && title);
    EXPECT_LT(r.texts[*point].box.height(), r.texts[*mark].box.height());
    EXPECT_LT(r.texts[*mark].box.height(), r.texts[*title].box.height());
}

// Each axis names its two ends where they stand, decades or not, so that the
// span is read off the chart; where a decade is long (one or two decades
// across the plot) 2 and 5 times it are named too, and where it is short (six
// decades across the same width) they are not, so that the labels do not crowd.
TEST(ChartGeometry, AxesNameTheirEndsAndTheHalfDecadesOnlyWhereThereIsRoom) {
    const QRectF area(30, 20, 660, 430);
    const auto labelledAt = [](const Recorded& r, const QString& text, bool alongX, double at) {
        return std::any_of(r.texts.begin(), r.texts.end(), [&](const DrawnText& t) {
            return t.text == text &&
                   std::fabs((alongX ? MiddleX(t.box) : MiddleY(t.box)) - at) < Hair;
        });
    };
    const auto labelAt = [](const Recorded& r, double value, bool alongX,
                            double at) -> std::optional<DrawnText> {
        for (const DrawnText& t : r.texts) {
            if (t.text == Q(LogAxis::DecadeLabel(value)) &&
                std::fabs((alongX ? MiddleX(t.box) : MiddleY(t.box)) - at) < Hair) {
                return t;
            }
        }
        return std::nullopt;
    };
    const ChartModel model = TwoLines();
    const DesignChart chart(model, area);
    const Recorded r = Record(QSizeF(720, 468), [&](QPainter& p) { chart.Draw(p); });
    // x runs from 20 to 700 and y from 20 to 10,000: the decades long enough
    // on both for their halves, and neither end a decade on either.
    ASSERT_LT(std::log10(chart.XAxis().High() / chart.XAxis().Low()), 2.0);
    for (const bool alongX : {true, false}) {
        SCOPED_TRACE(alongX ? "x axis" : "y axis");
        const LogAxis& axis = alongX ? chart.XAxis() : chart.YAxis();
        // The ends named as the decades are, in their type and colour: the
        // span is read off them.
        ASSERT_FALSE(axis.Decades().empty());
        const double decade = axis.Decades().front();
        const std::optional<DrawnText> decadeLabel =
            labelAt(r, decade, alongX, axis.Position(decade));
        ASSERT_TRUE(decadeLabel.has_value()) << decade;
        for (const double end : {axis.Low(), axis.High()}) {
            const std::optional<DrawnText> label = labelAt(r, end, alongX, axis.Position(end));
            ASSERT_TRUE(label.has_value()) << end;
            EXPECT_EQ(label->colour, decadeLabel->colour) << end;
            EXPECT_DOUBLE_EQ(label->box.height(), decadeLabel->box.height()) << end;
        }
        // 2 and 5 times each decade named between the ends, each centred on
        // its place along the axis.
        int halves = 0;
        for (const double tick : axis.HalfDecadeTicks()) {
            if (std::fabs(tick - axis.Low()) <= 1e-9 * tick ||
                std::fabs(tick - axis.High()) <= 1e-9 * tick) {
                continue;
            }
            const std::optional<DrawnText> half = labelAt(r, tick, alongX, axis.Position(tick));
            ASSERT_TRUE(half.has_value()) << tick;
            // In smaller type than the decades', which are smaller than the
            // axis's title: the scale reads from its decades, the axis by
            // its title.
            EXPECT_LT(half->box.height(), decadeLabel->box.height()) << tick;
            ++halves;
        }
        EXPECT_GE(halves, 2);
        const std::optional<std::size_t> title = Find(r, Q(alongX ? model.xLabel : model.yLabel));
        ASSERT_TRUE(title.has_value());
        EXPECT_LT(decadeLabel->box.height(), r.texts[*title].box.height());
    }

    ChartModel wide;
    wide.series = {{"line", {{1, 1}, {1e6, 1e6}}}};
    const DesignChart crowded(wide, area);
    const Recorded c = Record(QSizeF(720, 468), [&](QPainter& p) { crowded.Draw(p); });
    for (const bool alongX : {true, false}) {
        const LogAxis& axis = alongX ? crowded.XAxis() : crowded.YAxis();
        for (const double tick : axis.HalfDecadeTicks()) {
            EXPECT_FALSE(labelledAt(c, Q(LogAxis::DecadeLabel(tick)), alongX, axis.Position(tick)))
                << (alongX ? "x " : "y ") << tick;
        }
    }
}

// A run below the least velocity asked stands in a ring of the slow colour,
// round its own dot; a run at speed has none.
TEST(ChartGeometry, ASlowRunStandsInARingOfItsOwnColour) {
    ChartModel model;
    model.series = {{"line", {{1, 1}, {100, 100}}}};
    model.points = {{{10, 10}, "slow", std::nullopt, true},
                    {{50, 20}, "fast", std::nullopt, false}};
    const DesignChart chart(model, QRectF(0, 0, 720, 468));
    const Recorded r = Record(QSizeF(720, 468), [&](QPainter& p) { chart.Draw(p); });
    const auto ringsAt = [&](ChartPoint p) {
        const QPointF at = chart.Position(p);
        int rings = 0;
        for (const DrawnShape& s : r.shapes) {
            rings += !s.rectangle && !s.brush.isValid() && s.pen == DesignChart::SlowColour() &&
                             std::fabs(MiddleX(s.bounds) - at.x()) < 1e-9 &&
                             std::fabs(MiddleY(s.bounds) - at.y()) < 1e-9
                         ? 1
                         : 0;
        }
        return rings;
    };
    EXPECT_EQ(ringsAt({10, 10}), 1);
    EXPECT_EQ(ringsAt({50, 20}), 0);
    // Each run's own dot, slow or not, outlined in the points' colour, not in
    // the ring's drawn before it.
    for (const ChartPoint p : {ChartPoint{10, 10}, ChartPoint{50, 20}}) {
        const QPointF at = chart.Position(p);
        int dots = 0;
        for (const DrawnShape& s : r.shapes) {
            if (!s.rectangle && s.brush == DesignChart::PointColour() &&
                std::fabs(MiddleX(s.bounds) - at.x()) < 1e-9 &&
                std::fabs(MiddleY(s.bounds) - at.y()) < 1e-9) {
                ++dots;
                EXPECT_EQ(s.pen, DesignChart::PointColour()) << p.x << ", " << p.y;
            }
        }
        EXPECT_EQ(dots, 1) << p.x << ", " << p.y;
    }
}

// Between two decades the ticks stand at 2 to 9 times the lower, each once.
TEST(ChartGeometry, EachDecadeHasItsEightTicks) {
    ChartModel model;
    model.series = {{"line", {{1, 1}, {1000, 1000}}}};
    const DesignChart chart(model, QRectF(0, 0, 720, 468));
    for (const LogAxis* axis : {&chart.XAxis(), &chart.YAxis()}) {
        std::vector<double> ticks = axis->MinorTicks();
        std::vector<double> expected;
        for (const double decade : {1.0, 10.0, 100.0}) {
            for (int m = 2; m <= 9; ++m) {
                expected.push_back(m * decade);
            }
        }
        std::sort(ticks.begin(), ticks.end());
        ASSERT_EQ(ticks.size(), expected.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_NEAR(ticks[i], expected[i], 1e-9 * expected[i]);
        }
    }
}

// A point at zero or below, or not finite, on either axis has no place on a
// log axis: it is left out of its line, of the axes' span and of the dots,
// and a mark or a run there is not drawn.
TEST(ChartGeometry, PointsAtZeroOrBelowOnEitherAxisAreLeftOut) {
    const double inf = std::numeric_limits<double>::infinity();
    const ChartPoint outside[] = {
        {0, 50},    {50, 0},   {-1, 50},  {50, -1},           {-0.0, 50},
        {50, -0.0}, {inf, 50}, {50, inf}, {std::nan(""), 50}, {50, std::nan("")}};
    for (const ChartPoint& p : outside) {
        EXPECT_FALSE(Plottable(p)) << p.x << ", " << p.y;
    }
    EXPECT_TRUE(Plottable({std::numeric_limits<double>::denorm_min(), 1e300}));
    ChartModel model;
    model.series = {{"line", {{10, 20}, {100, 40}}}};
    for (const ChartPoint& p : outside) {
        model.series[0].points.push_back(p);
        model.points.push_back({p, "run", std::nullopt, false});
    }
    model.mark = ChartMark{{0, 30}, "mark", std::nullopt, false};
    ChartModel without;
    without.series = {{"line", {{10, 20}, {100, 40}}}};
    const QRectF area(0, 0, 720, 468);
    const DesignChart chart(model, area);
    const DesignChart plain(without, area);
    // The axes as if the points were not there.
    EXPECT_EQ(chart.XAxis().Low(), plain.XAxis().Low());
    EXPECT_EQ(chart.XAxis().High(), plain.XAxis().High());
    EXPECT_EQ(chart.YAxis().Low(), plain.YAxis().Low());
    EXPECT_EQ(chart.YAxis().High(), plain.YAxis().High());
    EXPECT_TRUE(chart.XAxis().Holds(10) && chart.XAxis().Holds(100));
    EXPECT_TRUE(chart.YAxis().Holds(20) && chart.YAxis().Holds(40));
    // And drawn as if they were not: the same shapes at the same places.
    const Recorded r = Record(QSizeF(720, 468), [&](QPainter& p) { chart.Draw(p); });
    const Recorded q = Record(QSizeF(720, 468), [&](QPainter& p) { plain.Draw(p); });
    ASSERT_EQ(r.shapes.size(), q.shapes.size());
    for (std::size_t i = 0; i < r.shapes.size(); ++i) {
        EXPECT_EQ(r.shapes[i].bounds, q.shapes[i].bounds) << i;
        EXPECT_TRUE(std::isfinite(r.shapes[i].bounds.left()) &&
                    std::isfinite(r.shapes[i].bounds.top()));
    }
    EXPECT_FALSE(Find(r, QStringLiteral("run")).has_value());
    EXPECT_FALSE(Find(r, QStringLiteral("mark")).has_value());
}

} // namespace
