#include "cli/DrainSpacingCommand.hpp"

#include "cli/options/CommonOptions.hpp"
#include "core/CalculationFailure.hpp"
#include "core/DrainSpacing.hpp"
#include "core/NumericText.hpp"
#include "core/SpacingFailure.hpp"
#include "tables/CsvField.hpp"
#include "tables/ShownText.hpp"
#include "tables/StrictNumber.hpp"
#include "work/CommandName.hpp"
#include "work/DetailColumns.hpp"
#include "work/DrainSpacingRows.hpp"
#include "work/ExitStatus.hpp"
#include "work/LateralCalculation.hpp"
#include "work/LateralReport.hpp"
#include "work/TextLayout.hpp"
#include "work/UsageError.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drainage::cli {

namespace {

// The pipe's inputs: any of them carries the spacing on to the lateral.
constexpr std::optional<std::string> LateralInputs::*PipeOptions[] = {
    &LateralInputs::diameter, &LateralInputs::slope, &LateralInputs::material,
    &LateralInputs::sediment, &LateralInputs::area,  &LateralInputs::n};

// The options the ellipse equation has no use for.
std::array<std::pair<const char*, bool>, 3> EllipseRefuses(const DrainSpacingArguments& a) {
    return {{{"--k-below", a.kBelow.has_value()},
             {"--equivalent-depth", a.equivalentDepth.has_value()},
             {"--drain-radius", a.drainRadius.has_value()}}};
}

// Each soil and drain figure is read strictly, as the other options are by
// default: they have no window box whose reading they could keep, and a typing
// slip in them would move the spacing quietly.
double NumberOption(const char* option, const std::string& text, OptionReading reading = {}) {
    reading.windowReading = false;
    const double value = TextToNumber(OptionNumber(option, text, reading));
    if (!std::isfinite(value)) {
        throw UsageError(std::string(option) + ": \"" + ShownText(text) + "\" is not a number");
    }
    return value;
}

// The designer's own words for each problem, in the options they typed.
std::string ProblemMessage(const SpacingFailure& failure) {
    switch (failure.problem()) {
    case SpacingProblem::ConductivityNotAboveZero:
        return "--k must be above 0";
    case SpacingProblem::ConductivityBelowNotAboveZero:
        return "--k-below must be above 0";
    case SpacingProblem::RateNotAboveZero:
        return "--dc must be above 0";
    case SpacingProblem::RadiusNotAboveZero:
        return "--drain-radius must be above 0";
    case SpacingProblem::SpacingNotAboveZero:
        return "--spacing must be above 0";
    case SpacingProblem::WaterTableAboveSurface:
        return "--water-table must not be above the surface (0 or more feet below it)";
    case SpacingProblem::WaterTableNotAboveDrains:
        return "--water-table must be above --drain-depth";
    case SpacingProblem::BarrierNotBelowDrains:
        return "--barrier-depth must be below --drain-depth";
    case SpacingProblem::RadiusNotBelowLayer:
        return "--drain-radius must be below the depth of the layer under the drains "
               "(--barrier-depth less --drain-depth)";
    case SpacingProblem::NoBarrier:
        return "--method ellipse needs --barrier-depth";
    case SpacingProblem::SpacingTooNarrow:
        return "--spacing is too narrow for --drain-radius: " + std::string(failure.what());
    case SpacingProblem::NoSpacing:
        return "no spacing found for --dc: " + std::string(failure.what());
    }
    return failure.what();
}

// A figure typed in the request's units, in the US unit the soil is worked in.
double UsFigure(const DrainSpacingRequest& request, Quantity quantity, double value) {
    return request.units == UnitSystem::Si ? ToUs(quantity, value) : value;
}

struct Reading {
    DrainedSoil soil;
    std::optional<double> dc;
    std::optional<double> spacing; // planned
    bool withLateral = false;
};

// The options of the spacing from the soil, read into the soil.
Reading Read(const DrainSpacingArguments& a, const DrainSpacingRequest& request) {
    const bool ellipse = a.method == "ellipse";
    if (ellipse) {
        for (const auto& [option, value] : EllipseRefuses(a)) {
            if (value) {
                throw UsageError(std::string(option) +
                                 " does not apply to --method ellipse, which has one K and "
                                 "no radial resistance");
            }
        }
        if (!a.barrierDepth) {
            throw UsageError("--method ellipse needs --barrier-depth, the depth of the "
                             "restrictive layer below the surface (feet)");
        }
    } else if (!a.drainRadius) {
        throw UsageError("spacing needs --drain-radius, the drain's effective radius "
                         "(inches): for corrugated tubing it is far smaller than half the bore, "
                         "so it is never guessed");
    }
    const std::pair<const char*, const std::optional<std::string>*> needed[] = {
        {"--k", &a.k}, {"--drain-depth", &a.drainDepth}, {"--water-table", &a.waterTable}};
    for (const auto& [option, value] : needed) {
        if (!*value) {
            throw UsageError(std::string("spacing needs ") + option);
        }
    }
    const LateralInputs& given = request.given;
    Reading r;
    if (given.spacing) {
        r.spacing = UsFigure(request, Quantity::Length,
                             NumberOption("--spacing", std::string(request.lateral.spacing)));
    } else if (!given.dc) {
        throw UsageError("spacing needs --dc, the drainage coefficient (inch/day), "
                         "or --spacing, a planned spacing to check");
    }
    if (given.dc) {
        r.dc = UsFigure(request, Quantity::DepthPerDay,
                        NumberOption("--dc", std::string(request.lateral.dc)));
    }
    for (const auto option : PipeOptions) {
        r.withLateral = r.withLateral || (given.*option).has_value();
    }
    if (request.details && !r.withLateral) {
        throw UsageError("--details with spacing needs one of the pipe's inputs "
                         "(--diameter, --slope, --material, --sediment, --area)");
    }
    DrainedSoil& soil = r.soil;
    soil.method = ellipse ? SpacingMethod::Ellipse : SpacingMethod::Hooghoudt;
    soil.depthMethod = a.equivalentDepth == "series" ? DepthMethod::Series : DepthMethod::Moody;
    const auto figure = [&request](Quantity quantity, const char* option, const std::string& text) {
        return UsFigure(request, quantity, NumberOption(option, text, request.reading));
    };
    soil.kAbove = figure(Quantity::Conductivity, "--k", *a.k);
    soil.kBelow = a.kBelow ? figure(Quantity::Conductivity, "--k-below", *a.kBelow) : soil.kAbove;
    soil.drainDepth = figure(Quantity::Length, "--drain-depth", *a.drainDepth);
    soil.waterTable = figure(Quantity::Length, "--water-table", *a.waterTable);
    if (a.barrierDepth) {
        soil.barrierDepth = figure(Quantity::Length, "--barrier-depth", *a.barrierDepth);
    }
    if (!ellipse) {
        soil.drainRadius = figure(Quantity::Diameter, "--drain-radius", *a.drainRadius);
    }
    return r;
}

// One result: its label in text output, its column in CSV output, its figure.
struct Figure {
    std::string_view label;
    std::string_view column;
    std::string value;
};

void Write(const std::vector<Figure>& figures, const std::optional<LateralAnswer>& lateral,
           const DrainSpacingRequest& request, OutputBuffer& out) {
    if (request.csv) {
        std::string header;
        for (const Figure& figure : figures) {
            header += header.empty() ? "" : ",";
            header += figure.column;
        }
        if (lateral) {
            header += request.units == UnitSystem::Si ? ",max_length_m,required_length_m"
                                                      : ",max_length_ft,required_length_ft";
            for (const DetailColumn& column : DetailColumns(request.units)) {
                if (request.details) {
                    header += ',';
                    header += column.csvName;
                }
            }
        }
        out.Append(header);
        out.Append('\n');
        bool first = true;
        const auto field = [&](std::string_view value) {
            if (!first) {
                out.Append(',');
            }
            first = false;
            AppendCsvField(out, value);
        };
        for (const Figure& figure : figures) {
            field(figure.value);
        }
        if (lateral) {
            field(WithoutSignPosition(lateral->maxLength));
            field(lateral->requiredLength);
            for (const DetailColumn& column : DetailColumns(request.units)) {
                if (request.details) {
                    field((*lateral).*column.value);
                }
            }
        }
        out.Append('\n');
        return;
    }
    // A figure the method has not (the ellipse's d) is an empty CSV field, and
    // no line at all in text.
    std::vector<LabelledValue> lines;
    for (const Figure& figure : figures) {
        if (!figure.value.empty()) {
            lines.emplace_back(figure.label, figure.value);
        }
    }
    std::string text;
    AppendLabelledLines(text, lines);
    out.Append(text);
    if (lateral) {
        out.Append('\n');
        out.Append(LateralReport(*lateral, request.material, request.details, request.units));
    }
}

} // namespace

void AddDrainSpacingOptions(CLI::App& app, DrainSpacingArguments& a) {
    const auto number = [&app](const char* name, std::optional<std::string>& value,
                               const char* description) {
        AddText(app, name, value, description)->type_name("NUMBER");
    };
    number("--k", a.k,
           "Hydraulic conductivity above the drains (inch/hour; m/day with --units si)");
    number("--k-below", a.kBelow,
           "Hydraulic conductivity below the drains (inch/hour, m/day; default: --k)");
    number("--drain-depth", a.drainDepth,
           "Depth of the drains below the surface (feet; m with --units si)");
    number("--water-table", a.waterTable,
           "Target depth of the midway water table below the surface (feet, m)");
    number("--barrier-depth", a.barrierDepth,
           "Depth of the restrictive layer below the surface (feet, m; leave out for a deep "
           "barrier)");
    number("--drain-radius", a.drainRadius,
           "Effective radius of the drain (inches; mm with --units si)");
    app.add_option_function<std::string>(
           "--equivalent-depth", [&a](const std::string& text) { a.equivalentDepth = text; },
           "Hooghoudt's equivalent depth by Moody's formulas or the series")
        ->transform(CLI::IsMember({"moody", "series"}, CLI::ignore_case))
        ->default_str("moody");
    app.add_option("--method", a.method,
                   "Hooghoudt's equation, or the ellipse equation (needs --barrier-depth)")
        ->transform(CLI::IsMember({"hooghoudt", "ellipse"}, CLI::ignore_case))
        ->capture_default_str();
}

DrainedSoil SpacingBatchMethod(const DrainSpacingArguments& a) {
    const bool ellipse = a.method == "ellipse";
    if (ellipse) {
        for (const auto& [option, value] : EllipseRefuses(a)) {
            if (value) {
                throw UsageError(std::string(option) + " does not apply to --method ellipse");
            }
        }
    }
    DrainedSoil method;
    method.method = ellipse ? SpacingMethod::Ellipse : SpacingMethod::Hooghoudt;
    method.depthMethod = a.equivalentDepth == "series" ? DepthMethod::Series : DepthMethod::Moody;
    return method;
}

std::vector<std::optional<std::string>> SpacingBatchDefaults(const DrainSpacingArguments& a,
                                                             OptionReading reading) {
    const std::optional<std::string>* options[] = {&a.k,          &a.kBelow,       &a.drainDepth,
                                                   &a.waterTable, &a.barrierDepth, &a.drainRadius};
    static_assert(std::size(options) == SoilColumns.size());
    std::vector<std::optional<std::string>> defaults;
    const char* const names[] = {"--k",           "--k-below",       "--drain-depth",
                                 "--water-table", "--barrier-depth", "--drain-radius"};
    // As the options read them: a default is a number with a decimal point.
    for (std::size_t i = 0; i < std::size(options); ++i) {
        defaults.push_back(*options[i]
                               ? std::optional(OptionNumber(names[i], **options[i], reading))
                               : std::nullopt);
    }
    return defaults;
}

int RunDrainSpacing(const DrainSpacingArguments& arguments, const DrainSpacingRequest& request,
                    OutputBuffer& out, std::ostream& errors,
                    std::optional<job::JobSpacing>* solved) {
    const Reading r = Read(arguments, request);
    const bool metric = request.units == UnitSystem::Si;
    // A length or a rate of the soil's answer in the units asked for.
    const auto shown = [metric](Quantity quantity, double us) {
        return PlainText(metric ? ToMetric(quantity, us) : us);
    };
    const auto depthText = [&shown](const std::optional<double>& depth) {
        return depth ? shown(Quantity::Length, *depth) : std::string();
    };
    std::vector<Figure> figures;
    std::string spacingText;
    try {
        if (r.spacing) {
            const RateAnswer answer = DrainageRate(r.soil, *r.spacing);
            figures.push_back(metric ? Figure{"Drainage rate (mm/day)", "drainage_rate_mm_per_day",
                                              shown(Quantity::DepthPerDay, answer.rate)}
                                     : Figure{"Drainage rate (in/day)", "drainage_rate_in_per_day",
                                              PlainText(answer.rate)});
            figures.push_back({metric ? "Equivalent depth (m)" : "Equivalent depth (feet)",
                               metric ? "equivalent_depth_m" : "equivalent_depth_ft",
                               depthText(answer.depth)});
            if (r.dc) {
                figures.push_back(
                    {"Against --dc", "verdict", std::string(SpacingVerdict(answer.rate, *r.dc))});
            }
            spacingText = request.lateral.spacing;
        } else {
            // Rounded as a job rounds it: to a whole foot, or a half metre.
            const job::JobSpacing spacing = job::SpacingOf(r.soil, *r.dc, request.units);
            if (solved != nullptr) {
                *solved = spacing;
            }
            if (metric) {
                spacingText = PlainText(spacing.spacing);
                figures.push_back({"Spacing (m)", "spacing_m", spacingText});
                figures.push_back(
                    {"Equivalent depth (m)", "equivalent_depth_m", depthText(spacing.depth)});
                figures.push_back({"Water table height (m)", "water_table_height_m",
                                   shown(Quantity::Length, spacing.answer.waterTableHeight)});
            } else {
                spacingText = PlainText(spacing.answer.wholeFeet);
                figures.push_back({"Spacing (feet)", "spacing_ft", spacingText});
                figures.push_back({"Equivalent depth (feet)", "equivalent_depth_ft",
                                   spacing.depth ? PlainText(*spacing.depth) : ""});
                figures.push_back({"Water table height (feet)", "water_table_height_ft",
                                   PlainText(spacing.answer.waterTableHeight)});
            }
        }
        if (!request.csv || !r.spacing) {
            figures.push_back({"Method", "method", SpacingMethodName(r.soil)});
        }
    } catch (const SpacingFailure& failure) {
        errors << CommandName << ": " << ProblemMessage(failure) << '\n';
        return InvalidInput;
    } catch (const CalculationFailure& failure) {
        errors << CommandName << ": the spacing cannot be worked out: " << failure.what() << '\n';
        return InvalidInput;
    }
    std::optional<LateralAnswer> lateral;
    if (r.withLateral) {
        LateralTexts texts = request.lateral;
        texts.spacing = spacingText;
        lateral = AnswerLateral(texts, request.material, request.details, request.units);
        if (!lateral->ok) {
            errors << CommandName << ": " << InvalidInputWarning << '\n';
            return InvalidInput;
        }
    }
    Write(figures, lateral, request, out);
    out.Flush();
    return Done;
}

} // namespace drainage::cli
