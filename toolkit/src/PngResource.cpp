#include "toolkit/PngResource.hpp"

#include <QImageReader>

namespace drainage::toolkit {

QImage ReadPngResource(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace drainage::toolkit
