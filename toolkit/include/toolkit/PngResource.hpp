#pragma once

#include <QImage>
#include <QString>

namespace drainage::toolkit {

// A PNG image compiled into the program, read by Qt's own PNG reader alone.
// Left to find the format itself, Qt first loads every image-format plugin on
// the system to ask each whether it reads the file; the window's images are
// all PNG, so nothing needs asking. A null image if the file is missing or not
// a PNG.
QImage ReadPngResource(const QString& path);

} // namespace drainage::toolkit
