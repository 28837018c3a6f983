#include "cli/PictureFiles.hpp"

#include "cli/CommandName.hpp"
#include "cli/ExitStatus.hpp"
#include "cli/InputOutputError.hpp"
#include "cli/OutputFile.hpp"
#include "cli/RunFiles.hpp"
#include "report/ModuleCheck.hpp"
#include "report/PictureEntry.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <array>
#include <optional>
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
        if (::access(path.c_str(), F_OK) != 0) {
            continue;
        }
        if (const std::optional<std::string> damage = report::ModuleDamage(path)) {
            failure = *damage;
            return nullptr;
        }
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

int Write(DrainagePictureRequest request, std::ostream& errors) {
    std::string failure;
    const DrainageWritePicture write = LoadEntry(failure);
    if (write == nullptr) {
        errors << CommandName << ": " << failure << '\n';
        return CannotRead;
    }
    if (const std::optional<std::string> kind = PictureKindError("the picture", request.file)) {
        errors << CommandName << ": " << *kind << '\n';
        return CannotRead;
    }
    try {
        // The library paints; the file is put in place here, by the rule
        // every output of the program follows.
        OutputFile file(request.file);
        request.descriptor = file.Descriptor();
        std::array<char, 1024> message{};
        if (write(&request, message.data(), message.size()) != 0) {
            errors << CommandName << ": " << message.data() << '\n';
            return CannotRead;
        }
        file.Commit();
    } catch (const InputOutputError& error) {
        errors << CommandName << ": " << error.what() << '\n';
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
                    std::ostream& errors) {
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
    return Write(request, errors);
}

int WriteLateralReport(const LateralTexts& lateral, Material material, UnitSystem units,
                       const std::string& file, bool a4, std::ostream& errors) {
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
    return Write(request, errors);
}

} // namespace drainage::cli
