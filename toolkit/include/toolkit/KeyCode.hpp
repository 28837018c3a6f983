#pragma once

class QKeyEvent;

namespace drainage::toolkit {

// The character code a key press produces, as a key-press hook sees it:
// 13 for Enter, keypad Enter and Ctrl+M, 10 for Ctrl+J, 8 for Backspace, the
// character itself for a printable key, or -1 for a key that produces no
// character (arrows, Tab, function keys, modifiers alone).
int characterCode(const QKeyEvent& event);

} // namespace drainage::toolkit
