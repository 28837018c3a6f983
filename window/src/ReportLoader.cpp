#include "window/ReportLoader.hpp"

#include "report/ModuleCheck.hpp"
#include "report/PictureEntry.h"
#include "report/ReportLibrary.hpp"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace drainage::window {

QStringList ReportLoader::InstalledPlaces() {
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return {folder + QStringLiteral(DRAINAGE_PICTURE_LIBRARY),
            folder +
                QStringLiteral(DRAINAGE_REPORT_LIBRARY_FROM_PROGRAM "/" DRAINAGE_PICTURE_LIBRARY)};
}

report::ReportLibrary* ReportLoader::Library(QString& failure) {
    if (library_ != nullptr) {
        return library_;
    }
    for (const QString& place : places_) {
        if (!QFileInfo::exists(place)) {
            continue;
        }
#ifdef DRAINAGE_MODULE_CHECK
        if (const std::optional<std::string> damage = report::ModuleDamage(place.toStdString())) {
            failure = QString::fromStdString(*damage);
            return nullptr;
        }
#endif
        QLibrary file(place);
        if (!file.load()) {
            failure = file.errorString();
            return nullptr;
        }
        const auto entry = reinterpret_cast<report::ReportLibraryEntry>(
            file.resolve(DRAINAGE_REPORT_LIBRARY_ENTRY));
        library_ = entry != nullptr ? entry(report::ReportLibraryVersion) : nullptr;
        if (library_ == nullptr) {
            failure = place + QStringLiteral(" is of another version of this program");
        }
        return library_;
    }
    failure = QStringLiteral("the report library (" DRAINAGE_PICTURE_LIBRARY ") is not installed");
    return nullptr;
}

} // namespace drainage::window
