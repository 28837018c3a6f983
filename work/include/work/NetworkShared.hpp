#pragma once

#include "core/DrainageNetwork.hpp"
#include "core/MetricUnits.hpp"
#include "core/NetworkSizing.hpp"
#include "tables/CsvColumns.hpp"
#include "work/FigureWork.hpp"
#include "work/NetworkCommand.hpp"
#include "work/NetworkRunReader.hpp"
#include "work/RowBatch.hpp"

#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the network's two ways of working a file share: the one that holds
// every run's result (a job, the design window, a chart) and the compact one
// of the network command.
namespace drainage::cli {

std::span<const CsvColumn> NetworkColumnsIn(UnitSystem units);
std::span<const ResultColumn> NetworkResultsIn(UnitSystem units);

// The figures of the whole system, in the US units it is worked in.
struct NetworkFigures {
    float dc = 0;
    std::optional<double> minVelocity;
    std::vector<double> diameters;
};
NetworkFigures FiguresOf(const NetworkRequest& request);

// Writes a sized run's result columns and gives its status;
// `drainedThroughFloat` whether its acres come in part from a lateral's
// spacing, a 32-bit float (RunResult::drainedThroughFloat).
std::string_view WriteSizedRun(UnitSystem units, double drainedAcres, bool drainedThroughFloat,
                               const SizingAnswer& answer, std::span<ResultFigure> figures);

// Why a file's rows make no network before they are joined: its malformed
// rows, or a column it lacks. Names them on `errors` and gives true, or gives
// false where there is neither.
bool ReportUnreadRows(std::span<const std::pair<std::size_t, std::string>> malformed,
                      std::optional<NetworkColumn> missing, std::string_view sourceName,
                      std::ostream& errors);

// Names the faults that keep the runs from being a network.
void ReportFaults(const DrainageNetwork& network, std::span<const std::string_view> ids,
                  std::span<const std::string_view> tos, std::span<const std::size_t> lines,
                  std::string_view sourceName, std::ostream& errors);

std::string BillText(const std::vector<BillLine>& bill, const BatchOutcome& form, UnitSystem units);

// The network command's own way: every row read from a copy of the input on
// disk, once to join the runs, once to find the runs that cannot be sized and
// once to write each row sized again, holding only a few figures a run.
// The columns of a network's file a person may have misnamed: those every
// network needs, and what the laterals drain where neither is there.
std::vector<ColumnNeed> NetworkColumnNeeds(const std::vector<char>& given);

BatchOutcome RunCompactNetwork(ByteSource& source, std::string_view sourceName,
                               const NetworkRequest& request, OutputBuffer& out, std::string* bill,
                               std::ostream& errors);

} // namespace drainage::cli
