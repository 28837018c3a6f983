#include "window/ReportLoader.hpp"

#include "report/ReportLoader.hpp"

namespace drainage::window {

QStringList ReportLoader::InstalledPlaces() {
    QStringList places;
    for (const std::string& place : report::InstalledReportPlaces()) {
        places.push_back(QString::fromStdString(place));
    }
    return places;
}

report::ReportLibrary* ReportLoader::Library(QString& failure) {
    if (library_ != nullptr) {
        return library_;
    }
    std::vector<std::string> places;
    for (const QString& place : places_) {
        places.push_back(place.toStdString());
    }
    std::string why;
    library_ = report::LoadReportLibrary(places, why);
    if (library_ == nullptr) {
        failure = QString::fromStdString(why);
    }
    return library_;
}

} // namespace drainage::window
