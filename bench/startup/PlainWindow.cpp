// The start-up floor: the main window's first frame, pixel for pixel, as one
// would write it by hand in plain Qt: every control made with its place, text,
// font and colours set on it, and nothing behind them. Where controls overlap
// they are made from the back to the front; fonts and palettes pass from a
// container to what it holds.
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QWidget>

namespace {

QFont SansFont(qreal points, QFont::Weight weight) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

QPalette TextPalette(const QPalette& base, const QColor& text) {
    QPalette palette = base;
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    return palette;
}

QLabel* Label(const QString& text, QWidget* parent, const QRect& place,
              Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

QLineEdit* Box(const QString& text, QWidget* parent, const QRect& place) {
    auto* box = new QLineEdit(text, parent);
    box->setAlignment(Qt::AlignCenter);
    box->setGeometry(place);
    return box;
}

QRadioButton* Option(const QString& text, QWidget* parent, const QRect& place) {
    auto* option = new QRadioButton(text, parent);
    option->setGeometry(place);
    return option;
}

QPushButton* Button(const QString& text, QWidget* parent, const QRect& place) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(place);
    return button;
}

// A sunken panel showing a picture in its inner area.
QLabel* Picture(const QPixmap& picture, QWidget* parent, const QRect& place) {
    auto* panel = new QLabel(parent);
    panel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    panel->setGeometry(place);
    panel->setPixmap(picture.copy(QRect(QPoint(), panel->contentsRect().size())));
    return panel;
}

// The empty pipe in section: the grey wall round the cyan bore.
QPixmap Pipe(int side) {
    QPixmap pipe(side, side);
    pipe.fill(Qt::white);
    QPainter painter(&pipe);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    const QPointF centre(side / 2.0, side / 2.0);
    const qreal unit = side / 120.0;
    painter.drawEllipse(centre, 53 * unit, 53 * unit);
    painter.setBrush(QColor(192, 255, 255));
    painter.drawEllipse(centre, 50 * unit, 50 * unit);
    return pipe;
}

void Build(QWidget& window) {
    window.setWindowTitle(QStringLiteral("Lateral Specifications"));
    QIcon icon(QStringLiteral(":/icon-16.png"));
    icon.addFile(QStringLiteral(":/icon-32.png"));
    window.setWindowIcon(icon);
    window.resize(313, 467);
    window.setFont(SansFont(7.5, QFont::Normal));
    const QPalette blue = TextPalette(window.palette(), QColor(0x00, 0x00, 0xFF));
    const QPalette darkBlue = TextPalette(window.palette(), QColor(0x00, 0x00, 0xC0));
    const QFont bold = SansFont(8.25, QFont::Bold);

    auto* inputs = new QGroupBox(&window);
    inputs->setGeometry(8, 80, 297, 227);
    inputs->setPalette(darkBlue);
    Label(QStringLiteral("Drainage Coefficient (inch/day)"), inputs, {16, 24, 153, 17});
    Label(QStringLiteral("Spacing (feet)"), inputs, {16, 56, 153, 17});
    Label(QStringLiteral("Inside diameter (inches)"), inputs, {16, 88, 153, 17});
    Label(QStringLiteral("Slope (%)"), inputs, {120, 120, 53, 17});
    Label(QStringLiteral("Area (acre)"), inputs, {114, 154, 57, 17});
    Label(QStringLiteral("Percentage Sedimentation (%)"), inputs, {136, 200, 143, 17});
    Box(QStringLiteral("0.375"), inputs, {184, 24, 97, 19});
    Box(QStringLiteral("100"), inputs, {184, 56, 97, 19});
    Box(QStringLiteral("3"), inputs, {184, 88, 97, 19});
    Box(QStringLiteral("0.05"), inputs, {184, 120, 97, 19});
    Box(QStringLiteral("1"), inputs, {184, 152, 97, 19});
    Picture(Pipe(76), inputs, {14, 112, 80, 80});
    Box(QStringLiteral("0"), inputs, {96, 199, 34, 19})->setPalette(blue);
    // The slider ends where the sediment box begins.
    auto* sediment = new QSlider(Qt::Horizontal, inputs);
    sediment->setRange(0, 90);
    sediment->setTickPosition(QSlider::TicksBelow);
    sediment->setTickInterval(10);
    sediment->setGeometry(6, 198, 90, 23);

    auto* materials = new QGroupBox(QStringLiteral("Materials"), &window);
    materials->setGeometry(8, 8, 297, 73);
    materials->setPalette(blue);
    Option(QStringLiteral("Corrugated plastic tubing"), materials, {8, 16, 145, 25})
        ->setChecked(true);
    Option(QStringLiteral("Clay and concrete tile"), materials, {160, 16, 129, 25});
    Option(QStringLiteral("Smooth Wall"), materials, {8, 48, 97, 17});
    Option(QStringLiteral("Other"), materials, {160, 48, 65, 17});
    auto* roughness = Box(QStringLiteral("0.015"), materials, {214, 47, 67, 19});
    roughness->setReadOnly(true);
    roughness->hide();

    auto* results = new QGroupBox(QStringLiteral("Result"), &window);
    results->setGeometry(10, 312, 297, 101);
    QPalette resultPalette = blue;
    resultPalette.setColor(QPalette::Base, blue.color(QPalette::Button));
    results->setPalette(resultPalette);
    Label(QStringLiteral("Maximum length (feet)"), results, {14, 40, 113, 17});
    Label(QStringLiteral("Amount Required  (feet)"), results, {14, 72, 139, 17});
    Label(QString(), results, {40, 16, 217, 19}, Qt::AlignHCenter)->setFont(bold);
    for (const int top : {40, 72}) {
        auto* length = Box(QString(), results, {182, top, 97, 19});
        length->setFont(bold);
        length->setReadOnly(true);
    }

    auto* exit = Button(QStringLiteral("Exit"), &window, {242, 422, 65, 43});
    Button(QStringLiteral("Calculate"), &window, {8, 422, 65, 43});
    Picture(QPixmap(QStringLiteral(":/picture.png"), "png"), &window, {83, 422, 151, 43});
    exit->setFocus();

    QRect frame = window.rect();
    frame.moveCenter(window.screen()->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    Build(window);
    window.show();
    return QApplication::exec();
}
