#pragma once

#include "core/PipeQuestion.hpp"
#include "tables/OutputBuffer.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace drainage::cli {

// One pipe's question as the command line gives it, and how its answer is
// written.
struct PipeSizingRequest : PipeQuestionTexts {
    bool csv = false;
};

// Answers the question: the pipe under labels, or with csv a header row and one
// row. Gives the exit status: Done for every answer, "over capacity" and "no
// listed diameter carries it" included; InvalidInput after a message on
// `errors` when the pipe cannot be worked out.
int RunPipeSizing(const PipeSizingRequest& request, OutputBuffer& out, std::ostream& errors);

} // namespace drainage::cli
