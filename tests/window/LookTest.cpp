// What each control shows, row by row of the control table, read back from the
// pixels a person sees: where its text stands, the colours of its text, its
// background and its option indicator, the size and weight of its font, and
// the slider's tick marks.
#include "WindowFixture.hpp"

#include "window/ControlTable.hpp"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

using namespace drainage::window;

namespace {

// The colour words of the table, and the system colours as the desktop has them.
QColor Expected(Colour colour, QPalette::ColorRole standIn) {
    const QPalette system = QApplication::palette();
    switch (colour) {
    case Colour::Blue:
        return {0x00, 0x00, 0xFF};
    case Colour::DarkBlue:
        return {0x00, 0x00, 0xC0};
    case Colour::Grey:
        return {0x80, 0x80, 0x80};
    case Colour::ButtonFace:
        return system.color(QPalette::Button);
    case Colour::HighlightText:
        return system.color(QPalette::HighlightedText);
    case Colour::WindowBackground:
        return system.color(QPalette::Base);
    case Colour::Default:
        break;
    }
    return system.color(standIn);
}

int Distance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// The text of a control as it is drawn: the pixels within `area` that differ
// from the background there.
struct Ink {
    QRect box;        // in the control's pixels
    QColor strongest; // the pixel farthest from the background
};

std::optional<Ink> InkOf(const QImage& image, QRect area, QColor background) {
    Ink ink;
    int farthest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = Distance(pixel, background);
            if (distance > 48) {
                ink.box |= QRect(x, y, 1, 1);
            }
            if (distance > farthest) {
                farthest = distance;
                ink.strongest = pixel;
            }
        }
    }
    if (ink.box.isNull()) {
        return std::nullopt;
    }
    return ink;
}

// The table's font: a 10-pixel Arial-metric sans unless the row names a size.
QFont TableFont(const FontStyle& style) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(style.points > 0 ? style.points : 7.5);
    font.setBold(style.bold);
    return font;
}

// The ink of `text` as the font draws it, black on white.
Ink Reference(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    QImage image(metrics.boundingRect(text).size() + QSize(20, 20), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(10, 10 + metrics.ascent(), text);
    painter.end();
    return InkOf(image, image.rect(), Qt::white).value_or(Ink{});
}

// Which of the colours a text can have a pixel is nearest to: the table's
// explicit colours and the desktop's text colours.
QColor Nearest(QColor pixel) {
    const QPalette system = QApplication::palette();
    const QColor candidates[] = {{0x00, 0x00, 0xFF},
                                 {0x00, 0x00, 0xC0},
                                 {0x80, 0x80, 0x80},
                                 system.color(QPalette::Text),
                                 system.color(QPalette::WindowText),
                                 system.color(QPalette::ButtonText)};
    return *std::min_element(
        std::begin(candidates), std::end(candidates),
        [pixel](QColor a, QColor b) { return Distance(pixel, a) < Distance(pixel, b); });
}

// Text for the controls that start empty, so that there is something to see;
// with letters, which bold draws wider (its digits are as wide as regular ones).
const QString Probe = QStringLiteral("Round length");

class Look : public WindowFixture {
protected:
    // The text of a label or a box drawn within `area`: in the row's colour,
    // in the row's font, where its alignment puts it.
    void ExpectText(const ControlRow& row, const QImage& image, QRect area, const QString& text,
                    QPalette::ColorRole textRole, QColor background, bool aligned = true) {
        const std::optional<Ink> ink = InkOf(image, area, background);
        ASSERT_TRUE(ink.has_value()) << "no text to be seen";
        EXPECT_EQ(Nearest(ink->strongest), Expected(row.foreColour, textRole))
            << "text drawn in " << ink->strongest.name().toStdString();
        const Ink drawn = Reference(text, TableFont(row.font));
        EXPECT_NEAR(ink->box.width(), drawn.box.width(), 1) << "not as wide as its font draws it";
        EXPECT_NEAR(ink->box.height(), drawn.box.height(), 1) << "not as high as its font draws it";
        if (!aligned) {
            return;
        }
        const int left = ink->box.left() - area.left();
        const int right = area.right() - ink->box.right();
        if (row.align == Align::Centre) {
            EXPECT_LE(std::abs(left - right), 3)
                << left << " left of the text, " << right << " right of it: not centred";
        } else {
            EXPECT_LE(left, 3) << "not at the left";
            EXPECT_GT(right, left + 3) << left << " left of the text, " << right << " right of it";
        }
    }

    void ExpectBox(const ControlRow& row, QLineEdit* box) {
        box->show();
        if (box->text().isEmpty()) {
            box->setText(Probe);
        }
        const QImage image = box->grab().toImage();
        const QRect inside = image.rect().adjusted(2, 2, -2, -2);
        const QColor background = image.pixelColor(inside.right(), inside.center().y());
        EXPECT_EQ(background, Expected(row.backColour, QPalette::Base));
        ExpectText(row, image, inside, box->text(), QPalette::Text, background);
    }

    void ExpectLabel(const ControlRow& row, QLabel* label) {
        if (label->text().isEmpty()) {
            label->setText(Probe);
        }
        const QImage image = label->grab().toImage();
        const QColor background = image.pixelColor(image.width() - 1, image.height() / 2);
        EXPECT_EQ(background, Expected(row.backColour, QPalette::Button));
        ExpectText(row, image, image.rect(), label->text(), QPalette::WindowText, background);
    }

    // The option's caption beside its indicator; and the mark in the indicator
    // once it is selected, in the caption's colour.
    void ExpectOption(const ControlRow& row, QRadioButton* option) {
        constexpr int indicator = 16;
        option->setChecked(false);
        const QImage off = option->grab().toImage();
        const QRect caption = off.rect().adjusted(indicator, 0, 0, 0);
        const QColor background = off.pixelColor(off.width() - 1, off.height() / 2);
        ExpectText(row, off, caption, option->text(), QPalette::WindowText, background, false);

        option->setChecked(true);
        const QImage on = option->grab().toImage();
        QColor mark;
        int farthest = 0;
        for (int y = 0; y < on.height(); ++y) {
            for (int x = 0; x < indicator; ++x) {
                const int distance = Distance(on.pixelColor(x, y), off.pixelColor(x, y));
                if (distance > farthest) {
                    farthest = distance;
                    mark = on.pixelColor(x, y);
                }
            }
        }
        ASSERT_GT(farthest, 48) << "selecting it marks nothing";
        EXPECT_EQ(Nearest(mark), Expected(row.foreColour, QPalette::Text))
            << "mark drawn in " << mark.name().toStdString();
    }

    // Tick marks below the groove: the most a row of pixels under the slider's
    // middle holds.
    static int Ticks(const QImage& image) {
        int most = 0;
        for (int y = image.height() / 2 + 2; y < image.height(); ++y) {
            int ticks = 0;
            bool inTick = false;
            for (int x = 0; x < image.width(); ++x) {
                const bool dark = qGray(image.pixel(x, y)) < 200;
                ticks += dark && !inTick;
                inTick = dark;
            }
            most = std::max(most, ticks);
        }
        return most;
    }
};

// The texts the design centres: every input and result box and the material
// caption above the results; every other label and box is left-aligned.
const std::set<std::string> Centred = {"txtManningN", "txtRLength", "txtMaxL",  "Label3",
                                       "txtSediment", "txtArea",    "txtSlope", "txtDia",
                                       "txtSpacing",  "txtDC"};

TEST_F(Look, EveryControlShowsWhatItsRowSays) {
    for (const auto& row : MainWindowControls()) {
        SCOPED_TRACE(row.name);
        QWidget* control = Control(row.name);
        ASSERT_NE(control, nullptr);
        if (row.kind == Kind::Label || row.kind == Kind::TextBox) {
            EXPECT_EQ(row.align == Align::Centre, Centred.count(row.name) == 1);
        }
        switch (row.kind) {
        case Kind::TextBox:
            ExpectBox(row, qobject_cast<QLineEdit*>(control));
            break;
        case Kind::Label:
            ExpectLabel(row, qobject_cast<QLabel*>(control));
            break;
        case Kind::OptionButton:
            ExpectOption(row, qobject_cast<QRadioButton*>(control));
            break;
        case Kind::CommandButton: {
            const QImage image = control->grab().toImage();
            const QRect face = image.rect().adjusted(4, 4, -4, -4);
            ExpectText(row, image, face, QString::fromUtf8(row.text), QPalette::ButtonText,
                       image.pixelColor(face.topLeft()), false);
            break;
        }
        case Kind::Frame: {
            // The caption above the frame's line; a frame without one shows
            // no text at all.
            const QImage image = control->grab().toImage();
            const QRect title(0, 0, image.width(), 14);
            const QColor background = image.pixelColor(title.right(), title.center().y());
            if (*row.text == '\0') {
                EXPECT_FALSE(InkOf(image, title, background).has_value());
            } else {
                ExpectText(row, image, title, QString::fromUtf8(row.text), QPalette::WindowText,
                           background);
            }
            break;
        }
        case Kind::DrawingCanvas: {
            // Cleared to its background; the pipe's outline in its pen colour.
            const QImage image = control->grab().toImage();
            const QRect inside = image.rect().adjusted(2, 2, -2, -2);
            EXPECT_EQ(image.pixelColor(inside.topLeft()), Expected(row.backColour, QPalette::Base));
            const auto ink = InkOf(image, inside, image.pixelColor(inside.topLeft()));
            ASSERT_TRUE(ink.has_value());
            EXPECT_EQ(Nearest(ink->strongest), Expected(row.foreColour, QPalette::Text));
            break;
        }
        case Kind::Slider:
            // A tick at every 10 %, both ends included.
            EXPECT_EQ(Ticks(control->grab().toImage()), (row.maximum - row.minimum) / 10 + 1);
            break;
        case Kind::ImageBox:
            break;
        }
    }
}

} // namespace
