/*
 * Declares the lateral's options, reads their texts and passes them on as numbers, a material or
 * batch defaults. The table NumberInputs drives the number options: each entry ties an option name
 * to the field for the typed text and the field for the number read. The Add functions run before
 * the parse, the others after it, and the difference between typed and start values is kept only
 * in LateralInputs.
 */
#include "cli/options/LateralInputs.hpp"

#include "cli/options/CommonOptions.hpp"
#include "cli/options/OptionText.hpp"
#include "core/DesignFacts.hpp"
#include "core/NumericText.hpp"
#include "core/PipeSizing.hpp"
#include "tables/CsvColumns.hpp"
#include "tables/ShownText.hpp"
#include "work/LateralCells.hpp"
#include "work/MaterialName.hpp"
#include "work/UsageError.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iterator>

namespace drainage::cli {

namespace {

// The number inputs in the order a batch's columns have them.
struct NumberInput {
    LateralInput input;
    const char* name;
    // Pointers to members, so one loop can serve the six numbers: inputs.*typed is the option's
    // text, empty if not given, and numbers.*read the matching result.
    std::optional<std::string> LateralInputs::*typed;
    std::string LateralNumbers::*read;
    const char* description;
};

// The order is relied on twice: starts in AddLateralInputs is indexed alongside it, and
// AppendLateralDefaults pushes its defaults in it. A new entry also needs its start text and its
// column at the same place.
const NumberInput NumberInputs[] = {
    {LateralInput::Dc, "--dc", &LateralInputs::dc, &LateralNumbers::dc,
     "Drainage coefficient (inch/day; mm/day with --units si)"},
    {LateralInput::Spacing, "--spacing", &LateralInputs::spacing, &LateralNumbers::spacing,
     "Spacing of the laterals (feet; m with --units si)"},
    {LateralInput::Diameter, "--diameter", &LateralInputs::diameter, &LateralNumbers::diameter,
     "Inside diameter, not a nominal size (inches; mm with --units si)"},
    {LateralInput::Slope, "--slope", &LateralInputs::slope, &LateralNumbers::slope, "Slope (%)"},
    {LateralInput::Sediment, "--sediment", &LateralInputs::sediment, &LateralNumbers::sediment,
     "Sediment, percent of the inside diameter"},
    {LateralInput::Area, "--area", &LateralInputs::area, &LateralNumbers::area,
     "Drained area (acres; ha with --units si)"},
};

bool Reads(std::initializer_list<LateralInput> which, LateralInput input) {
    return std::find(which.begin(), which.end(), input) != which.end();
}

} // namespace

void AddLateralInputs(CLI::App& command, LateralInputs& inputs,
                      std::initializer_list<LateralInput> which) {
    // Help is built before --units is parsed, so it shows the US start values.
    const LateralTexts start = StartTexts(UnitSystem::Us);
    const std::string_view starts[] = {start.dc,    start.spacing,  start.diameter,
                                       start.slope, start.sediment, start.area};
    for (std::size_t i = 0; i < std::size(NumberInputs); ++i) {
        const NumberInput& number = NumberInputs[i];
        if (Reads(which, number.input)) {
            AddText(command, number.name, inputs.*number.typed, number.description)
                ->default_str(std::string(starts[i]));
        }
    }
    if (Reads(which, LateralInput::Material)) {
        AddText(command, "--material", inputs.material, "Pipe material")
            ->type_name("TEXT:" + MaterialChoices())
            ->default_str(std::string(MaterialName(StartMaterial)));
    }
    if (Reads(which, LateralInput::N)) {
        AddText(command, "--n", inputs.n, "Manning's n of an \"other\" material");
    }
}

LateralNumbers ReadLateralInputs(const LateralInputs& inputs, UnitSystem units,
                                 OptionReading reading) {
    const LateralTexts start = StartTexts(units);
    // Filled by position: six numbers, then an empty n, then the material. The units pick the
    // start values only; typed numbers are not converted here.
    LateralNumbers numbers{std::string(start.dc),
                           std::string(start.spacing),
                           std::string(start.diameter),
                           std::string(start.slope),
                           std::string(start.sediment),
                           std::string(start.area),
                           std::string(),
                           std::string(MaterialName(StartMaterial))};
    for (const NumberInput& number : NumberInputs) {
        if (const std::optional<std::string>& typed = inputs.*number.typed) {
            numbers.*number.read = OptionNumber(number.name, *typed, reading);
        }
    }
    if (inputs.n) {
        numbers.n = OptionNumber("--n", *inputs.n, reading);
    }
    if (inputs.material) {
        // Copied unchecked; ChosenMaterial or AppendLateralDefaults refuses an unknown name.
        numbers.material = *inputs.material;
    }
    return numbers;
}

LateralTexts TextsOf(const LateralNumbers& numbers) {
    LateralTexts texts;
    texts.dc = numbers.dc;
    texts.spacing = numbers.spacing;
    texts.diameter = numbers.diameter;
    texts.slope = numbers.slope;
    texts.sediment = numbers.sediment;
    texts.area = numbers.area;
    texts.n = numbers.n;
    return texts;
}

// Applies the rule that --n and the material other go together: other without --n is refused, and
// so is --n 0.015 beside --material plastic. With no --material typed, the start material falls
// under the same rule.
Material ChosenMaterial(const LateralInputs& inputs) {
    const std::string name = inputs.material.value_or(std::string(MaterialName(StartMaterial)));
    const Material material = MaterialOption(name);
    if (material == Material::Other && !inputs.n) {
        throw UsageError("--material other needs --n, the Manning's n of the material");
    }
    if (material != Material::Other && inputs.n) {
        throw UsageError("--n is read only with --material other; the n of " + ShownText(name) +
                         " follows from the material");
    }
    return material;
}

void AppendLateralDefaults(const LateralInputs& inputs, const LateralNumbers& numbers,
                           std::vector<std::optional<std::string>>& defaults) {
    // Six number inputs plus material and n make the eight lateral columns; a column added on one
    // side only stops the build.
    static_assert(std::size(NumberInputs) + 2 == LateralColumns.size());
    for (const NumberInput& number : NumberInputs) {
        // An input that was not typed gives nullopt, so its start value does not pass for a
        // default the user asked for.
        defaults.push_back((inputs.*number.typed) ? std::optional(numbers.*number.read)
                                                  : std::nullopt);
    }
    if (inputs.material) {
        // Called for its exception alone: a bad name is refused before any row is read, and the
        // text pushed below stays as typed.
        MaterialOption(*inputs.material);
    }
    defaults.push_back(inputs.material);
    defaults.push_back(inputs.n ? std::optional(numbers.n) : std::nullopt);
}

void AddSizingDiameters(CLI::App& command, std::optional<std::string>& diameters) {
    std::string standard;
    for (const double diameter : SizingDiameters) {
        standard += (standard.empty() ? "" : ",") + PlainText(diameter);
    }
    AddText(command, "--diameters", diameters,
            "Inside diameters to size from (inches; mm with --units si), comma-separated (\";\" "
            "with --decimal-comma)")
        ->default_str(standard);
}

} // namespace drainage::cli
