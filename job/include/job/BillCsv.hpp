#pragma once

#include "job/Job.hpp"
#include "job/JobNetwork.hpp"

#include <string>

namespace drainage::job {

// The job's bill as CSV text in the runs file's separator and decimal mark:
// a line for each pipe (material, diameter, length, runs), each fitting
// (kind, its diameter and a branch's or the smaller one, count) and, with
// [prices], each line's unit price and cost and a last line of the total;
// figures keep their digits, in the job's units.
std::string BillCsv(const Job& job, const JobBill& bill, char separator, bool decimalComma);

} // namespace drainage::job
