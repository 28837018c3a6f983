#include "window/MainWindow.hpp"

#include "core/DesignFacts.hpp"
#include "core/LateralCalculation.hpp"
#include "core/NumericText.hpp"
#include "core/Roughness.hpp"
#include "core/Sediment.hpp"
#include "toolkit/AccessibleInterfaces.hpp"
#include "toolkit/Caption.hpp"
#include "toolkit/CommandButton.hpp"
#include "toolkit/Dialogs.hpp"
#include "toolkit/DrawingCanvas.hpp"
#include "toolkit/ImageBox.hpp"
#include "toolkit/PngResource.hpp"
#include "toolkit/SliderControl.hpp"
#include "toolkit/TabStops.hpp"
#include "toolkit/TextBox.hpp"
#include "toolkit/TextBoxHooks.hpp"
#include "window/PipeDrawing.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::window {

namespace {

const char* const BackColourProperty = "backColour";

int Pixels(int twips) {
    return static_cast<int>(std::lround(twips / double(TwipsPerPixel)));
}

QRect PixelRect(const ControlRow& row) {
    return {Pixels(row.left), Pixels(row.top), Pixels(row.width), Pixels(row.height)};
}

bool SameContainer(const ControlRow& a, const ControlRow& b) {
    return a.container == b.container ||
           (a.container && b.container && std::string_view(a.container) == b.container);
}

QColor ToColour(Colour colour, const QPalette& system) {
    switch (colour) {
    case Colour::Blue:
        return {0x00, 0x00, 0xFF};
    case Colour::DarkBlue:
        return {0x00, 0x00, 0xC0};
    case Colour::Grey:
        return {0x80, 0x80, 0x80};
    case Colour::Brown:
        return {0x80, 0x40, 0x00};
    case Colour::ButtonFace:
        return system.color(QPalette::Button);
    case Colour::HighlightText:
        return system.color(QPalette::HighlightedText);
    case Colour::WindowBackground:
        return system.color(QPalette::Base);
    case Colour::Default:
        break;
    }
    return {};
}

// A palette in which every role is set, so that nothing passes down from the
// container: a control shows the colours its own row names and no others.
QPalette OwnPalette(const QPalette& system) {
    QPalette own;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            own.setBrush(g, r, system.brush(g, r));
        }
    }
    return own;
}

// Likewise every font attribute set, so that a frame's font stays on the frame.
// The layout's twip sizes were drawn for a narrow 8-point screen font; a
// 10-pixel Arial-metric sans fits every caption in its box, where the desktop's
// usual 9- or 10-point font would cut the longer ones off.
QFont OwnFont(const FontStyle& style) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setFamily(font.family());
    font.setPointSizeF(style.points > 0 ? style.points : 7.5);
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

Qt::Alignment TextAlignment(Align align) {
    return align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Text(const QLineEdit* box) {
    return box->text().toStdString();
}

// The text a control starts with, by its kind; a caption has its own already.
void SetStartText(const ControlRow& row, QWidget* control) {
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case Kind::Frame:
        static_cast<QGroupBox*>(control)->setTitle(text);
        break;
    case Kind::TextBox:
        static_cast<QLineEdit*>(control)->setText(text);
        break;
    case Kind::OptionButton:
    case Kind::CommandButton:
        static_cast<QAbstractButton*>(control)->setText(text);
        break;
    case Kind::Label:
    case Kind::ImageBox:
    case Kind::DrawingCanvas:
    case Kind::Slider:
        break;
    }
}

} // namespace

MainWindow::MainWindow(toolkit::Dialogs& dialogs, std::function<void()> endProgram)
    : dialogs_(dialogs), endProgram_(std::move(endProgram)) {
    if (!endProgram_) {
        endProgram_ = [] { QCoreApplication::exit(0); };
    }
    // Before any control exists: Qt keeps the interface it first made for each.
    toolkit::installAccessibleInterfaces();
    setObjectName(QStringLiteral("frmLateral"));
    setWindowTitle(QString::fromLatin1(MainWindowFrame().caption));
    // The two small images are all a window icon needs; a scalable one would
    // bring the SVG renderer in at start.
    QIcon icon;
    for (const auto* file : {":/icon-16.png", ":/icon-32.png"}) {
        icon.addPixmap(QPixmap::fromImage(toolkit::ReadPngResource(QString::fromLatin1(file))));
    }
    setWindowIcon(icon);
    resize(Pixels(MainWindowFrame().clientWidth), Pixels(MainWindowFrame().clientHeight));

    BuildControls();
    BindEvents();
    Form_Load();
    // The window shows with the focus on its first tab stop.
    firstTabStop_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::BuildControls() {
    const auto rows = MainWindowControls();
    std::map<std::string, QWidget*> built;
    for (const auto& row : rows) {
        QWidget* container = row.container ? built.at(row.container) : this;
        built[row.name] = BuildControl(row, container);
    }
    // A row lies in front of the later rows it overlaps.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        built.at(row->name)->raise();
    }
    // Where another control overlaps the right end of a slider (the sediment
    // box does), the slider's travel ends before it, so that the handle is never
    // half hidden and both controls stay whole to the eye.
    for (const auto& row : rows) {
        if (row.kind != Kind::Slider) {
            continue;
        }
        const QRect slider = PixelRect(row);
        int covered = 0;
        for (const auto& other : rows) {
            const QRect place = PixelRect(other);
            if (&other != &row && SameContainer(other, row) && place.intersects(slider) &&
                place.left() > slider.left()) {
                covered = std::max(covered, slider.right() + 1 - place.left());
            }
        }
        static_cast<toolkit::SliderControl*>(built.at(row.name))->setCoveredRight(covered);
    }
    // Inputs and results are announced by the label that describes them.
    for (const auto& row : rows) {
        if (!row.describedBy) {
            continue;
        }
        QWidget* control = built.at(row.name);
        if (row.describedBy[0] == '=') {
            control->setAccessibleName(QString::fromUtf8(row.describedBy + 1));
        } else {
            auto* label = static_cast<QLabel*>(built.at(row.describedBy));
            control->setAccessibleName(label->text());
            if (row.kind == Kind::TextBox) {
                label->setBuddy(control);
            }
        }
    }
    for (const auto& tip : MainWindowToolTips()) {
        built.at(tip.name)->setToolTip(QString::fromUtf8(tip.text));
    }
    ApplyColours();
    SetTabOrder();

    txtDC = Control<QLineEdit>("txtDC");
    txtSpacing = Control<QLineEdit>("txtSpacing");
    txtDia = Control<QLineEdit>("txtDia");
    txtSlope = Control<QLineEdit>("txtSlope");
    txtArea = Control<QLineEdit>("txtArea");
    txtSediment = Control<QLineEdit>("txtSediment");
    txtManningN = Control<QLineEdit>("txtManningN");
    txtMaxL = Control<QLineEdit>("txtMaxL");
    txtRLength = Control<QLineEdit>("txtRLength");
    Label3 = Control<toolkit::Caption>("Label3");
    optPlastic = Control<QRadioButton>("optPlastic");
    optClayCon = Control<QRadioButton>("optClayCon");
    optSmoothW = Control<QRadioButton>("optSmoothW");
    optOtherM = Control<QRadioButton>("optOtherM");
    cmdCalculate = Control<toolkit::CommandButton>("cmdCalculate");
    cmdExit = Control<toolkit::CommandButton>("cmdExit");
    Slider1 = Control<toolkit::SliderControl>("Slider1");
    picPipe = Control<toolkit::DrawingCanvas>("picPipe");
}

QWidget* MainWindow::BuildControl(const ControlRow& row, QWidget* container) {
    QWidget* control = nullptr;
    switch (row.kind) {
    case Kind::Frame:
        control = new QGroupBox(container);
        break;
    case Kind::Label: {
        // A caption lays its text out only when it is drawn, so it takes the
        // text at once.
        auto* label = new toolkit::Caption(QString::fromUtf8(row.text), container);
        label->setAlignment(TextAlignment(row.align) | Qt::AlignTop);
        control = label;
        break;
    }
    case Kind::TextBox: {
        auto* box = new toolkit::TextBox(QString(), container);
        box->setAlignment(TextAlignment(row.align) | Qt::AlignVCenter);
        box->setReadOnly((row.state & ReadOnly) != 0);
        control = box;
        break;
    }
    case Kind::OptionButton: {
        auto* option = new QRadioButton(container);
        option->setChecked((row.state & Selected) != 0);
        control = option;
        break;
    }
    case Kind::CommandButton:
        control = new toolkit::CommandButton(container);
        break;
    case Kind::ImageBox: {
        auto* box = new toolkit::ImageBox(container);
        box->setPixmap(QPixmap::fromImage(toolkit::ReadPngResource(QString::fromUtf8(row.text))));
        control = box;
        break;
    }
    case Kind::DrawingCanvas: {
        auto* canvas = new toolkit::DrawingCanvas(container);
        // The design-time pen: every drawing sets its own before it is used.
        canvas->setPenWidth(3);
        canvas->setFillColour(ToColour(Colour::Brown, QApplication::palette()));
        control = canvas;
        break;
    }
    case Kind::Slider: {
        auto* slider = new toolkit::SliderControl(container);
        slider->setRange(row.minimum, row.maximum);
        slider->setValue(row.minimum);
        slider->setSingleStep(1);
        slider->setPageStep(10);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(10);
        control = slider;
        break;
    }
    }
    control->setObjectName(QString::fromLatin1(row.name));
    control->setGeometry(PixelRect(row));
    control->setFont(OwnFont(row.font));
    // The text comes after the font, so that it is laid out once, in the font
    // it is shown in.
    SetStartText(row, control);
    control->setProperty(BackColourProperty, static_cast<int>(row.backColour));
    if ((row.state & Hidden) != 0) {
        control->hide();
    }
    return control;
}

// System colours are looked up by role each time, so the window follows a
// change of the desktop's colour scheme.
void MainWindow::ApplyColours() {
    const QPalette system = QApplication::palette();
    for (const auto& row : MainWindowControls()) {
        auto* control = Control<QWidget>(row.name);
        const Colour fore = row.foreColour;
        const auto back = static_cast<Colour>(control->property(BackColourProperty).toInt());
        if (auto* canvas = qobject_cast<toolkit::DrawingCanvas*>(control)) {
            canvas->setPenColour(ToColour(fore, system));
            canvas->setBackgroundColour(ToColour(back, system));
        }
        QPalette palette = OwnPalette(system);
        const bool isBox = row.kind == Kind::TextBox;
        if (fore != Colour::Default) {
            const QColor colour = ToColour(fore, system);
            palette.setColor(isBox ? QPalette::Text : QPalette::WindowText, colour);
            if (!isBox) {
                palette.setColor(QPalette::Text, colour); // group box titles
            }
        }
        if (back != Colour::Default && isBox) {
            palette.setColor(QPalette::Base, ToColour(back, system));
        }
        control->setPalette(palette);
    }
}

void MainWindow::SetBackColour(QWidget* control, Colour colour) {
    control->setProperty(BackColourProperty, static_cast<int>(colour));
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, ToColour(colour, QApplication::palette()));
    control->setPalette(palette);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::ApplicationPaletteChange) {
        ApplyColours();
    }
    // Centred again, once, as soon as the window manager's frame is known; from
    // then on the window is the user's to move.
    if (centring_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::UpdateRequest:
            if (windowHandle() && !windowHandle()->frameMargins().isNull()) {
                centring_ = false;
                Centre();
            }
            break;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

// Every Tab and Shift+Tab in the window comes here.
bool MainWindow::focusNextPrevChild(bool next) {
    QWidget* from = focusWidget() ? focusWidget() : firstTabStop_;
    if (QWidget* to = toolkit::nextTabStop(from, next)) {
        to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

// Tab follows TabIndex; Qt's focus chain skips what cannot take the focus
// (frames, labels, hidden boxes) and stops once at an exclusive option group.
void MainWindow::SetTabOrder() {
    std::vector<const ControlRow*> order;
    for (const auto& row : MainWindowControls()) {
        if (row.kind != Kind::Frame && row.kind != Kind::Label) {
            order.push_back(&row);
        }
    }
    std::sort(order.begin(), order.end(),
              [](const ControlRow* a, const ControlRow* b) { return a->tabIndex < b->tabIndex; });
    firstTabStop_ = Control<QWidget>(order.front()->name);
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(Control<QWidget>(order[i - 1]->name),
                             Control<QWidget>(order[i]->name));
    }
}

void MainWindow::BindEvents() {
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { cmdCalculate_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(optPlastic, &QRadioButton::clicked, this, [this] { optPlastic_Click(); });
    connect(optClayCon, &QRadioButton::clicked, this, [this] { optClayCon_Click(); });
    connect(optSmoothW, &QRadioButton::clicked, this, [this] { optSmoothW_Click(); });
    connect(optOtherM, &QRadioButton::clicked, this, [this] { optOtherM_Click(); });
    // textEdited comes from the user's edits only, never from setText.
    connect(txtDia, &QLineEdit::textEdited, this, [this] { txtDia_Change(); });

    // Each box owns its hooks.
    for (QLineEdit* box : {txtDC, txtSpacing, txtDia, txtSlope, txtArea}) {
        new toolkit::TextBoxHooks(box, [this](std::int16_t& code) { NumericBox_KeyPress(code); });
    }
    new toolkit::TextBoxHooks(
        txtSediment, [this](std::int16_t& code) { txtSediment_KeyPress(code); },
        [this] { txtSediment_LostFocus(); });

    connect(Slider1, &toolkit::SliderControl::mouseReleased, this, [this] { Slider1_MouseUp(); });
    // A keyboard or wheel move is committed like a release, so the box, the
    // drawing and the next calculation never disagree with what the slider shows.
    connect(Slider1, &toolkit::SliderControl::movedByKeyboardOrWheel, this,
            [this] { Slider1_MouseUp(); });
}

void MainWindow::ShowCentred() {
    // The frame round the window counts: once the native window exists, the
    // platform tells its size where it can. A window manager may tell only once
    // it has framed the shown window, and then the window is centred again.
    winId();
    centring_ = true;
    Centre();
    show();
}

// The frame, title bar included, in the middle of the available screen area.
// The inner area is placed, from the frame's margins as the platform gives
// them: the frame's own geometry can lag behind them while the window manager
// is still framing the window.
void MainWindow::Centre() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    QRect outer(QPoint(), size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size()));
}

// Load: the empty pipe, then the first Manning's n from the start diameter.
void MainWindow::Form_Load() {
    SetPipeScale(*picPipe);
    DrawPipeOutline(*picPipe);
    DescribePipe(0);
    SetManningNFromDiameter();
}

void MainWindow::cmdCalculate_Click() {
    const LateralResult result =
        CalculateLateral({Text(txtDC), Text(txtSpacing), Text(txtManningN), Text(txtDia),
                          Text(txtSlope), Text(txtSediment), Text(txtArea)});
    // Each result is written as far as it was worked out; a later failure
    // leaves what came before, and the figures shown before it, standing.
    if (result.steps) {
        SetBackColour(txtMaxL, Colour::WindowBackground);
    }
    if (result.maxLength) {
        txtMaxL->setText(Text(*result.maxLength));
        for (QRadioButton* option : {optOtherM, optClayCon, optSmoothW, optPlastic}) {
            if (option->isChecked()) {
                Label3->setText(option->text());
            }
        }
        SetBackColour(txtRLength, Colour::WindowBackground);
    }
    if (result.requiredLengthText) {
        txtRLength->setText(Text(*result.requiredLengthText));
    }
    if (result.failure) {
        dialogs_.showMessage(QMessageBox::Critical, Text(WarningTitle), Text(InvalidInputWarning));
    }
}

void MainWindow::cmdExit_Click() {
    endProgram_();
}

// Enter (and Ctrl+M) does nothing in the numeric boxes.
void MainWindow::NumericBox_KeyPress(std::int16_t& code) {
    if (code == 13) {
        code = 0;
    }
}

void MainWindow::SetManningNFromDiameter() {
    txtManningN->setText(Text(RoughnessText(Text(txtDia))));
}

void MainWindow::optPlastic_Click() {
    txtManningN->hide();
    txtManningN->setReadOnly(true);
    SetManningNFromDiameter();
}

void MainWindow::optClayCon_Click() {
    txtManningN->hide();
    txtManningN->setReadOnly(true);
    txtManningN->setText(Text(RoughnessText(Material::ClayConcreteTile, {})));
}

void MainWindow::optSmoothW_Click() {
    txtManningN->hide();
    txtManningN->setReadOnly(true);
    txtManningN->setText(Text(RoughnessText(Material::SmoothWall, {})));
}

void MainWindow::optOtherM_Click() {
    // Cancel and an emptied answer alike leave the default n.
    const QString answer =
        dialogs_
            .getText(QStringLiteral("Manning's Roughness"),
                     QStringLiteral("Please input Manning's Roughness of the Material."),
                     Text(OtherRoughnessDefault))
            .value_or(QString());
    txtManningN->setText(answer.isEmpty() ? Text(RoughnessText(Material::Other, {}, {})) : answer);
    txtManningN->show();
    txtManningN->setReadOnly(false);
    txtManningN->setSelection(0, static_cast<int>(txtManningN->text().size()));
}

void MainWindow::txtDia_Change() {
    if (optPlastic->isChecked()) {
        SetManningNFromDiameter();
    }
}

void MainWindow::Slider1_MouseUp() {
    const auto v = static_cast<std::int16_t>(Slider1->value());
    txtSediment->setText(Text(SignedText(v)));
    std::int16_t dd = v;
    DrawSediment(dd);
}

void MainWindow::txtSediment_KeyPress(std::int16_t& code) {
    if (code != 13) {
        return;
    }
    code = 0;
    CommitSediment();
}

void MainWindow::txtSediment_LostFocus() {
    CommitSediment();
}

// Holds the box to 0 to 90 on its 64-bit number before rounding, then brings the
// slider and the drawing to it.
void MainWindow::CommitSediment() {
    const std::int16_t v = HeldSediment(Text(txtSediment));
    txtSediment->setText(Text(SignedText(v)));
    Slider1->setValue(v);
    std::int16_t dd = v;
    DrawSediment(dd);
}

void MainWindow::DrawSediment(std::int16_t& dd) {
    picPipe->clear();
    DrawPipeOutline(*picPipe);
    dd = DrawnSediment(Text(txtSediment));
    txtSediment->setText(Text(SignedText(dd)));
    DrawSedimentRows(*picPipe, dd);
    DescribePipe(dd);
}

// What a screen reader says of the drawing besides its name.
void MainWindow::DescribePipe(std::int16_t percent) {
    picPipe->setAccessibleDescription(
        QStringLiteral("Sediment fills %1 % of the inside diameter").arg(percent));
}

} // namespace drainage::window
