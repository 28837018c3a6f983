/*
 * Holds the table of the job form's fields: for each, the page it stands on, its key, its label
 * with a mnemonic, its units in US and in SI, and a line of help. Where an entry goes on, it adds
 * the kind of value, the texts to choose from and the quantity measured. The values are
 * positional, so a field without choices still writes {} ahead of its Quantity. The table is
 * constant and is handed out whole, in its written order, by the one function at the end.
 */
#include "window/design/FormField.hpp"

#include "core/MaterialNames.hpp"

#include <array>

namespace drainage::window {

namespace {

using namespace std::string_view_literals;

// The two choices match the two unit texts of an entry, which come in the same order: US first,
// then SI. For design.dc that is inch/day, then mm/day.
constexpr std::array UnitChoices = {"us"sv, "si"sv};
constexpr std::array JunctionChoices = {"tee"sv, "wye"sv};
// The choice bears on other soil fields: by their help, soil.drain_radius is for Hooghoudt's
// equation, and the ellipse takes soil.k as its one K.
constexpr std::array MethodChoices = {"hooghoudt"sv, "ellipse"sv};
constexpr std::array DepthChoices = {"moody"sv, "series"sv};

// J and S put an entry on its page. A mnemonic has to be unique among the entries of one page, not
// across both: M serves design.material on J and soil.method on S.
constexpr auto J = DesignPage::Job;
constexpr auto S = DesignPage::Soil;
// Text. Entries limited to fixed words name their choices right after it, as job.units does with
// UnitChoices.
constexpr auto T = job::KeyKind::Text;
// One number. Where the US and SI units differ, a Quantity follows; design.n, without a unit, and
// design.sediment, a percentage in both, have none. soil.drain_radius carries Quantity::Diameter
// because it is in inches or mm, not in the feet or metres of the Length entries.
constexpr auto N = job::KeyKind::Number;
// Several numbers in one field, with commas between them, as design.diameters takes them.
constexpr auto L = job::KeyKind::Numbers;

// The mnemonics are each page's own, and none is a menu's (F, E, V, H).
constexpr std::array Fields = {
    FormField{J, "job.project", "&Project", "", "", "The project the sheets are filed under"},
    FormField{J, "job.field", "Fie&ld", "", "", "The field or location drained"},
    FormField{J, "job.owner", "&Owner", "", "", "The owner of the field"},
    FormField{J, "job.designer", "De&signer", "", "", "Who designed the drainage"},
    FormField{J, "job.checker", "&Checker", "", "", "Who checked the design"},
    FormField{J, "job.revision", "&Revision", "", "", "The revision's mark on the sheets"},
    FormField{J, "job.revision_date", "Revision da&te", "", "",
              "The revision's date, written as 2027-01-03"},
    FormField{J, "job.revision_note", "Rev&ision note", "", "", "What the revision changed"},
    FormField{J, "job.units", "&Units", "", "",
              "The units of every figure of the job: us (feet, inches, acres) or si (metres, "
              "millimetres, hectares)",
              T, UnitChoices},
    FormField{J,
              "design.dc",
              "Dr&ainage coefficient",
              "inch/day",
              "mm/day",
              "The depth of water the drains remove in a day",
              N,
              {},
              Quantity::DepthPerDay},
    FormField{J, "design.material", "&Material", "", "",
              "The pipe's material: corrugated plastic tubing, clay or concrete tile, smooth "
              "wall or other (with its n)",
              T, MaterialNames},
    FormField{J, "design.n", "Manning's &n", "", "", "Manning's n, read for material other only",
              N},
    FormField{J, "design.sediment", "Se&diment", "%", "%",
              "The share of the inside diameter sediment fills", N},
    FormField{J,
              "design.min_velocity",
              "Minimum velocit&y",
              "ft/s",
              "m/s",
              "The least velocity a run may flow at; empty for none",
              N,
              {},
              Quantity::Velocity},
    FormField{J,
              "design.diameters",
              "Diameters to si&ze from",
              "inches",
              "mm",
              "The inside diameters to size from, with commas between them; empty for the "
              "standard list",
              L,
              {},
              Quantity::Diameter},
    FormField{J, "design.junction", "&Junction", "", "",
              "How a branch joins the run it empties into, for the bill's fittings", T,
              JunctionChoices},
    FormField{S,
              "soil.k",
              "&K above the drains",
              "inch/hour",
              "m/day",
              "The soil's hydraulic conductivity above the drains (the ellipse's one K)",
              N,
              {},
              Quantity::Conductivity},
    FormField{S,
              "soil.k_below",
              "K &below the drains",
              "inch/hour",
              "m/day",
              "The soil's hydraulic conductivity below the drains; empty for K above",
              N,
              {},
              Quantity::Conductivity},
    FormField{S,
              "soil.drain_depth",
              "Drain &depth",
              "feet",
              "m",
              "The depth of the drains below the surface",
              N,
              {},
              Quantity::Length},
    FormField{S,
              "soil.water_table",
              "&Water table",
              "feet",
              "m",
              "The target depth of the water table midway between the drains",
              N,
              {},
              Quantity::Length},
    FormField{S,
              "soil.barrier_depth",
              "Ba&rrier depth",
              "feet",
              "m",
              "The depth of the restrictive layer below the surface; empty for a deep barrier",
              N,
              {},
              Quantity::Length},
    FormField{S,
              "soil.drain_radius",
              "Drain r&adius",
              "inches",
              "mm",
              "The drain's effective radius (Hooghoudt's equation only)",
              N,
              {},
              Quantity::Diameter},
    FormField{S, "soil.method", "&Method", "", "",
              "The equation of the spacing: Hooghoudt's steady state or the ellipse equation", T,
              MethodChoices},
    FormField{S, "soil.equivalent_depth", "E&quivalent depth", "", "",
              "How Hooghoudt's equivalent depth is worked out: Moody's formulas or the series "
              "of van der Molen and Wesseling",
              T, DepthChoices},
};

} // namespace

// The span points into the constant table, which lasts as long as the program, so callers may keep
// it. The job page's entries all come before the soil page's.
std::span<const FormField> JobFormFields() {
    return Fields;
}

} // namespace drainage::window
