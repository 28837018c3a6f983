#include "cli/RowTally.hpp"

#include "cli/BatchStatus.hpp"

#include <algorithm>

namespace drainage::cli {

namespace {

// "1 malformed row", "2 malformed rows"; the kinds that do not end in "row" stay
// as they are ("2 invalid input").
std::string Counted(std::size_t count, std::string_view kind) {
    std::string text = std::to_string(count) + " " + std::string(kind);
    const std::string_view row = "row";
    if (count != 1 && kind.size() >= row.size() && kind.substr(kind.size() - row.size()) == row) {
        text += 's';
    }
    return text;
}

} // namespace

void RowTally::Count(std::string_view status) {
    ++rows_;
    // The status most rows have, first once counted: a status that is a kind
    // itself has no cause after it.
    if (!kinds_.empty() && kinds_.front().first == status) {
        ++kinds_.front().second;
        return;
    }
    const std::string_view kind = status.substr(0, status.find(':'));
    // Few kinds, in the order they came; ok first, as most rows are.
    const auto found = std::find_if(kinds_.begin(), kinds_.end(),
                                    [kind](const auto& counted) { return counted.first == kind; });
    if (found != kinds_.end()) {
        ++found->second;
    } else if (kind == StatusOk) {
        kinds_.insert(kinds_.begin(), {std::string(kind), 1});
    } else {
        kinds_.emplace_back(std::string(kind), 1);
    }
}

std::size_t RowTally::Of(std::string_view kind) const {
    for (const auto& [counted, count] : kinds_) {
        if (counted == kind) {
            return count;
        }
    }
    return 0;
}

bool RowTally::AnyNotOk() const {
    return std::any_of(kinds_.begin(), kinds_.end(),
                       [](const auto& counted) { return counted.first != StatusOk; });
}

std::string RowTally::Summary() const {
    std::string text = Counted(rows_, "row") + ":";
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        text += (i == 0 ? " " : ", ") + Counted(kinds_[i].second, kinds_[i].first);
    }
    return text;
}

} // namespace drainage::cli
