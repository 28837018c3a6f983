#pragma once

#include "cli/Streams.hpp"
#include "work/RowBatch.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace drainage::cli {

// One command of the program, holding the options its parser fills. A
// command type C has `C::Options`, `static CLI::App* C::Register(CLI::App&,
// C::Options&)` and `static BatchOutcome C::Run(const C::Options&, Streams&)`.
class Command {
public:
    virtual ~Command() = default;
    // Adds the command to the program's parser; gives its own.
    virtual CLI::App* Register(CLI::App& program) = 0;
    // Runs what the parser filled in; raises UsageError for options that do
    // not go together.
    virtual BatchOutcome Run(Streams& streams) const = 0;
};

template <typename C> class CommandOf final : public Command {
public:
    CLI::App* Register(CLI::App& program) override { return C::Register(program, options_); }
    BatchOutcome Run(Streams& streams) const override { return C::Run(options_, streams); }

private:
    typename C::Options options_;
};

// Every command, in the order the help lists them.
std::vector<std::unique_ptr<Command>> AllCommands();

// The program's own help: what it answers and an example of each command.
extern const char* const ProgramDescription;
extern const char* const ProgramFooter;

} // namespace drainage::cli
