// Sediment entry and the pipe drawing, through the window's own widgets.
#include "PipeImage.hpp"
#include "WindowFixture.hpp"

#include "toolkit/DrawingCanvas.hpp"
#include "toolkit/SliderControl.hpp"

#include <QDir>
#include <QSignalSpy>
#include <QWheelEvent>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using drainage::toolkit::DrawingCanvas;
using drainage::toolkit::SliderControl;

namespace {

const QColor Grey(128, 128, 128);
const QColor Cyan(192, 255, 255);
const QColor Brown(128, 64, 0);

QColor Background() {
    return QApplication::palette().color(QPalette::HighlightedText);
}

// What the box shows for a whole percentage: a blank in front of the digits.
QString Shown(int percent) {
    return QStringLiteral(" %1").arg(percent);
}

// The drawing's geometry in its own units: bore centre (0, 50), bore radius 50,
// wall radius 53, 120 units across the inner area.
constexpr double CentreY = 50;
constexpr double BoreRadius = 50;
constexpr double WallRadius = 53;

class SedimentWindow : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        box = Box("txtSediment");
        slider = Control<SliderControl>("Slider1");
        picture = Control<DrawingCanvas>("picPipe");
        ASSERT_NE(box, nullptr);
        ASSERT_NE(slider, nullptr);
        ASSERT_NE(picture, nullptr);
        ASSERT_FALSE(picture->image().isNull());
    }

    void Enter() { QTest::keyClick(box, Qt::Key_Return); }

    void EnterValue(const QString& text) {
        TypeInto(box, text);
        Enter();
    }

    void Leave() { FocusOn(Control("cmdCalculate")); }

    const QImage& Image() const { return picture->image(); }
    double UnitsPerPixel() const { return PipeImage(*picture).UnitsPerPixel(); }
    QPoint PixelAt(double x, double y) const { return PipeImage(*picture).PixelAt(x, y); }
    QColor ColourAt(double x, double y) const { return PipeImage(*picture).ColourAt(x, y); }
    std::optional<double> DrawnHeight() const { return PipeImage(*picture).SedimentTop(); }

    // The brown band reaches height `percent` to within a pixel and is solid from
    // there down to the bottom of the bore. At 0 the only row has no length, so
    // it may mark one pixel at the bottom or none.
    void ExpectDrawnHeight(int percent) const {
        const std::optional<double> top = DrawnHeight();
        if (percent == 0 && !top) {
            return;
        }
        ASSERT_TRUE(top.has_value()) << "no sediment drawn for " << percent;
        EXPECT_NEAR(*top, percent, UnitsPerPixel()) << "sediment top for " << percent;
        const int column = PixelAt(0, CentreY).x();
        for (int row = PixelAt(0, *top).y(); row <= PixelAt(0, 1).y(); ++row) {
            EXPECT_EQ(Image().pixelColor(column, row), Brown)
                << "gap in the sediment at pixel row " << row << " for " << percent;
        }
    }

    void ExpectAgreeing(int percent) const {
        EXPECT_EQ(box->text(), Shown(percent));
        EXPECT_EQ(slider->value(), percent);
        ExpectDrawnHeight(percent);
    }

    QPoint HandleCentre() const { return slider->handleRect().center(); }

    QLineEdit* box = nullptr;
    SliderControl* slider = nullptr;
    DrawingCanvas* picture = nullptr;
};

// ---------------------------------------------------------------------------
// Enter in the box

class SedimentEntry : public SedimentWindow {};

TEST_F(SedimentEntry, EnterClampsRoundsAndBringsTheSliderAndDrawingAlong) {
    struct Case {
        const char* typed;
        int percent;
    };
    const Case cases[] = {
        {"95", 90},   {"-3", 0},  {"", 0},      {"abc", 0},  {"12abc", 12}, {"88.5", 88},
        {"89.5", 90}, {"2.5", 2}, {"90.4", 90}, {"-0.4", 0}, {"1e3", 90},   {"0.4", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // Start from a percentage no case ends on, so every case must move all three.
        EnterValue("45");
        ASSERT_EQ(slider->value(), 45);
        EnterValue(QString::fromLatin1(c.typed));
        ExpectAgreeing(c.percent);
        EXPECT_EQ(QApplication::focusWidget(), box) << "Enter keeps the focus in the box";
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(SedimentEntry, EveryEnterKeyCommitsAndNoneReachesTheBox) {
    struct Key {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int percent;
    };
    const Key enters[] = {{"Enter", Qt::Key_Return, Qt::NoModifier, 23},
                          {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 61},
                          {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, 7}};
    for (const auto& k : enters) {
        SCOPED_TRACE(k.what);
        TypeInto(box, QString::number(k.percent));
        box->setCursorPosition(1);
        // A key the box itself acted on would emit these.
        QSignalSpy returns(box, &QLineEdit::returnPressed);
        QSignalSpy finished(box, &QLineEdit::editingFinished);
        QSignalSpy edits(box, &QLineEdit::textEdited);
        QTest::keyClick(box, k.key, k.modifiers);
        EXPECT_EQ(returns.count(), 0);
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(edits.count(), 0);
        ExpectAgreeing(k.percent);
    }
}

TEST_F(SedimentEntry, OtherKeysReachTheBoxAndChangeNothingElse) {
    EnterValue("37");
    const QImage before = Image();
    box->setCursorPosition(static_cast<int>(box->text().size()));
    QSignalSpy edits(box, &QLineEdit::textEdited);

    QTest::keyClick(box, Qt::Key_5);
    EXPECT_EQ(box->text(), " 375");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), " 37");
    QTest::keyClicks(box, "x-9");
    EXPECT_EQ(box->text(), " 37x-9");
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), "37x-9");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), "37x-9");

    EXPECT_EQ(edits.count(), 6) << "every key but Escape edits";
    EXPECT_EQ(slider->value(), 37);
    EXPECT_EQ(Image(), before) << "typing alone redraws nothing";
}

// ---------------------------------------------------------------------------
// Leaving the box

TEST_F(SedimentEntry, LeavingTheBoxCommitsLikeEnterWithoutFailing) {
    struct Case {
        const char* typed;
        bool byTab;
    };
    for (const auto& c : {Case{"150", false}, Case{"40000", true}}) {
        SCOPED_TRACE(c.typed);
        EnterValue("45");
        TypeInto(box, QString::fromLatin1(c.typed));
        if (c.byTab) {
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), slider);
        } else {
            Leave();
        }
        ExpectAgreeing(90);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(SedimentEntry, LeavingAgainWithoutAChangeRedrawsTheSamePicture) {
    TypeInto(box, "37");
    Leave();
    ExpectAgreeing(37);
    const QImage drawn = Image();
    FocusOn(box);
    Leave();
    ExpectAgreeing(37);
    EXPECT_EQ(Image(), drawn);
}

TEST_F(SedimentEntry, CalculateReadsTheValueThatLeavingTheBoxCommitted) {
    struct Case {
        const char* typed;
        int percent;
        const char* maximumLength;
    };
    for (const auto& c : {Case{"20", 20, " 380"}, Case{"150", 90, " 10"}}) {
        SCOPED_TRACE(c.typed);
        TypeInto(box, QString::fromLatin1(c.typed));
        // The click takes the focus from the box before Calculate reads it.
        QTest::mouseClick(Control("cmdCalculate"), Qt::LeftButton);
        ExpectAgreeing(c.percent);
        EXPECT_EQ(Box("txtMaxL")->text(), c.maximumLength);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

// ---------------------------------------------------------------------------
// The slider

class SedimentSlider : public SedimentWindow {};

TEST_F(SedimentSlider, AReleaseWithAnyButtonCommitsTheSliderPosition) {
    struct Case {
        Qt::MouseButton button;
        int percent;
    };
    for (const auto& c :
         {Case{Qt::LeftButton, 37}, Case{Qt::RightButton, 64}, Case{Qt::MiddleButton, 5}}) {
        SCOPED_TRACE(c.button);
        slider->setValue(c.percent);
        // A click on the handle leaves it where it is; only the release acts.
        QTest::mouseClick(slider, c.button, Qt::NoModifier, HandleCentre());
        ExpectAgreeing(c.percent);
    }
}

TEST_F(SedimentSlider, DraggingChangesNothingUntilTheRelease) {
    const QImage before = Image();
    const QPoint start = HandleCentre();
    const QPoint end(slider->width() * 3 / 4, start.y());
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(end), slider->mapToGlobal(QPointF(end)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    const int dragged = slider->value();
    ASSERT_GT(dragged, 0) << "the drag moved the handle";
    EXPECT_EQ(box->text(), "0");
    EXPECT_EQ(Image(), before);

    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, end);
    EXPECT_EQ(slider->value(), dragged);
    ExpectAgreeing(dragged);
}

TEST_F(SedimentSlider, KeyboardAndWheelMovesCommitLikeARelease) {
    EnterValue("37");
    FocusOn(slider);
    struct Key {
        const char* what;
        Qt::Key key;
        int percent;
    };
    const Key keys[] = {{"Right", Qt::Key_Right, 38}, {"Page Up", Qt::Key_PageUp, 48},
                        {"Left", Qt::Key_Left, 47},   {"Page Down", Qt::Key_PageDown, 37},
                        {"End", Qt::Key_End, 90},     {"Home", Qt::Key_Home, 0}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        QTest::keyClick(slider, k.key);
        ExpectAgreeing(k.percent);
    }

    // One notch up, then one down; the step is the slider's own.
    for (const int notch : {120, -120}) {
        SCOPED_TRACE(notch);
        const int before = slider->value();
        const QPointF at = HandleCentre();
        QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
        ASSERT_NE(slider->value(), before) << "the wheel moved the slider";
        EXPECT_EQ(slider->value() > before, notch > 0);
        ExpectAgreeing(slider->value());
    }
}

// The slider's right end lies under the sediment box, where their places in
// the layout overlap; the handle stops short of the box, and the mouse still
// reaches 90.
TEST_F(SedimentSlider, AtNinetyTheHandleStaysClearOfTheSedimentBox) {
    ASSERT_TRUE(slider->geometry().intersects(box->geometry())) << "the places overlap";
    FocusOn(slider);
    QTest::keyClick(slider, Qt::Key_End);
    ExpectAgreeing(90);
    const QRect handle = slider->handleRect().translated(slider->pos());
    EXPECT_LT(handle.right(), box->geometry().left());

    QTest::keyClick(slider, Qt::Key_Home);
    ExpectAgreeing(0);
    const QPoint start = HandleCentre();
    const QPoint end(slider->width() - 1, start.y());
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(end), slider->mapToGlobal(QPointF(end)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, end);
    ExpectAgreeing(90);
}

TEST_F(SedimentSlider, ValuesWrittenFromCodeRunNoHandler) {
    EnterValue("37");
    const QImage drawn = Image();
    QSignalSpy changes(slider, &QSlider::valueChanged);
    slider->setValue(55);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(box->text(), Shown(37));
    EXPECT_EQ(Image(), drawn);

    // Writing the box from code does not commit it either.
    box->setText(QStringLiteral("12"));
    EXPECT_EQ(slider->value(), 55);
    EXPECT_EQ(Image(), drawn);

    // Enter sets the slider back to the box.
    FocusOn(box);
    Enter();
    ExpectAgreeing(12);
}

// ---------------------------------------------------------------------------
// The picture, pixel by pixel

class PipeDrawing : public SedimentWindow {
protected:
    // What the geometry makes a pixel, or nothing where the 2-pixel outlines,
    // the rows' rounding and the pixel grid leave it open. The margins are the
    // pen's half-width plus one pixel of rounding. `percent` < 0: no sediment.
    std::optional<QColor> Expected(int px, int py, int percent) const {
        const double unit = UnitsPerPixel();
        const double x = -60 + (px + 0.5) * unit;
        const double y = 110 - (py + 0.5) * unit;
        const double r = std::hypot(x, y - CentreY);
        const double margin = 2 * unit;
        const bool clearOfSediment = percent < 0 || y > percent + margin;
        if (r > WallRadius + margin) {
            return Background();
        }
        if (r < BoreRadius - margin) {
            if (percent >= 0 && y < percent - unit) {
                return Brown;
            }
            if (percent < 0 || y > percent + unit) {
                return Cyan;
            }
            return std::nullopt;
        }
        // Each outline covers a pixel whose centre lies within a pixel of its
        // circle; a little less is asked here, for the grid's rounding.
        const bool onOutline =
            std::abs(r - BoreRadius) <= 0.8 * unit || std::abs(r - WallRadius) <= 0.8 * unit;
        if (onOutline && clearOfSediment) {
            return Grey;
        }
        return std::nullopt;
    }

    void ExpectPixelsFollowTheGeometry(int percent) const {
        int checked = 0;
        std::vector<std::string> wrong;
        for (int py = 0; py < Image().height(); ++py) {
            for (int px = 0; px < Image().width(); ++px) {
                const std::optional<QColor> expected = Expected(px, py, percent);
                if (!expected) {
                    continue;
                }
                ++checked;
                const QColor actual = Image().pixelColor(px, py);
                if (actual != *expected && wrong.size() < 10) {
                    wrong.push_back("(" + std::to_string(px) + ", " + std::to_string(py) + ") is " +
                                    actual.name().toStdString() + ", not " +
                                    expected->name().toStdString());
                }
            }
        }
        EXPECT_GT(checked, Image().width() * Image().height() / 2);
        for (const auto& w : wrong) {
            ADD_FAILURE() << "at " << percent << "%: pixel " << w;
        }
    }

    void SavePicture(const char* name) const {
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(REVIEW_IMAGE_DIR)));
        const QImage scaled =
            Image().scaled(Image().size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_TRUE(scaled.save(QStringLiteral(REVIEW_IMAGE_DIR "/") + QString::fromLatin1(name)));
    }
};

TEST_F(PipeDrawing, StartsWithTheEmptyPipe) {
    EXPECT_EQ(Image().size(), QSize(76, 76)) << "the inner area of an 80-pixel box";
    EXPECT_EQ(ColourAt(0, CentreY), Cyan);
    EXPECT_EQ(ColourAt(0, 10), Cyan) << "no sediment at start";
    // Grey where each circle crosses the horizontal and the vertical through the centre.
    for (const double radius : {BoreRadius, WallRadius}) {
        SCOPED_TRACE(radius);
        EXPECT_EQ(ColourAt(-radius, CentreY), Grey);
        EXPECT_EQ(ColourAt(radius, CentreY), Grey);
        EXPECT_EQ(ColourAt(0, CentreY + radius), Grey);
        EXPECT_EQ(ColourAt(0, CentreY - radius), Grey);
    }
    // Corners and the margins outside the wall keep the background.
    EXPECT_EQ(ColourAt(-59, 109), Background());
    EXPECT_EQ(ColourAt(59, -9), Background());
    EXPECT_EQ(ColourAt(0, -8.5), Background());
    EXPECT_EQ(ColourAt(-58, CentreY), Background());
    ExpectPixelsFollowTheGeometry(-1);
}

TEST_F(PipeDrawing, SedimentFillsTheBoreUpToItsHeight) {
    // Highest first, so a drawing that failed to clear would leave brown behind.
    for (const int percent : {90, 50, 37, 10, 0}) {
        SCOPED_TRACE(percent);
        EnterValue(QString::number(percent));
        ASSERT_EQ(box->text(), Shown(percent));
        const double pixel = UnitsPerPixel();

        // Top edge on the centre line: brown a pixel below, cyan a pixel above.
        if (percent > 0) {
            EXPECT_EQ(ColourAt(0, percent - 1.5 * pixel), Brown);
        }
        EXPECT_EQ(ColourAt(0, percent + 1.5 * pixel), Cyan);

        // Across the band at half its height the brown reaches the bore wall on
        // both sides and stops there: inside the outline brown, on the wall grey.
        if (percent >= 10) {
            const double h = percent / 2.0;
            const double dy = h - CentreY;
            const double inside = std::sqrt(std::pow(BoreRadius - 1.5 * pixel, 2) - dy * dy);
            const double onWall = std::sqrt(WallRadius * WallRadius - dy * dy);
            for (const double side : {-1.0, 1.0}) {
                EXPECT_EQ(ColourAt(side * inside, h), Brown) << "side " << side;
                EXPECT_EQ(ColourAt(side * onWall, h), Grey) << "side " << side;
            }
        }
        ExpectDrawnHeight(percent);
        ExpectPixelsFollowTheGeometry(percent);
    }
}

// 91 is the first percentage past the cap: a cap one higher would draw it.
TEST_F(PipeDrawing, ARedrawFromATextAbove90DrawsAndShows90) {
    for (const char* text : {"91", "250"}) {
        SCOPED_TRACE(text);
        box->setText(QString::fromLatin1(text));
        std::int16_t drawn = -1;
        window->DrawSediment(drawn);
        EXPECT_EQ(drawn, 90);
        EXPECT_EQ(box->text(), Shown(90));
        ExpectDrawnHeight(90);
    }
}

TEST_F(PipeDrawing, RendersForReview) {
    for (const int percent : {0, 37, 90}) {
        EnterValue(QString::number(percent));
        ASSERT_EQ(box->text(), Shown(percent));
        SavePicture(("pipe-" + std::to_string(percent) + ".png").c_str());
    }
}

} // namespace
