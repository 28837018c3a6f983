/*
 * Counts row statuses by kind and words the totals as one line of text. CountAnother and Add both
 * go through CountKind, which keeps a single entry per kind, and the queries and Summary read
 * those entries. Tallies must be added in input order, as the line already held by the earlier one
 * wins.
 */
#include "work/RowTally.hpp"

#include "work/BatchStatus.hpp"

#include <algorithm>

namespace drainage::cli {

namespace {

// "1 malformed row", "2 malformed rows"; the kinds that do not end in "row" stay
// as they are ("2 invalid input").
std::string Counted(std::size_t count, std::string_view kind) {
    std::string text = std::to_string(count) + " " + std::string(kind);
    const std::string_view row = "row";
    // The size is checked first: for a kind under three characters the subtraction would wrap and
    // substr would throw.
    if (count != 1 && kind.size() >= row.size() && kind.substr(kind.size() - row.size()) == row) {
        text += 's';
    }
    return text;
}

} // namespace

void RowTally::CountAnother(std::string_view status, std::size_t line) {
    // Without a colon, find gives npos and the whole status is the kind.
    const std::string_view kind = status.substr(0, status.find(':'));
    // 0 stands for no malformed row so far, so real line numbers must start above it.
    if (kind == StatusMalformedRow && firstMalformedLine_ == 0) {
        firstMalformedLine_ = line;
    }
    CountKind(kind, 1);
}

void RowTally::Add(const RowTally& later) {
    rows_ += later.rows_;
    if (firstMalformedLine_ == 0) {
        firstMalformedLine_ = later.firstMalformedLine_;
    }
    for (const auto& [kind, count] : later.kinds_) {
        CountKind(kind, count);
    }
}

void RowTally::CountKind(std::string_view kind, std::size_t count) {
    // Few kinds, in the order they came; ok first, as most rows are.
    const auto found = std::find_if(kinds_.begin(), kinds_.end(),
                                    [kind](const auto& counted) { return counted.first == kind; });
    if (found != kinds_.end()) {
        found->second += count;
    } else if (kind == StatusOk) {
        kinds_.insert(kinds_.begin(), {std::string(kind), count});
    } else {
        kinds_.emplace_back(std::string(kind), count);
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
        if (kinds_[i].first == StatusMalformedRow && firstMalformedLine_ > 0) {
            text += ", the first at line " + std::to_string(firstMalformedLine_);
        }
    }
    return text;
}

} // namespace drainage::cli
