#pragma once

#include "report/PlanModel.hpp"

#include <QRectF>

class QPainter;

namespace drainage::report {

// The plan of a field's layout drawn in a rectangle of the page: the title and
// notes at its top, then the field (the areas left out hatched), the laterals
// and the main with their ids, the outlet, a north arrow and a scale bar, at
// one scale both ways.
class PlanDrawing {
public:
    PlanDrawing(const PlanModel& plan, const QRectF& area) : plan_(plan), area_(area) {}
    void Draw(QPainter& painter) const;

private:
    const PlanModel& plan_;
    QRectF area_;
};

// The longest round length (1, 2 or 5 times a power of ten) up to `most`.
double RoundLength(double most);

} // namespace drainage::report
