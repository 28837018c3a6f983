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
    void Count(std::string_view status, std::size_t line = 0);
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
    void CountKind(std::string_view kind, std::size_t count);

    std::size_t rows_ = 0;
    std::size_t firstMalformedLine_ = 0;
    std::vector<std::pair<std::string, std::size_t>> kinds_;
};

} // namespace drainage::cli
