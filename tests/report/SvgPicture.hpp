#pragma once

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTransform>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

// A picture read back from the SVG file it was written to, as a reader of the
// page would see it: the box each text takes in the page's points, the boxes
// of the markers (small filled shapes: the points of a line, a run's point,
// an arrow head), and the lines of the chart (stroked at the lines' width)
// with their colour and dash.
struct SvgText {
    QRectF box;
    QString text;
};

struct SvgLine {
    QString colour;
    QString dashes; // empty for a solid line
};

struct SvgPicture {
    std::vector<SvgText> texts;
    std::vector<QRectF> markers;
    std::vector<SvgLine> lines;
};

namespace svg_picture {

// The width the charts draw their lines at; nothing else is drawn at it.
inline constexpr double LineWidth = 1.3;
// The largest a marker is across, in points.
inline constexpr double MarkerSize = 16;

struct Style {
    QString fill = QStringLiteral("none");
    QString stroke = QStringLiteral("none");
    double strokeWidth = 1;
    QString dashes;
    QTransform transform;
    QString fontFamily;
    double fontSize = 12;
    int fontWeight = 400;
};

inline QTransform TransformOf(const QString& text) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("matrix\\(([^)]*)\\)")).match(text);
    if (!m.hasMatch()) {
        return {};
    }
    const QStringList v = m.captured(1).split(QLatin1Char(','));
    if (v.size() != 6) {
        return {};
    }
    return {v[0].toDouble(), v[1].toDouble(), v[2].toDouble(),
            v[3].toDouble(), v[4].toDouble(), v[5].toDouble()};
}

inline Style Styled(Style style, const QXmlStreamAttributes& a) {
    const auto take = [&a](const char* name, QString& into) {
        if (a.hasAttribute(QLatin1String(name))) {
            into = a.value(QLatin1String(name)).toString();
        }
    };
    take("fill", style.fill);
    take("stroke", style.stroke);
    take("stroke-dasharray", style.dashes);
    take("font-family", style.fontFamily);
    if (a.hasAttribute(QLatin1String("stroke-width"))) {
        style.strokeWidth = a.value(QLatin1String("stroke-width")).toDouble();
    }
    if (a.hasAttribute(QLatin1String("font-size"))) {
        style.fontSize = a.value(QLatin1String("font-size")).toDouble();
    }
    if (a.hasAttribute(QLatin1String("font-weight"))) {
        style.fontWeight = a.value(QLatin1String("font-weight")).toInt();
    }
    if (a.hasAttribute(QLatin1String("transform"))) {
        style.transform = TransformOf(a.value(QLatin1String("transform")).toString());
    }
    return style;
}

// The box of the numbers of a path's or polygon's points, control points and all.
inline QRectF PointsBox(const QString& points) {
    static const QRegularExpression number(QStringLiteral("-?[0-9]*\\.?[0-9]+(?:e-?[0-9]+)?"));
    std::vector<double> values;
    for (auto it = number.globalMatch(points); it.hasNext();) {
        values.push_back(it.next().captured().toDouble());
    }
    QRectF box;
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        const QRectF point(values[i], values[i + 1], 0, 0);
        box = box.isNull() && i == 0 ? point : box.united(point);
    }
    return box;
}

inline bool Filled(const Style& style) {
    return style.fill != QLatin1String("none");
}

inline bool Small(const QRectF& box) {
    return box.width() <= MarkerSize && box.height() <= MarkerSize;
}

} // namespace svg_picture

inline SvgPicture ReadSvgPicture(const QString& path) {
    using namespace svg_picture;
    SvgPicture picture;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader reader(&file);
    std::vector<Style> styles{Style{}};
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("g")) {
            styles.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes a = reader.attributes();
        const Style style = Styled(styles.back(), a);
        const auto name = reader.name();
        const auto number = [&a](const char* attribute) {
            return a.value(QLatin1String(attribute)).toDouble();
        };
        if (name == QLatin1String("g")) {
            styles.push_back(style);
        } else if (name == QLatin1String("text")) {
            QFont font(style.fontFamily);
            font.setPixelSize(static_cast<int>(std::lround(style.fontSize)));
            font.setBold(style.fontWeight >= 600);
            const QFontMetricsF metrics(font);
            const QString text = reader.readElementText();
            const QRectF box(number("x"), number("y") - metrics.ascent(),
                             metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
            if (!text.trimmed().isEmpty()) {
                picture.texts.push_back({style.transform.mapRect(box), text});
            }
        } else if (name == QLatin1String("circle")) {
            const double r = number("r");
            const QRectF box(number("cx") - r, number("cy") - r, 2 * r, 2 * r);
            if (Filled(style) && Small(box)) {
                picture.markers.push_back(style.transform.mapRect(box));
            }
        } else if (name == QLatin1String("rect")) {
            const QRectF box(number("x"), number("y"), number("width"), number("height"));
            // A white one is a label's ground, not a marker.
            if (Filled(style) && style.fill != QLatin1String("#ffffff") && Small(box)) {
                picture.markers.push_back(style.transform.mapRect(box));
            }
        } else if (name == QLatin1String("path") || name == QLatin1String("polygon")) {
            const QRectF box = PointsBox(
                a.value(QLatin1String(name == QLatin1String("path") ? "d" : "points")).toString());
            if (Filled(style) && Small(box)) {
                picture.markers.push_back(style.transform.mapRect(box));
            } else if (!Filled(style) && style.stroke != QLatin1String("none") &&
                       std::abs(style.strokeWidth - LineWidth) < 1e-6) {
                picture.lines.push_back({style.stroke, style.dashes});
            }
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return picture;
}

// The number of lines of the chart in an SVG file: one for each diameter drawn.
inline int SvgLineCount(const QString& svg) {
    return static_cast<int>(ReadSvgPicture(svg).lines.size());
}
