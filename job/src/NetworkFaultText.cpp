/*
 * Words a fault in a network of runs as a message with line numbers and quoted ids. The fault
 * holds its runs as indexes into ids, tos and lines, so these must keep the same order and reach
 * the highest index used.
 */
#include "job/NetworkFaultText.hpp"

#include "job/ShownText.hpp"

#include <algorithm>

namespace drainage::job {

namespace {

// At most this many runs of a loop are named.
constexpr std::size_t RunsNamed = 10;

// A user's id as a message quotes it: escaped and cut, as the batch's are.
std::string Quoted(std::string_view text) {
    return "\"" + ShownText(text) + "\"";
}

} // namespace

std::string NetworkFaultText(const NetworkFault& fault, std::span<const std::string_view> ids,
                             std::span<const std::string_view> tos,
                             std::span<const std::size_t> lines) {
    const auto line = [&lines](std::size_t run) { return std::to_string(lines[run]); };
    switch (fault.kind) {
    case NetworkFaultKind::RepeatedId:
        // runs[0] is the first use of the id and runs[1] the repeat; the message opens on the
        // repeat.
        return "line " + line(fault.runs[1]) + ": id " + Quoted(ids[fault.runs[1]]) +
               " is repeated; it is first on line " + line(fault.runs[0]);
    case NetworkFaultKind::UnknownTo:
        return "line " + line(fault.runs[0]) + ": to " + Quoted(tos[fault.runs[0]]) +
               " names no run";
    case NetworkFaultKind::Loop: {
        std::string runLines;
        std::string runIds;
        // A loop of 12 runs has ten named, then "2 more" in both lists.
        const std::size_t named = std::min(fault.runs.size(), RunsNamed);
        for (std::size_t i = 0; i < named; ++i) {
            runLines += (i == 0 ? "" : ", ") + line(fault.runs[i]);
            runIds += Quoted(ids[fault.runs[i]]) + " -> ";
        }
        if (named < fault.runs.size()) {
            const std::string more = std::to_string(fault.runs.size() - named) + " more";
            runLines += " and " + more;
            runIds += "(" + more + ") -> ";
        }
        // Back to the first run, to show the loop closed: a single run "a" reads "a" -> "a".
        runIds += Quoted(ids[fault.runs[0]]);
        return (fault.runs.size() == 1 ? "line " : "lines ") + runLines +
               ": a loop, the water going round " + runIds;
    }
    case NetworkFaultKind::NoOutlet:
        break;
    }
    return "no outlet: every run's to names another run, none is empty";
}

} // namespace drainage::job
