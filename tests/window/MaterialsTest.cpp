// Pipe materials and Manning's n, through the window's own widgets.
