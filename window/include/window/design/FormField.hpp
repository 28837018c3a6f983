#pragma once

#include "core/MetricUnits.hpp"
#include "job/JobForm.hpp"

#include <span>
#include <string_view>

namespace drainage::window {

// The pages of the design window, in the order a design is worked.
enum class DesignPage { Job, Soil, Pipes, Network, Report };

// One box of a page's form: the job file's key it shows ("soil.k"), its label
// with a mnemonic, its unit in US and SI units (empty for none), and what its
// tooltip says beside the unit. A field with choices is a list box of them
// (the file's words), the first the default.
struct FormField {
    DesignPage page;
    std::string_view key;
    std::string_view label;
    std::string_view usUnit;
    std::string_view siUnit;
    std::string_view tip;
    job::KeyKind kind = job::KeyKind::Text;
    std::span<const std::string_view> choices{};
    // How its figure converts between the units (Unitless: it does not).
    Quantity quantity = Quantity::Unitless;
};

// Every box of the Job and Soil and spacing pages, in tab order.
std::span<const FormField> JobFormFields();

} // namespace drainage::window
