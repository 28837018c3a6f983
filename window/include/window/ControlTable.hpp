#pragma once

#include <span>

namespace drainage::window {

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
    Brown,            // #804000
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

// One control of the main window. Places and sizes are in twips (15 to a pixel
// at 96 dots per inch), measured from the container's top-left corner.
struct ControlRow {
    const char* name;
    Kind kind;
    const char* container; // nullptr: the window itself
    int left, top, width, height;
    int tabIndex;
    const char* text; // caption, start text, or the resource of a picture
    Align align;
    Colour foreColour;
    Colour backColour;
    FontStyle font;
    unsigned state;
    // The accessible name of an input, a result, the slider or a picture: the
    // name of the label that describes it, or a text of its own when it starts
    // with '='.
    const char* describedBy;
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
    const char* name; // as in the control table
    const char* text; // UTF-8, lines broken by hand
};

// The tooltips of the inputs, the n box and the two results.
std::span<const ControlTip> MainWindowToolTips();

} // namespace drainage::window
