// The command line of tolvexc: subcommands, options, help and version.
#pragma once

#include "Options.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvexc {

class CommandLine {
public:
    // Fills the options from the arguments (the program name first). Returns
    // an exit code when the run ends here: 0 after the help or the version
    // was printed, 2 after a usage error was reported on standard error.
    static std::optional<int> Parse(const std::vector<std::string>& arguments, Options& options);
};

}  // namespace tolvexc
