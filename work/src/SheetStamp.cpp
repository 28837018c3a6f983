/*
 * Gives the local date and the program's name with its version as text.
 */
#include "work/SheetStamp.hpp"

#include "drainage/ProgramInfo.hpp"

#include <array>
#include <ctime>

namespace drainage::cli {

std::string SheetDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Holds the ten characters of a four-digit year's date and the closing null.
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d", &local);
    return text.data();
}

std::string SheetProgram() {
    return std::string(ProgramName) + " " + std::string(ProgramVersion);
}

} // namespace drainage::cli
