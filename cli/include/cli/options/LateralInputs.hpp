#pragma once

#include "cli/options/OptionText.hpp"
#include "core/LateralCalculation.hpp"
#include "core/MetricUnits.hpp"
#include "core/Roughness.hpp"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace drainage::cli {

// The lateral's inputs as typed, each empty until it is given.
struct LateralInputs {
    std::optional<std::string> dc;
    std::optional<std::string> spacing;
    std::optional<std::string> diameter;
    std::optional<std::string> slope;
    std::optional<std::string> sediment;
    std::optional<std::string> area;
    std::optional<std::string> material;
    std::optional<std::string> n;
};

enum class LateralInput { Dc, Spacing, Diameter, Slope, Sediment, Area, Material, N };

// Every input, for the commands that read them all.
inline constexpr std::initializer_list<LateralInput> AllLateralInputs = {
    LateralInput::Dc,       LateralInput::Spacing, LateralInput::Diameter, LateralInput::Slope,
    LateralInput::Sediment, LateralInput::Area,    LateralInput::Material, LateralInput::N};

// Adds --diameters, the inside diameters a pipe is sized from, shown with the
// core's standard list as its default.
void AddSizingDiameters(CLI::App& command, std::optional<std::string>& diameters);

// Adds the options of the inputs a command reads.
void AddLateralInputs(CLI::App& command, LateralInputs& inputs,
                      std::initializer_list<LateralInput> which);

// The inputs as the calculation reads them: each given one read strictly (as
// it is, with window reading), each other one its start value in the units.
struct LateralNumbers {
    std::string dc, spacing, diameter, slope, sediment, area, n;
    std::string material; // as typed, or the start material's name
};
LateralNumbers ReadLateralInputs(const LateralInputs& inputs, UnitSystem units,
                                 OptionReading reading);

// The texts of one lateral from its numbers.
LateralTexts TextsOf(const LateralNumbers& numbers);

// The material and its n, as the window's options and n box give them: "other"
// needs --n, and --n is read only with "other".
Material ChosenMaterial(const LateralInputs& inputs);

// For a batch: the options given that stand for a lateral's columns where a
// file lacks them and for their empty cells, appended to `defaults`.
void AppendLateralDefaults(const LateralInputs& inputs, const LateralNumbers& numbers,
                           std::vector<std::optional<std::string>>& defaults);

} // namespace drainage::cli
