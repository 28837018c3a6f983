#include "core/DrainageNetwork.hpp"

#include "core/WatchedArithmetic.hpp"

#include <algorithm>
#include <numeric>
#include <functional>

namespace drainage {

namespace {

// The runs by id, in one flat table probed in turn from the id's hash: a
// million ids are looked up in far fewer cache misses than through a table of
// linked nodes. A slot holds the hash and the run, or no run.
struct IdSlot {
    std::size_t hash = 0;
    std::size_t run = DrainageNetwork::Outlet;
};

class RunsById {
public:
    explicit RunsById(std::span<const std::string_view> ids) : ids_(ids) {
        std::size_t size = 16;
        while (size < 2 * ids.size()) {
            size *= 2;
        }
        slots_.resize(size);
    }

    // The slot of the id: the run that has it, or the empty slot where it goes.
    IdSlot& Find(std::string_view id, std::size_t hash) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            IdSlot& slot = slots_[at];
            if (slot.run == DrainageNetwork::Outlet ||
                (slot.hash == hash && ids_[slot.run] == id)) {
                return slot;
            }
        }
    }

private:
    std::span<const std::string_view> ids_;
    std::vector<IdSlot> slots_;
};

} // namespace

DrainageNetwork::DrainageNetwork(std::span<const std::string_view> ids,
                                 std::span<const std::string_view> tos) {
    const std::size_t count = ids.size();
    downstream_.assign(count, Outlet);

    RunsById runsById(ids);
    const std::hash<std::string_view> hashOf;
    for (std::size_t run = 0; run < count; ++run) {
        const std::size_t hash = hashOf(ids[run]);
        IdSlot& slot = runsById.Find(ids[run], hash);
        if (slot.run == Outlet) {
            slot = {hash, run};
        } else {
            faults_.push_back({NetworkFaultKind::RepeatedId, {slot.run, run}});
        }
    }
    bool anyOutlet = false;
    for (std::size_t run = 0; run < count; ++run) {
        if (tos[run].empty()) {
            anyOutlet = true;
            continue;
        }
        const IdSlot& found = runsById.Find(tos[run], hashOf(tos[run]));
        if (found.run == Outlet) {
            faults_.push_back({NetworkFaultKind::UnknownTo, {run}});
        } else {
            downstream_[run] = found.run;
        }
    }
    if (!anyOutlet && count > 0) {
        faults_.push_back({NetworkFaultKind::NoOutlet, {}});
    }

    // The runs that empty into each run, in the order of their ids: a counting
    // pass puts each run among those of the run it empties into, and each such
    // group is sorted on its own. Most groups are small (a submain's laterals,
    // one run of a chain), so this is far cheaper than sorting all the runs.
    upstreamStart_.assign(count + 1, 0);
    for (std::size_t run = 0; run < count; ++run) {
        if (downstream_[run] != Outlet) {
            ++upstreamStart_[downstream_[run] + 1];
        }
    }
    std::partial_sum(upstreamStart_.begin(), upstreamStart_.end(), upstreamStart_.begin());
    upstreamOf_.resize(upstreamStart_[count]);
    std::vector<std::size_t> filled(upstreamStart_.begin(), upstreamStart_.end() - 1);
    for (std::size_t run = 0; run < count; ++run) {
        if (downstream_[run] != Outlet) {
            upstreamOf_[filled[downstream_[run]]++] = run;
        }
    }
    const auto byId = [&ids](std::size_t x, std::size_t y) {
        return ids[x] < ids[y] || (ids[x] == ids[y] && x < y);
    };
    for (std::size_t run = 0; run < count; ++run) {
        if (upstreamStart_[run + 1] - upstreamStart_[run] > 1) {
            std::sort(upstreamOf_.begin() + static_cast<std::ptrdiff_t>(upstreamStart_[run]),
                      upstreamOf_.begin() + static_cast<std::ptrdiff_t>(upstreamStart_[run + 1]),
                      byId);
        }
    }

    // Upstream first: a run joins the order once every run that empties into
    // it has. The runs of a loop never do, and, since each run empties into
    // one, nothing else is left behind.
    std::vector<std::size_t> waitingFor(count);
    for (std::size_t run = 0; run < count; ++run) {
        waitingFor[run] = upstreamStart_[run + 1] - upstreamStart_[run];
    }
    order_.reserve(count);
    for (std::size_t run = 0; run < count; ++run) {
        if (waitingFor[run] == 0) {
            order_.push_back(run);
        }
    }
    for (std::size_t next = 0; next < order_.size(); ++next) {
        const std::size_t below = downstream_[order_[next]];
        if (below != Outlet && --waitingFor[below] == 0) {
            order_.push_back(below);
        }
    }
    if (order_.size() < count) {
        // Each run left out lies on a loop; go round each loop once from the
        // first of its runs in the input.
        std::vector<bool> named(count, false);
        for (const std::size_t run : order_) {
            named[run] = true;
        }
        for (std::size_t run = 0; run < count; ++run) {
            if (named[run]) {
                continue;
            }
            NetworkFault loop{NetworkFaultKind::Loop, {}};
            for (std::size_t at = run; !named[at]; at = downstream_[at]) {
                named[at] = true;
                loop.runs.push_back(at);
            }
            faults_.push_back(std::move(loop));
        }
    }
}

std::vector<std::optional<double>>
DrainageNetwork::DrainedAcres(std::span<const std::optional<double>> ownAcres,
                              const std::function<bool(std::size_t, double)>& workOut) const {
    std::vector<std::optional<double>> drained(downstream_.size());
    for (const std::size_t run : order_) {
        std::optional<double> acres = ownAcres[run];
        for (std::size_t i = upstreamStart_[run]; acres && i < upstreamStart_[run + 1]; ++i) {
            const std::optional<double>& above = drained[upstreamOf_[i]];
            acres = above ? std::optional<double>(watched::Add(*acres, *above)) : std::nullopt;
        }
        if (acres && workOut && !workOut(run, *acres)) {
            acres = std::nullopt;
        }
        drained[run] = acres;
    }
    return drained;
}

} // namespace drainage
