#pragma once

#include "window/ControlTable.hpp"
#include "window/ReportCommands.hpp"
#include "window/WindowBuilder.hpp"

#include <QWidget>

#include <cstdint>
#include <functional>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace drainage::toolkit {
class Caption;
class CommandButton;
class Dialogs;
class DrawingCanvas;
class SliderControl;
} // namespace drainage::toolkit

namespace drainage::window {

// The one window: it holds every input, the material, the pipe drawing, both
// results and both commands, and the controls hold the whole state of the
// program. It builds itself from the control table, runs Load, and waits for
// the user; nothing that code writes into a control runs a handler.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // endProgram is called by Exit; by default it leaves the event loop. The
    // report library is looked for at the places given, on the first Ctrl+S
    // or Ctrl+P.
    explicit MainWindow(toolkit::Dialogs& dialogs, std::function<void()> endProgram = {},
                        QStringList reportLibraryPlaces = ReportLoader::InstalledPlaces());

    // Centred on the screen, focus on the first tab stop.
    void ShowCentred();

    // Handlers, named by control and event.
    void Form_Load();
    void cmdCalculate_Click();
    void cmdExit_Click();
    void optPlastic_Click();
    void optClayCon_Click();
    void optSmoothW_Click();
    void optOtherM_Click();
    void txtDia_Change();
    void NumericBox_KeyPress(std::int16_t& code);
    void txtSediment_KeyPress(std::int16_t& code);
    void txtSediment_LostFocus();
    void Slider1_MouseUp();
    void DrawSediment(std::int16_t& dd);

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Centre();
    void SetBackColour(QWidget* control, Colour colour);
    void BindEvents();
    void SetManningNFromDiameter();
    void CommitSediment();
    void DescribePipe(std::int16_t percent);
    // Calculate's work: false when it ended in the warning.
    bool Calculate();
    // The report's shortcuts: Calculate as a click on it does it.
    void BindReportShortcuts();
    bool CalculateAsClicked();
    std::optional<report::ReportModel> ReportOnScreen() const;

    toolkit::Dialogs& dialogs_;
    std::function<void()> endProgram_;
    bool centring_ = false;
    WindowBuilder builder_;

    // The controls the handlers use, each checked against its row's kind.
    QLineEdit* const txtDC;
    QLineEdit* const txtSpacing;
    QLineEdit* const txtDia;
    QLineEdit* const txtSlope;
    QLineEdit* const txtArea;
    QLineEdit* const txtSediment;
    QLineEdit* const txtManningN;
    QLineEdit* const txtMaxL;
    QLineEdit* const txtRLength;
    toolkit::Caption* const Label3;
    QRadioButton* const optPlastic;
    QRadioButton* const optClayCon;
    QRadioButton* const optSmoothW;
    QRadioButton* const optOtherM;
    toolkit::CommandButton* const cmdCalculate;
    toolkit::CommandButton* const cmdExit;
    toolkit::SliderControl* const Slider1;
    toolkit::DrawingCanvas* const picPipe;
    QButtonGroup* const materials_; // which material is chosen

    ReportCommands reports_;
};

} // namespace drainage::window
