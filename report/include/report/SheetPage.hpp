#pragma once

#include "job/JobReport.hpp"
#include "report/ChartModel.hpp"
#include "report/PlanModel.hpp"

#include <QSizeF>

class QPainter;

namespace drainage::report {

// One sheet of a job's report laid out on a page of the given size in points:
// its title at the head, its blocks one below another (headings, wrapped
// paragraphs, equations set apart, tables with their marked rows tinted and
// the network chart or the field's plan in the space left), and the title
// block at the foot.
class SheetPage {
public:
    // `chart` is the network chart a sheet's NetworkChart block draws, `plan`
    // the plan a Plan block draws (none: the block is left empty).
    SheetPage(const job::JobReport& report, std::size_t sheet, const ChartModel& chart,
              const PlanModel* plan, const QSizeF& page);

    void Draw(QPainter& painter) const;

private:
    double DrawTable(QPainter& painter, double top, const job::SheetBlock& block) const;

    const job::JobReport& report_;
    std::size_t sheet_;
    const ChartModel& chart_;
    const PlanModel* plan_;
    QSizeF page_;
};

} // namespace drainage::report
