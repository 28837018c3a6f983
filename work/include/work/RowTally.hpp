#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace drainage::cli {

// Counts the rows of a batch by the kind of their status (what stands before a
// colon: "invalid input: dc is empty" is "invalid input"), for the summary.
class RowTally {
public:
    // `line`: where the row starts in its file, for the first malformed one.
    void Count(std::string_view status, std::size_t line = 0) {
        ++rows_;
        // The status most rows have, first once counted: a status that is a
        // kind itself has no cause after it. Compared in line, as it is a
        // few letters long.
        if (!kinds_.empty() && SameText(kinds_.front().first, status)) {
            ++kinds_.front().second;
            return;
        }
        CountAnother(status, line);
    }
    // Adds the counts of rows that came after those counted here.
    void Add(const RowTally& later);
    std::size_t Rows() const { return rows_; }
    // The rows whose status is of this kind.
    std::size_t Of(std::string_view kind) const;
    // Whether any row's status was not "ok".
    bool AnyNotOk() const;
    // "20 rows: 17 ok, 2 invalid input, 1 malformed row, the first at line 9",
    // ok first and the rest in the order they first came.
    std::string Summary() const;

private:
    static bool SameText(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }
    void CountAnother(std::string_view status, std::size_t line);
    void CountKind(std::string_view kind, std::size_t count);

    std::size_t rows_ = 0;
    std::size_t firstMalformedLine_ = 0;
    std::vector<std::pair<std::string, std::size_t>> kinds_;
};

} // namespace drainage::cli
