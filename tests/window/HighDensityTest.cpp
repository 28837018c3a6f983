// The pipe drawing on a high-density screen: this program runs every test with
// two device pixels to each pixel of the layout.
#include "WindowFixture.hpp"

#include "toolkit/DrawingCanvas.hpp"

#include <QByteArray>

using drainage::toolkit::DrawingCanvas;

namespace {

// The density of a screen is fixed when the application is made, so it is set
// before main() runs, for every test of this program.
[[maybe_unused]] const bool doubleDensity = qputenv("QT_SCALE_FACTOR", "2");

class HighDensity : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_EQ(window->devicePixelRatioF(), 2.0) << "the screen should have 2 device pixels "
                                                       "to the pixel";
        canvas = Control<DrawingCanvas>("picPipe");
        ASSERT_NE(canvas, nullptr);
        // Sediment, so that the drawing has straight edges as well as round ones.
        TypeInto(Box("txtSediment"), "37");
        QTest::keyClick(Box("txtSediment"), Qt::Key_Return);
    }

    // The drawing as the box shows it, in device pixels.
    QImage Shown() const {
        return canvas->grab(canvas->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    DrawingCanvas* canvas = nullptr;
};

TEST_F(HighDensity, TheDrawingHasAPixelForEveryDevicePixel) {
    const QImage& image = canvas->image();
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    // The inner area of the 80-pixel box is 76 pixels across.
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(76, 76));
    EXPECT_EQ(image.size(), QSize(152, 152));

    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), image.size());
    EXPECT_TRUE(shown == image.convertToFormat(QImage::Format_RGB32))
        << "the box shows its image without scaling it";
}

// A drawing made at the layout's resolution and blown up to the screen would
// repeat each of its pixels two by two; a sharp one has edges that fall between
// the two device pixels of one layout pixel, across and down alike.
TEST_F(HighDensity, EdgesAreSharpToTheDevicePixel) {
    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), QSize(152, 152));
    int splitAcross = 0;
    int splitDown = 0;
    for (int a = 0; a < shown.height(); ++a) {
        for (int b = 0; b + 1 < shown.width(); b += 2) {
            splitAcross += shown.pixel(b, a) != shown.pixel(b + 1, a);
            splitDown += shown.pixel(a, b) != shown.pixel(a, b + 1);
        }
    }
    EXPECT_GT(splitAcross, 0);
    EXPECT_GT(splitDown, 0);
}

} // namespace
