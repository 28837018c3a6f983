#pragma once

#include "cli/commands/PipeQuestionCommand.hpp"

namespace drainage::cli {

// `size`: the smallest listed pipe that carries a lateral (--length) or a main (--area) at --slope.
struct SizeCommand {
    struct Options : PipeQuestionOptions {
        Options() { question = PipeQuestion::Size; }
    };
    static CLI::App* Register(CLI::App& program, Options& options);
    static BatchOutcome Run(const Options& options, Streams& streams) {
        return PipeQuestionCommand::Run(options, streams);
    }
};

} // namespace drainage::cli
