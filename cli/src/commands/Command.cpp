/*
 * Builds the list of the program's commands and holds the two texts of its general help.
 * AllCommands wraps each command class in CommandOf and returns the results as Command pointers,
 * so that a caller can treat them alike without knowing the classes. ProgramDescription and
 * ProgramFooter are constant texts with no link to the list, so a change to a command is not
 * carried over to them.
 */
#include "cli/commands/Command.hpp"

#include "cli/commands/CheckCommand.hpp"
#include "cli/commands/JobFileCommand.hpp"
#include "cli/commands/LateralCommand.hpp"
#include "cli/commands/LayoutCommand.hpp"
#include "cli/commands/MinSlopeCommand.hpp"
#include "cli/commands/NetworkFileCommand.hpp"
#include "cli/commands/SizeCommand.hpp"
#include "cli/commands/SpacingCommand.hpp"
#include "cli/commands/TableCommand.hpp"

namespace drainage::cli {

// Each call makes a new set of objects, owned by the caller through the vector. A command class
// that is not pushed here is missing from the list, and the vector keeps the order of the pushes.
std::vector<std::unique_ptr<Command>> AllCommands() {
    std::vector<std::unique_ptr<Command>> commands;
    // Pushed one at a time, because a unique_ptr cannot be copied out of a braced list. Each
    // pointer converts to one to Command, so CommandOf has to derive from Command, which needs a
    // virtual destructor for deletion through it.
    commands.push_back(std::make_unique<CommandOf<LateralCommand>>());
    commands.push_back(std::make_unique<CommandOf<TableCommand>>());
    commands.push_back(std::make_unique<CommandOf<SizeCommand>>());
    commands.push_back(std::make_unique<CommandOf<MinSlopeCommand>>());
    commands.push_back(std::make_unique<CommandOf<CheckCommand>>());
    commands.push_back(std::make_unique<CommandOf<NetworkFileCommand>>());
    commands.push_back(std::make_unique<CommandOf<SpacingCommand>>());
    commands.push_back(std::make_unique<CommandOf<JobFileCommand>>());
    commands.push_back(std::make_unique<CommandOf<LayoutCommand>>());
    return commands;
}

const char* const ProgramDescription =
    "Design figures for subsurface drainage laterals: the longest lateral a pipe carries,\n"
    "the length a drained area needs, the design table, the pipe sizes and grades, a\n"
    "network of laterals, submains and mains, the laterals' spacing from the soil, and the\n"
    "laterals and main laid across a field's polygon.\n";

// The raw string ends only at a closing bracket followed by its delimiter, so quotation marks,
// line breaks and indents inside are kept as typed. Options and exit statuses are plain text here:
// a change to them in the commands has to be repeated by hand.
const char* const ProgramFooter = R"footer(Examples:
  One lateral, and every row of a sheet:
    drainage-laterals-cli lateral --dc 0.375 --spacing 100 --diameter 3 --slope 0.05
    drainage-laterals-cli lateral --csv laterals.csv > results.csv
  The design table and its chart:
    drainage-laterals-cli table --dc 0.375 --spacing 100 --chart chart.pdf
  The smallest pipe, the least grade, and whether a planned pipe fits:
    drainage-laterals-cli size --dc 0.375 --area 20 --slope 0.1
    drainage-laterals-cli min-slope --dc 0.375 --spacing 100 --diameter 6 --length 1300 --min-velocity 1
    drainage-laterals-cli check --dc 0.375 --spacing 100 --diameter 4 --slope 0.1 --length 1300
  A system of pipe runs, with its bill of materials:
    drainage-laterals-cli network field.csv --bill bill.csv > sized.csv
  The laterals' spacing from the soil:
    drainage-laterals-cli spacing --k 1 --drain-depth 3.5 --water-table 1 --dc 0.375 --drain-radius 0.2
  A whole job from its file, with its bill and its report:
    drainage-laterals-cli job job.toml --bill bill.csv --report plan.pdf > sized.csv
  The laterals and main of a field, laid across its polygon, as a network's runs:
    drainage-laterals-cli layout field.gpkg --main-edge south --spacing 66 --slope 0.1 > runs.csv

Options every command reads:
  --units us|si      inches, feet and acres, or mm, m and ha (lengths rounded the safe way)
  --output FILE      write the answer to FILE, replaced only once it is whole
  --decimal-comma    numbers with a decimal comma (lists then with ";"), options
                     and CSV files alike; without it a comma in an option is refused
  --window-reading   read each number as the window reads its boxes (not spacing)
Run "drainage-laterals-cli COMMAND --help" for a command's options and defaults.
The forms of earlier versions ("--size ...", "--csv FILE", "--drain-spacing") are still read.

Exit status:
  0  answered; a batch also when some of its rows were invalid; a pipe also
     when it is over capacity or no diameter or grade carries the flow
  1  a file could not be read, the output or a picture could not be written,
     or memory ran out
  2  the command line or the CSV file is not well formed, or a row of it was
     malformed
  3  the lateral, or a cell of the table, cannot be worked out; or no drain
     spacing can be worked out from the soil
)footer";

} // namespace drainage::cli
