#pragma once

#include "core/LateralCalculation.hpp"
#include "core/PipeQuestion.hpp"
#include "job/JobReport.hpp"
#include "report/PlanModel.hpp"
#include "work/DesignTable.hpp"
#include "work/NetworkCommand.hpp"

#include <ostream>
#include <string>

namespace drainage::cli {

// The pictures: what each shows is worked out here (the report content, no
// Qt), and drawn by the report library, which is loaded only when a picture is
// asked for: the program itself links no Qt. Each gives an exit status: Done
// when the file is written; CannotRead, with a message on `errors`, when the
// library is not installed or the file cannot be written.

// What a table's chart shows: each pipe's capacity as a lateral's length, or
// as the area a main drains.
enum class TableChartKind { Length, Area };

// The design chart of a table, in the format the file name ends with, on
// Letter or A4 paper turned landscape.
int WriteTableChart(const DesignTableRequest& table, TableChartKind kind, const std::string& file,
                    bool a4, std::ostream& errors);

// The chart of a network: the capacity of each of its diameters against grade,
// and each run worked out at its grade and design flow. The request's diameters
// are empty for the standard sizing list.
int WriteNetworkChart(const NetworkRequest& network, const std::vector<NetworkRunPoint>& runs,
                      const std::string& file, bool a4, std::ostream& errors);

// The one-page report of a pipe sized or checked, on Letter or A4 paper, with
// the title block at its foot when one is given.
int WritePipeReport(const PipeQuestionTexts& pipe, const std::string& file, bool a4,
                    std::ostream& errors, const job::TitleBlock* title = nullptr);

// The one-page design report of one lateral, on Letter or A4 paper, its texts
// in the units given.
int WriteLateralReport(const LateralTexts& lateral, Material material, UnitSystem units,
                       const std::string& file, bool a4, std::ostream& errors,
                       const job::TitleBlock* title = nullptr);

// The sheets of a job's report (or the spacing's sheet alone) as a PDF, each
// sheet with its title block, on Letter or A4 paper; `plan` the plan of the
// field a Plan sheet draws.
int WriteSheets(const job::JobReport& report, const std::string& file, bool a4,
                std::ostream& errors, const report::PlanModel* plan = nullptr);

// The plan of a field's layout, on a landscape page of its own.
int WritePlan(const report::PlanModel& plan, const std::string& file, std::ostream& errors);

} // namespace drainage::cli
