#pragma once

#include "core/PipeQuestion.hpp"
#include "report/ReportModel.hpp"

#include <optional>
#include <string_view>

namespace drainage::report {

// The one-page report of a pipe sized (--size) or checked (--check): the
// inputs, the answer under the labels the command line prints it with, the
// open flow area and the acres drained, the pipe answered in cross-section,
// and the capacity chart of the material (the listed diameters, or the
// standard ones and the pipe checked) with the design marked at its grade and
// design flow. Nothing where the pipe cannot be worked out, or for another
// question. The footer names the program and its version, and the date given.
std::optional<ReportModel> PipeReport(const PipeQuestionTexts& texts, std::string_view date);

} // namespace drainage::report
