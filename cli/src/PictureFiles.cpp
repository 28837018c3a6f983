#include "cli/PictureFiles.hpp"

#include "cli/CommandName.hpp"
#include "cli/ExitStatus.hpp"
#include "report/PictureEntry.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <array>
#include <string_view>
#include <vector>

namespace drainage::cli {

namespace {

// The folder this program was started from, with its closing slash.
std::string ProgramFolder() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) {
        return {};
    }
    std::string folder(path.data(), static_cast<std::size_t>(length));
    return folder.substr(0, folder.rfind('/') + 1);
}

// Beside the program in the build; the installed library folder seen from
// the installed program's folder otherwise.
DrainageWritePicture LoadEntry(std::string& failure) {
    const std::string folder = ProgramFolder();
    for (const std::string& path :
         {folder + DRAINAGE_PICTURE_LIBRARY,
          folder + DRAINAGE_REPORT_LIBRARY_FROM_PROGRAM "/" DRAINAGE_PICTURE_LIBRARY}) {
        // Kept loaded to the end: Qt does not expect to be unloaded.
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            if (::access(path.c_str(), F_OK) == 0) {
                failure = ::dlerror();
                return nullptr;
            }
            continue;
        }
        if (void* entry = ::dlsym(library, DRAINAGE_PICTURE_ENTRY)) {
            return reinterpret_cast<DrainageWritePicture>(entry);
        }
        failure = path + " has no " DRAINAGE_PICTURE_ENTRY;
        return nullptr;
    }
    failure = "the report library (" DRAINAGE_PICTURE_LIBRARY ") is not installed, so " +
              std::string(CommandName) + " makes no pictures";
    return nullptr;
}

int Write(const DrainagePictureRequest& request, std::ostream& errors) {
    std::string failure;
    const DrainageWritePicture write = LoadEntry(failure);
    if (write == nullptr) {
        errors << CommandName << ": " << failure << '\n';
        return CannotRead;
    }
    std::array<char, 1024> message{};
    if (write(&request, message.data(), message.size()) != 0) {
        errors << CommandName << ": " << message.data() << '\n';
        return CannotRead;
    }
    return Done;
}

int MaterialIndex(Material material) {
    switch (material) {
    case Material::CorrugatedPlastic:
        break;
    case Material::ClayConcreteTile:
        return 1;
    case Material::SmoothWall:
        return 2;
    case Material::Other:
        return 3;
    }
    return 0;
}

int PictureUnits(UnitSystem units) {
    return units == UnitSystem::Si ? DRAINAGE_PICTURE_SI : DRAINAGE_PICTURE_US;
}

std::vector<const char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<const char*> pointers;
    for (const std::string& text : texts) {
        pointers.push_back(text.c_str());
    }
    return pointers;
}

// The request's view of a title block: it lives as long as the block.
DrainagePictureTitle TitleOf(const job::TitleBlock& title) {
    return {title.project.c_str(),  title.field.c_str(),   title.owner.c_str(),
            title.designer.c_str(), title.checker.c_str(), title.date.c_str(),
            title.program.c_str(),  title.revision.c_str()};
}

} // namespace

int WriteTableChart(const DesignTableRequest& table, const std::string& file,
                    std::ostream& errors) {
    const std::vector<const char*> diameters = Pointers(table.diameters);
    const std::vector<const char*> slopes = Pointers(table.slopes);
    DrainagePictureRequest request{};
    request.version = DRAINAGE_PICTURE_VERSION;
    request.kind = DRAINAGE_PICTURE_CHART;
    request.file = file.c_str();
    request.dc = table.dc.c_str();
    request.spacing = table.spacing.c_str();
    request.sediment = table.sediment.c_str();
    request.material = MaterialIndex(table.material);
    request.n = table.n.c_str();
    request.diameters = diameters.data();
    request.diameterCount = diameters.size();
    request.slopes = slopes.data();
    request.slopeCount = slopes.size();
    request.units = PictureUnits(table.units);
    return Write(request, errors);
}

int WriteNetworkChart(const NetworkRequest& network, const std::vector<NetworkRunPoint>& runs,
                      const std::string& file, std::ostream& errors) {
    const std::vector<const char*> diameters = Pointers(network.diameters);
    std::vector<DrainagePictureRun> points;
    points.reserve(runs.size());
    for (const NetworkRunPoint& run : runs) {
        points.push_back({run.id.c_str(), run.slope, run.designFlow});
    }
    DrainagePictureRequest request{};
    request.version = DRAINAGE_PICTURE_VERSION;
    request.kind = DRAINAGE_PICTURE_NETWORK_CHART;
    request.file = file.c_str();
    request.dc = network.dc.c_str();
    request.sediment = network.sediment.c_str();
    request.material = MaterialIndex(network.material);
    request.n = network.n.c_str();
    if (!diameters.empty()) {
        request.diameters = diameters.data();
        request.diameterCount = diameters.size();
    }
    request.runs = points.data();
    request.runCount = points.size();
    return Write(request, errors);
}

int WritePipeReport(const PipeQuestionTexts& pipe, const std::string& file, bool a4,
                    std::ostream& errors, const job::TitleBlock* title) {
    const std::vector<const char*> diameters = Pointers(pipe.diameters);
    DrainagePictureRequest request{};
    request.version = DRAINAGE_PICTURE_VERSION;
    request.kind = DRAINAGE_PICTURE_PIPE_REPORT;
    request.file = file.c_str();
    request.a4 = a4 ? 1 : 0;
    request.question =
        pipe.question == PipeQuestion::Check ? DRAINAGE_PICTURE_CHECK : DRAINAGE_PICTURE_SIZE;
    request.dc = pipe.dc.c_str();
    request.spacing = pipe.spacing.c_str();
    request.length = pipe.length ? pipe.length->c_str() : nullptr;
    request.area = pipe.area ? pipe.area->c_str() : nullptr;
    request.diameter = pipe.diameter.c_str();
    request.slope = pipe.slope.c_str();
    request.sediment = pipe.sediment.c_str();
    request.material = MaterialIndex(pipe.material);
    request.n = pipe.n.c_str();
    if (!diameters.empty()) {
        request.diameters = diameters.data();
        request.diameterCount = diameters.size();
    }
    request.minVelocity = pipe.minVelocity ? pipe.minVelocity->c_str() : nullptr;
    DrainagePictureTitle titleBlock{};
    if (title != nullptr) {
        titleBlock = TitleOf(*title);
        request.title = &titleBlock;
    }
    return Write(request, errors);
}

int WriteLateralReport(const LateralTexts& lateral, Material material, UnitSystem units,
                       const std::string& file, bool a4, std::ostream& errors,
                       const job::TitleBlock* title) {
    // The inputs are views; the request takes texts ended by a zero byte.
    const std::array<std::string, 7> texts = {
        std::string(lateral.dc),    std::string(lateral.spacing),  std::string(lateral.diameter),
        std::string(lateral.slope), std::string(lateral.sediment), std::string(lateral.area),
        std::string(lateral.n)};
    DrainagePictureRequest request{};
    request.version = DRAINAGE_PICTURE_VERSION;
    request.kind = DRAINAGE_PICTURE_REPORT;
    request.file = file.c_str();
    request.a4 = a4 ? 1 : 0;
    request.dc = texts[0].c_str();
    request.spacing = texts[1].c_str();
    request.diameter = texts[2].c_str();
    request.slope = texts[3].c_str();
    request.sediment = texts[4].c_str();
    request.area = texts[5].c_str();
    request.material = MaterialIndex(material);
    request.n = texts[6].c_str();
    request.units = PictureUnits(units);
    DrainagePictureTitle titleBlock{};
    if (title != nullptr) {
        titleBlock = TitleOf(*title);
        request.title = &titleBlock;
    }
    return Write(request, errors);
}

int WriteSheets(const job::JobReport& report, const std::string& file, bool a4,
                std::ostream& errors) {
    // Every text the request points at is held here until the picture is written.
    std::vector<std::vector<const char*>> cells;
    std::vector<std::vector<int>> flags;
    std::vector<std::vector<DrainageSheetBlock>> blocks(report.sheets.size());
    std::vector<DrainageSheet> sheets;
    for (std::size_t s = 0; s < report.sheets.size(); ++s) {
        for (const job::SheetBlock& block : report.sheets[s].blocks) {
            std::vector<const char*>& blockCells = cells.emplace_back();
            std::vector<int>& blockFlags = flags.emplace_back();
            const std::size_t columns = block.rows.empty() ? 0 : block.rows.front().size();
            for (std::size_t r = 0; r < block.rows.size(); ++r) {
                for (std::size_t c = 0; c < columns; ++c) {
                    blockCells.push_back(c < block.rows[r].size() ? block.rows[r][c].c_str() : "");
                }
                blockFlags.push_back(r < block.flagged.size() && block.flagged[r] ? 1 : 0);
            }
            blocks[s].push_back({static_cast<int>(block.kind), block.text.c_str(),
                                 block.rows.size(), columns, blockCells.data(), blockFlags.data()});
        }
    }
    for (std::size_t s = 0; s < report.sheets.size(); ++s) {
        sheets.push_back({report.sheets[s].title.c_str(), blocks[s].data(), blocks[s].size()});
    }
    const job::NetworkChartData& chart = report.chart;
    const std::vector<const char*> diameters = Pointers(chart.diameters);
    std::vector<DrainagePictureRun> points;
    for (const job::ChartedRun& run : chart.runs) {
        points.push_back({run.id.c_str(), run.slope, run.designFlow});
    }
    const DrainagePictureTitle title = TitleOf(report.title);
    DrainagePictureRequest request{};
    request.version = DRAINAGE_PICTURE_VERSION;
    request.kind = DRAINAGE_PICTURE_SHEETS;
    request.file = file.c_str();
    request.a4 = a4 ? 1 : 0;
    request.dc = chart.dc.empty() ? nullptr : chart.dc.c_str();
    request.sediment = chart.sediment.empty() ? nullptr : chart.sediment.c_str();
    request.material = MaterialIndex(chart.material);
    request.n = chart.n.c_str();
    if (!diameters.empty()) {
        request.diameters = diameters.data();
        request.diameterCount = diameters.size();
    }
    request.runs = points.data();
    request.runCount = points.size();
    request.title = &title;
    request.sheets = sheets.data();
    request.sheetCount = sheets.size();
    return Write(request, errors);
}

} // namespace drainage::cli
