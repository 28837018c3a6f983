#pragma once

#include "report/DesignChart.hpp"
#include "report/ReportModel.hpp"
#include "report/SectionDrawing.hpp"

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace drainage::report {

// The report laid out on a page of the given size in points: the title, the
// inputs, the results and their details in a column on the left, the pipe's
// cross-section on the right, the design chart across the lower part and the
// footer at the foot.
class ReportPage {
public:
    ReportPage(const ReportModel& model, const QSizeF& page);

    const DesignChart& Chart() const { return chart_; }
    const SectionDrawing& Section() const { return section_; }

    void Draw(QPainter& painter) const;

private:
    double DrawTable(QPainter& painter, double top, const char* heading,
                     const std::vector<LabelledValue>& rows) const;

    const ReportModel& model_;
    QRectF body_;
    DesignChart chart_;
    SectionDrawing section_;
};

} // namespace drainage::report
