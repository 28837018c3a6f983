#pragma once

#include "cli/Streams.hpp"
#include "cli/options/CommonOptions.hpp"
#include "cli/options/LateralInputs.hpp"
#include "cli/options/PictureOptions.hpp"
#include "core/PipeQuestion.hpp"
#include "work/RowBatch.hpp"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace drainage::cli {

// What `size`, `min-slope` and `check` share: one pipe, of a lateral
// (--length at --spacing) or of a main (--area), and the question asked of it.
struct PipeQuestionOptions {
    PipeQuestion question = PipeQuestion::Size;
    CommonOptions common;
    LateralInputs inputs;
    std::optional<std::string> length;
    std::optional<std::string> minVelocity;
    std::optional<std::string> diameters; // size only
    std::string format = "text";
    PictureOptions pictures; // the report; size and check only
};

// The commands' shared parts: each adds its own question's options.
struct PipeQuestionCommand {
    static CLI::App* Register(CLI::App& program, PipeQuestionOptions& options,
                              const std::string& name, const std::string& description,
                              const std::string& examples);
    static BatchOutcome Run(const PipeQuestionOptions& options, Streams& streams);
};

} // namespace drainage::cli
