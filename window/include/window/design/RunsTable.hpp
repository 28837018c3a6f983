#pragma once

#include <QString>
#include <QStringList>

#include "job/JobReport.hpp"
#include "report/ChartModel.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace drainage::window {

// The runs of a network as the designer keeps them: the file's columns, by
// their headers, and one text a cell, columns the network does not read
// included, so that nothing given is lost.
struct RunsTable {
    QStringList columns;
    std::vector<QStringList> rows;
    char separator = ','; // the file's, kept when it is written back
    // Laid out across the job's field rather than typed: every column (the
    // ids, lengths, grades and the ends' coordinates and elevations) is the
    // field's, laid again from it, so none is edited and no run is added.
    bool laid = false;
};

// A cell the network cannot read, and why.
struct CellFault {
    int column = 0;
    QString reason;
};

// What the network makes of the runs: the sized columns' headers, and for
// each run its sized figures (as the eye reads them) and the fault of its row,
// if any; the bill's headers and lines.
struct RunsAnswer {
    QStringList sizedColumns;
    std::vector<QStringList> sized;
    std::vector<std::optional<CellFault>> faults;
    // Why no run could be worked out (not a network: a loop, an unknown `to`),
    // empty when the runs are one.
    QString networkFault;
    QStringList billColumns;
    std::vector<QStringList> bill;
    // Each run worked out, for the network's chart.
    struct Point {
        QString id;
        double slope = 0;      // percent
        double designFlow = 0; // cubic foot per second
    };
    std::vector<Point> points;
    // The job's report, sheet by sheet, as the job command makes it.
    std::shared_ptr<const job::JobReport> report;
    // The network's chart as its sheet draws it.
    std::shared_ptr<const report::ChartModel> chart;
};

} // namespace drainage::window
