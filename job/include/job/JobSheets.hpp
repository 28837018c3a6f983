#pragma once

#include "job/Job.hpp"
#include "job/JobNetwork.hpp"
#include "job/JobReport.hpp"
#include "job/JobSpacing.hpp"

#include <optional>
#include <string>

namespace drainage::job {

// The title block of a job's sheets, made on `date` by `program`.
TitleBlock TitleBlockOf(const JobTitle& title, std::string date, std::string program);

// The sheet of the spacing from the soil: its inputs with their units, the
// equation written out, d, and the spacing before and after rounding.
Sheet SpacingSheet(const JobSpacing& spacing, UnitSystem units);

// The report of the whole job: the summary, the spacing (with [soil]), the
// network as a table over as many sheets as it needs, the bill, the network
// chart (with a network), the plan of the field (with [layout]) and the method
// and assumptions.
JobReport MakeJobReport(const Job& job, const std::optional<JobSpacing>& spacing,
                        const JobNetwork* network, TitleBlock title);

// A run's remark when its velocity is below the minimum, in the job's units:
// "below 1.4 ft/s: fine soil may settle in it".
std::string SlowRunRemark(double minVelocity, UnitSystem units);

} // namespace drainage::job
