#pragma once

#include "cli/commands/PipeQuestionCommand.hpp"

namespace drainage::cli {

// `min-slope`: the least grade, in steps of 0.01 %, at which --diameter carries the flow.
struct MinSlopeCommand {
    struct Options : PipeQuestionOptions {
        Options() { question = PipeQuestion::MinSlope; }
    };
    static CLI::App* Register(CLI::App& program, Options& options);
    static BatchOutcome Run(const Options& options, Streams& streams) {
        return PipeQuestionCommand::Run(options, streams);
    }
};

} // namespace drainage::cli
