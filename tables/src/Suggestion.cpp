/*
 * Finds the name closest to a word by counting edits: inserting, deleting or replacing a
 * character, or swapping two neighbours, at a cost of one each.
 */
#include "tables/Suggestion.hpp"

#include <algorithm>
#include <numeric>

namespace drainage::cli {

std::size_t EditDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance from the first i characters of a to the first j of b.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    std::iota(d[0].begin(), d[0].end(), std::size_t(0));
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap counts once: "flwo" is one edit from "flow", not two.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

std::optional<std::string> NearestName(std::string_view word,
                                       const std::vector<std::string>& names) {
    std::optional<std::string> nearest;
    // Allows two edits, or a third of the word's length if that is more; the one added makes up
    // for the strict comparison below, by which the first of equally near names wins.
    std::size_t best = std::max<std::size_t>(2, word.size() / 3) + 1;
    for (const std::string& name : names) {
        const std::size_t distance = EditDistance(word, name);
        if (distance < best) {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}

} // namespace drainage::cli
