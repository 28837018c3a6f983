#pragma once

#include "core/DesignFacts.hpp"
#include "core/MetricUnits.hpp"
#include "core/Roughness.hpp"
#include "tables/OutputBuffer.hpp"

#include <string>
#include <vector>

namespace drainage::cli {

// Standard inside diameters (inches) and grades (percent) of a design table.
inline const std::vector<std::string> StandardDiameters(TableDiameters.begin(),
                                                        TableDiameters.end());
inline const std::vector<std::string> StandardSlopes(TableSlopes.begin(), TableSlopes.end());
// The same inside diameters in millimetres.
inline const std::vector<std::string> MetricStandardDiameters(MetricTableDiameters.begin(),
                                                              MetricTableDiameters.end());

// For one drainage coefficient, spacing, material and sediment: the maximum
// length of a lateral of each diameter at each slope.
struct DesignTableRequest {
    std::string dc{StartDrainageCoefficient};
    std::string spacing{StartSpacing};
    Material material = StartMaterial;
    std::string n; // read only for Material::Other
    std::string sediment{StartSediment};
    std::vector<std::string> diameters = StandardDiameters;
    std::vector<std::string> slopes = StandardSlopes;
    bool csv = false;     // CSV rather than aligned text
    bool details = false; // one line for each cell, with its details
    // In metric units: dc in mm/day, spacing in m, diameters in mm, the lengths
    // in metres rounded the safe way.
    UnitSystem units = UnitSystem::Us;
};

// Writes the table: a row for each diameter with its n and a column for each
// slope; with details, a line for each diameter and slope. A cell that cannot be
// worked out shows "-" in text and is empty in CSV. Gives false when some cell
// could not be worked out.
bool WriteDesignTable(const DesignTableRequest& request, OutputBuffer& out);

} // namespace drainage::cli
