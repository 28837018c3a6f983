#include "window/MainWindow.hpp"

#include "core/DesignFacts.hpp"
#include "core/LateralCalculation.hpp"
#include "core/NumericText.hpp"
#include "core/Roughness.hpp"
#include "core/Sediment.hpp"
#include "report/ReportContent.hpp"
#include "toolkit/Caption.hpp"
#include "toolkit/CommandButton.hpp"
#include "toolkit/Dialogs.hpp"
#include "toolkit/DrawingCanvas.hpp"
#include "toolkit/PngResource.hpp"
#include "toolkit/SliderControl.hpp"
#include "toolkit/TabStops.hpp"
#include "toolkit/TextBoxHooks.hpp"
#include "window/PipeDrawing.hpp"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <string>
#include <string_view>

namespace drainage::window {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Text(const QLineEdit* box) {
    return box->text().toStdString();
}

} // namespace

MainWindow::MainWindow(toolkit::Dialogs& dialogs, std::function<void()> endProgram,
                       QStringList reportLibraryPlaces)
    : dialogs_(dialogs), endProgram_(std::move(endProgram)),
      builder_(*this, MainWindowFrame(), MainWindowControls(), MainWindowToolTips()),
      txtDC(builder_.Get<QLineEdit>(ControlId::txtDC)),
      txtSpacing(builder_.Get<QLineEdit>(ControlId::txtSpacing)),
      txtDia(builder_.Get<QLineEdit>(ControlId::txtDia)),
      txtSlope(builder_.Get<QLineEdit>(ControlId::txtSlope)),
      txtArea(builder_.Get<QLineEdit>(ControlId::txtArea)),
      txtSediment(builder_.Get<QLineEdit>(ControlId::txtSediment)),
      txtManningN(builder_.Get<QLineEdit>(ControlId::txtManningN)),
      txtMaxL(builder_.Get<QLineEdit>(ControlId::txtMaxL)),
      txtRLength(builder_.Get<QLineEdit>(ControlId::txtRLength)),
      Label3(builder_.Get<toolkit::Caption>(ControlId::Label3)),
      optPlastic(builder_.Get<QRadioButton>(ControlId::optPlastic)),
      optClayCon(builder_.Get<QRadioButton>(ControlId::optClayCon)),
      optSmoothW(builder_.Get<QRadioButton>(ControlId::optSmoothW)),
      optOtherM(builder_.Get<QRadioButton>(ControlId::optOtherM)),
      cmdCalculate(builder_.Get<toolkit::CommandButton>(ControlId::cmdCalculate)),
      cmdExit(builder_.Get<toolkit::CommandButton>(ControlId::cmdExit)),
      Slider1(builder_.Get<toolkit::SliderControl>(ControlId::Slider1)),
      picPipe(builder_.Get<toolkit::DrawingCanvas>(ControlId::picPipe)),
      materials_(builder_.OptionGroup(ControlId::fraMaterials)),
      reports_(
          dialogs, [this] { return CalculateAsClicked(); }, [this] { return ReportOnScreen(); },
          std::move(reportLibraryPlaces)) {
    if (!endProgram_) {
        endProgram_ = [] { QCoreApplication::exit(0); };
    }
    setObjectName(QStringLiteral("frmLateral"));
    // The two small images are all a window icon needs; a scalable one would
    // bring the SVG renderer in at start.
    QIcon icon;
    for (const auto* file : {":/icon-16.png", ":/icon-32.png"}) {
        icon.addPixmap(QPixmap::fromImage(toolkit::ReadPngResource(QString::fromLatin1(file))));
    }
    setWindowIcon(icon);

    BindEvents();
    BindReportShortcuts();
    Form_Load();
    // The window shows with the focus on its first tab stop.
    builder_.FirstTabStop()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::SetBackColour(QWidget* control, Colour colour) {
    builder_.SetBackColour(control, colour);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::ApplicationPaletteChange) {
        builder_.ApplyColours();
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
    QWidget* from = focusWidget() ? focusWidget() : builder_.FirstTabStop();
    if (QWidget* to = toolkit::nextTabStop(from, next)) {
        to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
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
    Calculate();
}

bool MainWindow::Calculate() {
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
        Label3->setText(materials_->checkedButton()->text());
        SetBackColour(txtRLength, Colour::WindowBackground);
    }
    if (result.requiredLengthText) {
        txtRLength->setText(Text(*result.requiredLengthText));
    }
    if (result.failure) {
        dialogs_.showMessage(QMessageBox::Critical, Text(WarningTitle), Text(InvalidInputWarning));
        return false;
    }
    return true;
}

// Ctrl+S saves the design report, Ctrl+P prints it, wherever the focus is.
void MainWindow::BindReportShortcuts() {
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            [this] { reports_.Save(); });
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this,
            [this] { reports_.Print(); });
}

// A click on Calculate takes the focus first, so that leaving the sediment box
// holds its text before the calculation reads it; a shortcut leaves the focus
// where it is, so it holds the text itself.
bool MainWindow::CalculateAsClicked() {
    if (txtSediment->hasFocus()) {
        CommitSediment();
    }
    return Calculate();
}

// The report of the boxes as they stand, worked out while their texts are held.
std::optional<report::ReportModel> MainWindow::ReportOnScreen() const {
    const std::string dc = Text(txtDC);
    const std::string spacing = Text(txtSpacing);
    const std::string n = Text(txtManningN);
    const std::string diameter = Text(txtDia);
    const std::string slope = Text(txtSlope);
    const std::string sediment = Text(txtSediment);
    const std::string area = Text(txtArea);
    const QAbstractButton* chosen = materials_->checkedButton();
    const Material material = chosen == optClayCon   ? Material::ClayConcreteTile
                              : chosen == optSmoothW ? Material::SmoothWall
                              : chosen == optOtherM  ? Material::Other
                                                     : Material::CorrugatedPlastic;
    return report::DesignReport(
        {{dc, spacing, n, diameter, slope, sediment, area}, material, UnitSystem::Us},
        QDate::currentDate().toString(Qt::ISODate).toStdString());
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
