#include "cli/CsvBatch.hpp"

#include <memory>
#include <string>
#include <vector>

namespace drainage::cli {

namespace {

class LateralRows : public RowWork {
public:
    LateralRows(bool withDetails, UnitSystem units)
        : withDetails_(withDetails), units_(units), startTexts_(StartTexts(units)),
          lateral_(0, units) {
        AppendLateralResults(results_, withDetails, units);
    }

    std::span<const CsvColumn> Columns() const override {
        return units_ == UnitSystem::Si ? std::span<const CsvColumn>(MetricLateralColumns)
                                        : std::span<const CsvColumn>(LateralColumns);
    }
    std::span<const ResultColumn> Results() const override { return results_; }
    std::vector<ColumnNeed> Needs(const std::vector<char>&) const override {
        return LateralNeeds(0, units_, true);
    }
    std::unique_ptr<RowWork> Copy() const override { return std::make_unique<LateralRows>(*this); }

    std::string_view Work(const RowCells& cells, std::vector<std::string>& results) override {
        LateralTexts inputs = startTexts_;
        LateralValues values;
        Material material = StartMaterial;
        const std::string_view unread = lateral_.Read(cells, inputs, values, material);
        if (!unread.empty()) {
            return unread;
        }
        return lateral_.Answer(cells, inputs, values, material, withDetails_, results, 0);
    }

private:
    bool withDetails_;
    UnitSystem units_;
    LateralTexts startTexts_;
    std::vector<ResultColumn> results_;
    LateralCells lateral_;
};

} // namespace

BatchOutcome RunCsvBatch(ByteSource& source, std::string_view sourceName, OutputBuffer& out,
                         std::ostream& errors, const BatchSettings& settings, bool withDetails,
                         UnitSystem units) {
    LateralRows rows(withDetails, units);
    return RunRowBatch(source, sourceName, out, errors, settings, rows);
}

} // namespace drainage::cli
