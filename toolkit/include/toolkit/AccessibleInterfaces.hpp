#pragma once

namespace drainage::toolkit {

// Gives the toolkit's controls the accessible interfaces a screen reader needs
// to announce them for what they are: a text box is editable text that says
// whether it can be typed into, an image box or a drawing canvas is an image
// named by its accessible name and described by its accessible description, a
// caption with no text is not there at all, and a top-level widget is a window.
// Call it once before the first of these controls is built; calling it again
// changes nothing.
void installAccessibleInterfaces();

} // namespace drainage::toolkit
