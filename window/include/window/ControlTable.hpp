#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace drainage::window {

// Every control of the main window, by the name its row gives it (lblInput(5)
// is lblInput5). The handlers and the table itself name controls only by these.
enum class ControlId {
    Picture1,
    fraMaterials,
    txtManningN,
    optOtherM,
    optSmoothW,
    optClayCon,
    optPlastic,
    fraResults,
    txtRLength,
    txtMaxL,
    Label3,
    Label2,
    Label1,
    cmdCalculate,
    cmdExit,
    Frame1,
    Slider1,
    txtSediment,
    picPipe,
    txtArea,
    txtSlope,
    txtDia,
    txtSpacing,
    txtDC,
    lblInput5,
    lblInput2,
    lblInput4,
    lblInput3,
    lblInput1,
    lblInput0,
};

constexpr std::size_t ControlCount = static_cast<std::size_t>(ControlId::lblInput0) + 1;

enum class Kind {
    Frame,
    Label,
    TextBox,
    OptionButton,
    CommandButton,
    ImageBox,
    DrawingCanvas,
    Slider
};

// Explicit colours, and system colours that follow the desktop's scheme.
enum class Colour {
    Default,
    Blue,             // #0000FF
    DarkBlue,         // #0000C0
    Grey,             // #808080
    ButtonFace,       // the face of buttons and dialogs
    HighlightText,    // the text of selected items
    WindowBackground, // the background of text boxes
};

enum class Align { Left, Centre };

// Size in points and weight, in the toolkit's sans font; 0 points is the
// toolkit's default font.
struct FontStyle {
    double points = 0;
    bool bold = false;
};

// Start state flags.
enum State : unsigned {
    Plain = 0,
    Hidden = 1u << 0,
    ReadOnly = 1u << 1,
    Selected = 1u << 2,
};

// What a screen reader calls an input, a result, the slider or a picture: the
// text of the label that describes it, or a name of its own.
struct AccessibleName {
    constexpr AccessibleName(std::nullptr_t = nullptr) {}
    constexpr AccessibleName(ControlId label) : label(label) {}
    constexpr AccessibleName(const char* text) : text(text) {}

    std::optional<ControlId> label;
    const char* text = nullptr;
};

// The container of the window's direct children.
constexpr std::optional<ControlId> TopLevel;

// One control of the main window. Places and sizes are in twips (15 to a pixel
// at 96 dots per inch), measured from the container's top-left corner.
struct ControlRow {
    ControlId id;
    const char* name; // the control's objectName
    Kind kind;
    std::optional<ControlId> container; // TopLevel: the window itself
    int left, top, width, height;
    int tabIndex;
    const char* text; // caption, start text, or the resource of a picture
    Align align;
    Colour foreColour;
    Colour backColour;
    FontStyle font;
    unsigned state;
    AccessibleName describedBy;
    int minimum = 0, maximum = 0; // range of a slider
};

constexpr int TwipsPerPixel = 15;

struct WindowFrame {
    const char* caption;
    int clientWidth, clientHeight; // twips
};

const WindowFrame& MainWindowFrame();

// Every control of the main window. Rows are grouped by container, a container
// before what it holds; a row lies in front of the rows after it that it overlaps.
std::span<const ControlRow> MainWindowControls();

// What the user reads on resting the mouse on a control: the figure's meaning,
// its unit and what the program accepts, and for a result how it is formed.
struct ControlTip {
    ControlId control;
    const char* text; // UTF-8, lines broken by hand
};

// The tooltips of the inputs, the n box and the two results.
std::span<const ControlTip> MainWindowToolTips();

} // namespace drainage::window
