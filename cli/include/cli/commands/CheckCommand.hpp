#pragma once

#include "cli/commands/PipeQuestionCommand.hpp"

namespace drainage::cli {

// `check`: the share of capacity a planned pipe of --diameter at --slope uses.
struct CheckCommand {
    struct Options : PipeQuestionOptions {
        Options() { question = PipeQuestion::Check; }
    };
    static CLI::App* Register(CLI::App& program, Options& options);
    static BatchOutcome Run(const Options& options, Streams& streams) {
        return PipeQuestionCommand::Run(options, streams);
    }
};

} // namespace drainage::cli
