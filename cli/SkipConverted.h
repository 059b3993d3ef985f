// Inputs that are already in the form their subcommand turns them into: text
// for to-text and show, binary (a file or a bare stream) for to-binary. With
// --skip-converted they are left alone instead of failing: untouched in
// place, copied as they are to any other destination. convert and check have
// no such inputs and refuse the option.
#pragma once

#include "FormKind.h"
#include "Options.h"

#include <string>

namespace CLI {
class App;
}

namespace tolvexc {

bool IsAlreadyConverted(Command command, FormKind kind);

// "text" or "binary": the target form of to-text, show and to-binary.
std::string TargetFormName(Command command);

// Adds --skip-converted to the subcommand, its help saying what becomes of
// inputs already in the target form; convert and check fail it as a usage
// error that says why.
void AddSkipConvertedOption(CLI::App& subcommand, Command command, bool& skipConverted);

}  // namespace tolvexc
