#include "core/DrainageNetwork.hpp"

#include "core/WatchedArithmetic.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace drainage {

namespace {

constexpr std::uint32_t Empty = std::numeric_limits<std::uint32_t>::max();

// The runs by id, in one flat table probed in turn from the id's hash: a
// million ids are looked up in far fewer cache misses than through a table of
// linked nodes. A slot holds the low half of the hash and the run, or no run:
// 8 bytes, so that the table of a million runs is 16 MB.
struct IdSlot {
    std::uint32_t hash = 0;
    std::uint32_t run = Empty;
};

template <class IdOf> class RunsById {
public:
    RunsById(std::size_t count, const IdOf& idOf) : idOf_(idOf) {
        std::size_t size = 16;
        while (size < 2 * count) {
            size *= 2;
        }
        slots_.resize(size);
    }

    // Asks for the first slot of a hash to be brought into the cache, so
    // that it is there when looked in a little later: the table is far larger
    // than the cache, and most lookups would otherwise wait on memory.
    void Prefetch(std::size_t hash) const {
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    }

    // The run in the first slot of a hash, or Empty.
    std::uint32_t FirstRun(std::size_t hash) const {
        return slots_[hash & (slots_.size() - 1)].run;
    }

    // The slot of the id: the run that has it, or the empty slot where it goes.
    IdSlot& Find(std::string_view id, std::size_t hash) {
        const std::size_t mask = slots_.size() - 1;
        const auto low = static_cast<std::uint32_t>(hash);
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            IdSlot& slot = slots_[at];
            if (slot.run == Empty || (slot.hash == low && idOf_(slot.run) == id)) {
                return slot;
            }
        }
    }

private:
    const IdOf& idOf_;
    std::vector<IdSlot> slots_;
};

// How far ahead of its lookup an id is hashed and its slot asked for: far
// enough for memory to answer, near enough that the slot is still cached.
// A `to` looked up is compared with the id of the run in its slot, which is
// itself asked for in two steps: where the run's id is told (its bounds),
// once the slot has come, then its text, once those have.
constexpr std::uint32_t SlotAhead = 24;
constexpr std::uint32_t IdPlaceAhead = 16;
constexpr std::uint32_t IdTextAhead = 8;
using HashesAhead = std::array<std::size_t, 32>;
static_assert(SlotAhead < std::tuple_size_v<HashesAhead>);

// The first eight bytes of an id, the first the most significant and zeros
// after a shorter one: ordered as the ids are wherever they differ.
std::uint64_t IdPrefix(std::string_view id) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix = (prefix << 8) | (i < id.size() ? static_cast<unsigned char>(id[i]) : 0u);
    }
    return prefix;
}

} // namespace

DrainageNetwork::DrainageNetwork(std::span<const std::string_view> ids,
                                 std::span<const std::string_view> tos) {
    Join(
        ids.size(), [ids](std::size_t run) { return ids[run]; },
        [tos](std::size_t run) { return tos[run]; }, [ids](std::size_t run) { return &ids[run]; });
}

DrainageNetwork::DrainageNetwork(std::string_view texts, std::span<const std::uint32_t> bounds) {
    const auto text = [texts, bounds](std::size_t at) {
        return texts.substr(bounds[at], bounds[at + 1] - bounds[at]);
    };
    Join(
        bounds.empty() ? 0 : (bounds.size() - 1) / 2,
        [&text](std::size_t run) { return text(2 * run); },
        [&text](std::size_t run) { return text(2 * run + 1); },
        [bounds](std::size_t run) { return &bounds[2 * run]; });
}

template <class IdOf, class ToOf, class IdPlaceOf>
void DrainageNetwork::Join(std::size_t count, IdOf idOf, ToOf toOf, IdPlaceOf idPlaceOf) {
    if (count >= NoRun) {
        throw std::length_error("too many runs for one network");
    }
    downstream_.assign(count, NoRun);

    {
        RunsById<IdOf> runsById(count, idOf);
        const std::hash<std::string_view> hashOf;
        // The hashes of the next runs' ids, their slots asked for ahead.
        HashesAhead ahead;
        const auto hashAhead = [&](std::uint32_t run, std::string_view text) {
            const std::size_t hash = hashOf(text);
            runsById.Prefetch(hash);
            ahead[run % ahead.size()] = hash;
        };
        for (std::uint32_t run = 0; run < count && run < SlotAhead; ++run) {
            hashAhead(run, idOf(run));
        }
        for (std::uint32_t run = 0; run < count; ++run) {
            const std::string_view id = idOf(run);
            const std::size_t hash = ahead[run % ahead.size()];
            if (run + SlotAhead < count) {
                hashAhead(run + SlotAhead, idOf(run + SlotAhead));
            }
            IdSlot& slot = runsById.Find(id, hash);
            if (slot.run == Empty) {
                slot = {static_cast<std::uint32_t>(hash), run};
            } else {
                faults_.push_back({NetworkFaultKind::RepeatedId, {slot.run, run}});
            }
        }
        bool anyOutlet = false;
        for (std::uint32_t run = 0; run < count && run < SlotAhead; ++run) {
            hashAhead(run, toOf(run));
        }
        for (std::uint32_t run = 0; run < count; ++run) {
            const std::string_view to = toOf(run);
            const std::size_t hash = ahead[run % ahead.size()];
            if (run + SlotAhead < count) {
                hashAhead(run + SlotAhead, toOf(run + SlotAhead));
            }
            if (run + IdPlaceAhead < count) {
                const std::uint32_t held =
                    runsById.FirstRun(ahead[(run + IdPlaceAhead) % ahead.size()]);
                if (held != Empty) {
                    __builtin_prefetch(idPlaceOf(held));
                }
            }
            if (run + IdTextAhead < count) {
                const std::uint32_t held =
                    runsById.FirstRun(ahead[(run + IdTextAhead) % ahead.size()]);
                if (held != Empty) {
                    __builtin_prefetch(idOf(held).data());
                }
            }
            if (to.empty()) {
                anyOutlet = true;
                continue;
            }
            const IdSlot& found = runsById.Find(to, hash);
            if (found.run == Empty) {
                faults_.push_back({NetworkFaultKind::UnknownTo, {run}});
            } else {
                downstream_[run] = found.run;
            }
        }
        if (!anyOutlet && count > 0) {
            faults_.push_back({NetworkFaultKind::NoOutlet, {}});
        }
    }

    // The runs that empty into each run, in the order of their ids: a counting
    // pass puts each run among those of the run it empties into, and each such
    // group is sorted on its own. Most groups are small (a submain's laterals,
    // one run of a chain), so this is far cheaper than sorting all the runs.
    upstreamStart_.assign(count + 1, 0);
    for (std::size_t run = 0; run < count; ++run) {
        if (downstream_[run] != NoRun) {
            ++upstreamStart_[downstream_[run] + 1];
        }
    }
    std::partial_sum(upstreamStart_.begin(), upstreamStart_.end(), upstreamStart_.begin());
    upstreamOf_.resize(upstreamStart_[count]);
    // Each run's place in its group, then, once the groups are filled, how many
    // runs above it are still to join the order.
    std::vector<std::uint32_t> counter(upstreamStart_.begin(), upstreamStart_.end() - 1);
    // The first eight bytes of each run's id, read here, where the runs come
    // in their order and so their ids one after another in memory, and kept
    // in the place the run takes in its group.
    std::vector<std::uint64_t> prefixes(upstreamOf_.size());
    for (std::uint32_t run = 0; run < count; ++run) {
        if (downstream_[run] != NoRun) {
            const std::uint32_t place = counter[downstream_[run]]++;
            upstreamOf_[place] = run;
            prefixes[place] = IdPrefix(idOf(run));
        }
    }
    // Each group is sorted on those prefixes, and only where they are alike
    // on the whole ids: comparing the texts themselves would reach for each
    // many times, all over memory.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> group;
    for (std::size_t run = 0; run < count; ++run) {
        const std::uint32_t begin = upstreamStart_[run];
        const std::uint32_t end = upstreamStart_[run + 1];
        if (end - begin < 2) {
            continue;
        }
        group.clear();
        for (std::uint32_t i = begin; i < end; ++i) {
            group.emplace_back(prefixes[i], upstreamOf_[i]);
        }
        std::sort(group.begin(), group.end(), [&idOf](const auto& x, const auto& y) {
            if (x.first != y.first) {
                return x.first < y.first;
            }
            const std::string_view idX = idOf(x.second);
            const std::string_view idY = idOf(y.second);
            return idX < idY || (idX == idY && x.second < y.second);
        });
        for (std::uint32_t i = begin; i < end; ++i) {
            upstreamOf_[i] = group[i - begin].second;
        }
    }
    std::vector<std::uint64_t>().swap(prefixes);

    // Upstream first: a run joins the order once every run that empties into
    // it has. The runs of a loop never do, and, since each run empties into
    // one, nothing else is left behind.
    for (std::size_t run = 0; run < count; ++run) {
        counter[run] = upstreamStart_[run + 1] - upstreamStart_[run];
    }
    order_.reserve(count);
    for (std::uint32_t run = 0; run < count; ++run) {
        if (counter[run] == 0) {
            order_.push_back(run);
        }
    }
    for (std::size_t next = 0; next < order_.size(); ++next) {
        const std::uint32_t below = downstream_[order_[next]];
        if (below != NoRun && --counter[below] == 0) {
            order_.push_back(below);
        }
    }
    if (order_.size() < count) {
        // Each run left out lies on a loop; go round each loop once from the
        // first of its runs in the input.
        std::vector<bool> named(count, false);
        for (const std::uint32_t run : order_) {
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
    for (const std::uint32_t run : order_) {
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
