#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace drainage::cli {

// The options of the sizing questions and of a network of pipe runs.
struct SizingOptions {
    bool size = false;
    bool minSlope = false;
    bool check = false;
    std::string length;
    std::string minVelocity;
    std::string network;
    std::string bill;
};

void AddSizingOptions(CLI::App& app, SizingOptions& options);

// Whether one of the three one-pipe questions is asked.
bool PipeQuestionAsked(const SizingOptions& options);

// What is wrong with the options given together, as a usage message; nothing
// when they go together. The other modes' own rules are checked elsewhere.
std::optional<std::string> SizingCombinationError(const CLI::App& app,
                                                  const SizingOptions& options);

} // namespace drainage::cli
