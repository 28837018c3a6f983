#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// A drainage system as a tree of pipe runs: each run empties into the run its
// `to` names, or leaves the system at an outlet when `to` is empty. Several
// outlets make several systems. Runs are numbered by their place in the input,
// and nothing here recurses, so a chain of any length is worked out in
// constant stack.
namespace drainage {

// What keeps a set of runs from being a network.
enum class NetworkFaultKind {
    RepeatedId, // runs: the first run with the id, then the repeat
    UnknownTo,  // runs: the run whose `to` names no run
    Loop,       // runs: the runs of the loop in the order the water would go round
    NoOutlet,   // runs: none; every run empties into another
};

struct NetworkFault {
    NetworkFaultKind kind;
    std::vector<std::size_t> runs;

    bool operator==(const NetworkFault&) const = default;
};

// How the runs are joined, upstream first.
class DrainageNetwork {
public:
    static constexpr std::size_t Outlet = std::numeric_limits<std::size_t>::max();

    // Joins the runs by id; `ids` and `tos` hold one text for each run. An id
    // is matched exactly. Gives the faults in the order of the input (each loop
    // once, from its first run), none for a network.
    DrainageNetwork(std::span<const std::string_view> ids, std::span<const std::string_view> tos);

    // The same from one buffer of texts: run r's id is
    // texts[bounds[2r], bounds[2r + 1]) and its `to` texts[bounds[2r + 1],
    // bounds[2r + 2]), so that a million runs need no view of their own.
    DrainageNetwork(std::string_view texts, std::span<const std::uint32_t> bounds);

    const std::vector<NetworkFault>& Faults() const { return faults_; }
    bool IsNetwork() const { return faults_.empty(); }

    // The run each run empties into, or Outlet.
    std::size_t Downstream(std::size_t run) const {
        return downstream_[run] == NoRun ? Outlet : downstream_[run];
    }

    // Whether any run empties into this one.
    bool HasUpstream(std::size_t run) const {
        return upstreamStart_[run + 1] != upstreamStart_[run];
    }

    // The acres each run drains: its own and those of every run upstream of it.
    // A run with no own acres (it could not be worked out), and every run below
    // it, has none. The sums are taken over the upstream runs in the order of
    // their ids, so that the same network in any row order gives the same
    // figures to the bit. Only for a network.
    //
    // With workOut, each run whose acres are known is worked out as soon as
    // every run above it has been, upstream first; when workOut gives false
    // (the run could not be worked out after all), the runs below it have
    // none either.
    // Every run after all that empty into it. Only for a network.
    std::span<const std::uint32_t> UpstreamFirst() const { return order_; }

    // The runs that empty into this one, in the order of their ids.
    std::span<const std::uint32_t> Upstream(std::size_t run) const {
        return std::span<const std::uint32_t>(upstreamOf_)
            .subspan(upstreamStart_[run], upstreamStart_[run + 1] - upstreamStart_[run]);
    }

    std::vector<std::optional<double>>
    DrainedAcres(std::span<const std::optional<double>> ownAcres,
                 const std::function<bool(std::size_t run, double acres)>& workOut = {}) const;

private:
    // Runs are held as 32-bit numbers: a system of millions of runs is joined
    // in a few arrays of 4 bytes a run.
    static constexpr std::uint32_t NoRun = std::numeric_limits<std::uint32_t>::max();

    // idOf and toOf give a run's id and `to`; idPlaceOf where the id is told
    // (its text's bounds, or its view), to be asked for ahead of the text.
    template <class IdOf, class ToOf, class IdPlaceOf>
    void Join(std::size_t count, IdOf idOf, ToOf toOf, IdPlaceOf idPlaceOf);

    std::vector<std::uint32_t> downstream_;
    // The runs upstream first: every run after all that empty into it.
    std::vector<std::uint32_t> order_;
    // For each run, the runs that empty into it in the order of their ids:
    // upstreamOf_[upstreamStart_[r] .. upstreamStart_[r + 1]).
    std::vector<std::uint32_t> upstreamStart_;
    std::vector<std::uint32_t> upstreamOf_;
    std::vector<NetworkFault> faults_;
};

} // namespace drainage
