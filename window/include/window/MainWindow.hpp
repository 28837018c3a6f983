#pragma once

#include "window/ControlTable.hpp"

#include <QWidget>

#include <cstdint>
#include <functional>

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
    // endProgram is called by Exit; by default it leaves the event loop.
    explicit MainWindow(toolkit::Dialogs& dialogs, std::function<void()> endProgram = {});

    // Centred on the screen, focus on the first tab stop.
    void ShowCentred();

    // A control by its name ("txtDC", "lblInput(3)", ...).
    template <typename Widget> Widget* Control(const char* name) const {
        return findChild<Widget*>(QString::fromLatin1(name));
    }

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
    void BuildControls();
    QWidget* BuildControl(const ControlRow& row, QWidget* container);
    void ApplyColours();
    void SetBackColour(QWidget* control, Colour colour);
    void BindEvents();
    void SetTabOrder();
    void SetManningNFromDiameter();
    void CommitSediment();
    void DescribePipe(std::int16_t percent);

    toolkit::Dialogs& dialogs_;
    std::function<void()> endProgram_;
    bool centring_ = false;
    QWidget* firstTabStop_ = nullptr;

    QLineEdit* txtDC = nullptr;
    QLineEdit* txtSpacing = nullptr;
    QLineEdit* txtDia = nullptr;
    QLineEdit* txtSlope = nullptr;
    QLineEdit* txtArea = nullptr;
    QLineEdit* txtSediment = nullptr;
    QLineEdit* txtManningN = nullptr;
    QLineEdit* txtMaxL = nullptr;
    QLineEdit* txtRLength = nullptr;
    toolkit::Caption* Label3 = nullptr;
    QRadioButton* optPlastic = nullptr;
    QRadioButton* optClayCon = nullptr;
    QRadioButton* optSmoothW = nullptr;
    QRadioButton* optOtherM = nullptr;
    toolkit::CommandButton* cmdCalculate = nullptr;
    toolkit::CommandButton* cmdExit = nullptr;
    toolkit::SliderControl* Slider1 = nullptr;
    toolkit::DrawingCanvas* picPipe = nullptr;
};

} // namespace drainage::window
