#pragma once

#include <QString>
#include <QStringList>

#include <utility>

namespace drainage::report {
class ReportLibrary;
}

namespace drainage::window {

// The report library, loaded on the first save or print rather than at start
// by the loader the command line uses too (report::LoadReportLibrary): the
// first of the places (file paths) that holds it, kept loaded to the end.
class ReportLoader {
public:
    explicit ReportLoader(QStringList places) : places_(std::move(places)) {}

    // Beside the program (as in the build), then the installed library folder
    // seen from the program's folder.
    static QStringList InstalledPlaces();

    // The library; null where it cannot be loaded, with the reason in `failure`.
    report::ReportLibrary* Library(QString& failure);

private:
    QStringList places_;
    report::ReportLibrary* library_ = nullptr;
};

} // namespace drainage::window
