#pragma once

#include "cli/Streams.hpp"
#include "cli/options/CommonOptions.hpp"
#include "work/RowBatch.hpp"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace drainage::cli {

// `layout FIELD`: laterals and a main laid across a field polygon at the
// spacing, with their grades, as the runs a network reads; the lines as a
// GIS layer and the plan as a picture.
struct LayoutCommand {
    struct Options {
        CommonOptions common;
        std::string field;
        std::optional<std::string> layer;
        std::optional<std::string> main;
        std::optional<std::string> mainEdge;
        std::optional<std::string> outlet;
        std::string sides = "field";
        std::optional<std::string> spacing;
        std::optional<std::string> setback;
        std::optional<std::string> slope;
        std::optional<std::string> mainSlope;
        std::optional<std::string> dem;
        std::optional<std::string> demUnit;
        std::optional<std::string> drainDepth;
        std::optional<std::string> minGrade;
        std::optional<std::string> minCover;
        std::optional<std::string> maxDepth;
        std::optional<std::string> outletInvert;
        std::optional<std::string> exclude;
        std::optional<std::string> lines;
        std::optional<std::string> plan;
    };
    static CLI::App* Register(CLI::App& program, Options& options);
    static BatchOutcome Run(const Options& options, Streams& streams);
};

} // namespace drainage::cli
