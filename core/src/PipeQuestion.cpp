#include "core/PipeQuestion.hpp"

#include "core/LateralLength.hpp"
#include "core/NumericText.hpp"
#include "core/Sediment.hpp"

#include <utility>

namespace drainage {

namespace {

LaidPipe PipeOf(const PipeQuestionTexts& request, std::string_view slope) {
    LaidPipe pipe;
    pipe.material = request.material;
    pipe.otherN = TextToNumber(request.n.empty() ? OtherRoughnessDefault : request.n);
    pipe.slope = TextToNumber(slope);
    pipe.sediment = HeldSediment(request.sediment);
    return pipe;
}

double DesignFlow(const PipeQuestionTexts& request) {
    const auto DC = static_cast<float>(TextToNumber(request.dc));
    if (request.length) {
        return LateralDesignFlow(DC, static_cast<float>(TextToNumber(request.spacing)),
                                 TextToNumber(*request.length));
    }
    return MainDesignFlow(DC, TextToNumber(*request.area));
}

// The request's metric texts in the US units the pipe is worked in.
PipeQuestionTexts InUsUnits(PipeQuestionTexts request) {
    const auto convert = [](Quantity quantity, std::string& text) {
        text = UsText(quantity, text);
    };
    convert(Quantity::DepthPerDay, request.dc);
    convert(Quantity::Length, request.spacing);
    if (request.length) {
        convert(Quantity::Length, *request.length);
    }
    if (request.area) {
        convert(Quantity::Area, *request.area);
    }
    convert(Quantity::Diameter, request.diameter);
    for (std::string& diameter : request.diameters) {
        convert(Quantity::Diameter, diameter);
    }
    if (request.minVelocity) {
        convert(Quantity::Velocity, *request.minVelocity);
    }
    return request;
}

// Each figure under its label and column in the units asked for: a US figure
// as it is, converted where metric. A figure worked out through 32-bit floats
// (the drainage coefficient, n, the flow area) is written to the 7 significant
// digits a float holds.
class FigureUnits {
public:
    enum class Held { Double, Float };
    explicit FigureUnits(UnitSystem units) : metric_(units == UnitSystem::Si) {}
    PipeFigure Make(std::string_view usLabel, std::string_view usColumn,
                    std::string_view metricLabel, std::string_view metricColumn, Quantity quantity,
                    double us, Held held = Held::Double) const {
        const auto text = [held](double figure) {
            return held == Held::Float ? FloatHeldText(figure) : PlainText(figure);
        };
        if (metric_) {
            return {metricLabel, metricColumn, text(ToMetric(quantity, us))};
        }
        return {usLabel, usColumn, text(us)};
    }
    bool Metric() const { return metric_; }

private:
    bool metric_;
};

} // namespace

PipeQuestionAnswer AnswerPipeQuestion(const PipeQuestionTexts& asked) {
    const FigureUnits units(asked.units);
    const PipeQuestionTexts request = units.Metric() ? InUsUnits(asked) : asked;
    const std::optional<double> minVelocity =
        request.minVelocity ? std::optional<double>(TextToNumber(*request.minVelocity))
                            : std::nullopt;
    const double flow = DesignFlow(request);
    std::vector<PipeFigure> figures;
    SizingAnswer answer;
    switch (request.question) {
    case PipeQuestion::Size:
        answer = SizePipe(PipeOf(request, request.slope), ListedDiameters(request.diameters), flow,
                          minVelocity);
        break;
    case PipeQuestion::MinSlope:
        answer = FindMinimumSlope(PipeOf(request, {}), TextToNumber(request.diameter), flow,
                                  minVelocity);
        figures.push_back(
            {"Least grade (%)", "slope_pct",
             answer.slopeSteps ? PlainText(SlopeOfSteps(*answer.slopeSteps)) : std::string()});
        break;
    case PipeQuestion::Check:
        answer = CheckPipe(PipeOf(request, request.slope), TextToNumber(request.diameter), flow,
                           minVelocity);
        break;
    }
    const PipeCapacity& pipe = answer.pipe;
    figures.push_back(units.Make("Inside diameter (inches)", "diameter_in", "Inside diameter (mm)",
                                 "diameter_mm", Quantity::Diameter, pipe.diameter));
    figures.push_back({"Manning's n", "n_used", PlainText(pipe.n)});
    figures.push_back(units.Make("Design flow (ft³/s)", "design_flow_ft3_per_s",
                                 "Design flow (L/s)", "design_flow_l_per_s", Quantity::Flow, flow,
                                 FigureUnits::Held::Float));
    figures.push_back(units.Make("Capacity flowing full (ft³/s)", "capacity_ft3_per_s",
                                 "Capacity flowing full (L/s)", "capacity_l_per_s", Quantity::Flow,
                                 pipe.Q, FigureUnits::Held::Float));
    figures.push_back(
        {"Capacity used (%)", "capacity_used_pct", FloatHeldText(answer.capacityUsed)});
    figures.push_back(units.Make("Velocity (ft/s)", "velocity_ft_per_s", "Velocity (m/s)",
                                 "velocity_m_per_s", Quantity::Velocity, pipe.velocity,
                                 FigureUnits::Held::Float));
    figures.push_back({"Pipes side by side", "parallel_count", PlainText(answer.parallelCount)});
    const bool asCheck = request.question == PipeQuestion::Check;
    figures.push_back({"Status", "status", std::string(VerdictText(answer.verdict, asCheck))});
    if (asCheck && request.length) {
        // The longest lateral the pipe carries, before the window steps it up
        // to the next 10 feet: a lateral of the stepped maximum is a little
        // over capacity.
        const CapacitySteps k = CapacityLengthSteps(
            request.dc, request.spacing,
            RoughnessText(request.material, request.diameter, request.n), request.diameter,
            request.slope, SignedText(HeldSediment(request.sediment)));
        figures.push_back(
            units.Metric()
                ? PipeFigure{"Capacity length (m)", "capacity_length_m",
                             PlainText(static_cast<float>(ToMetric(Quantity::Length, k.L)))}
                : PipeFigure{"Capacity length (feet)", "capacity_length_ft", PlainText(k.L)});
    }
    return {answer, std::move(figures)};
}

} // namespace drainage
