#pragma once

class QWidget;

namespace drainage::toolkit {

// The control that Tab (forward) or Shift+Tab moves to from `from`, following
// Qt's focus chain within from's window: it skips what takes no Tab focus,
// hidden and disabled controls, and every option button of an exclusive group
// but the selected one, so that the group is one stop. nullptr if none.
QWidget* nextTabStop(QWidget* from, bool forward);

} // namespace drainage::toolkit
