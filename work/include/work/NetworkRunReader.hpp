#pragma once

#include "core/MetricUnits.hpp"
#include "core/NetworkSizing.hpp"
#include "work/DiameterLists.hpp"
#include "work/NetworkCommand.hpp"
#include "work/RowBatch.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drainage::cli {

// The columns of a network file, by where they stand in NetworkColumns.
enum NetworkColumn : std::size_t {
    Id,
    To,
    Length,
    Slope,
    MaterialColumn,
    N,
    Sediment,
    Diameter,
    DiameterList,
    Area,
    Spacing
};
// The columns every network needs.
inline constexpr std::array<NetworkColumn, 4> RequiredColumns = {Id, To, Length, Slope};

// A figure of the file or of the command line in the US unit it is worked in.
double UsFigure(UnitSystem units, Quantity quantity, double value);

// Reads one row's pipe run: its own cells, or the request's where they are
// empty or absent. The first cell that cannot be read makes the run invalid.
class NetworkRunReader {
public:
    NetworkRunReader(const NetworkRequest& request, DiameterLists& diameterLists);

    // Whether the last run read takes the job's spacing.
    bool SoilSpacing() const { return soil_; }

    PipeRun Read(const RowCells& cells);

private:
    bool Given(NetworkColumn column) const;
    void Invalid(std::string why);
    // The number text of a cell, read as the batch reads its numbers.
    std::optional<std::string_view> NumberText(NetworkColumn column);
    std::optional<double> Number(NetworkColumn column);

    const NetworkRequest& request_;
    DiameterLists& diameterLists_;
    // The sediment of a run whose row gives none, read once.
    std::int16_t requestSediment_;
    const RowCells* cells_ = nullptr;
    PipeRun* run_ = nullptr;
    bool soil_ = false;
    std::array<std::string, NetworkColumns.size()> scratch_;
};

} // namespace drainage::cli
