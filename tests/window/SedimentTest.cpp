// Sediment entry and the pipe drawing, through the window's own widgets.
