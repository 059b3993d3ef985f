#include "SkipConverted.h"

#include "Messages.h"

#include <CLI/CLI.hpp>

namespace tolvexc {

bool IsAlreadyConverted(Command command, FormKind kind)
{
    switch (command) {
    case Command::ToText:
    case Command::Show:
        return !IsBinary(kind);
    case Command::ToBinary:
        return IsBinary(kind);
    case Command::Convert:
    case Command::Check:
    case Command::Render:
        return false;
    }
    return false;
}

std::string TargetFormName(Command command)
{
    return command == Command::ToBinary ? "binary" : "text";
}

void AddSkipConvertedOption(CLI::App& subcommand, Command command, bool& skipConverted)
{
    const char* const name = "--skip-converted";
    const char* const group = "Input";
    std::string refusal;
    if (command == Command::Convert)
        refusal = Message(MSkipConvertedRefusedByConvert);
    else if (command == Command::Check)
        refusal = Message(MSkipConvertedRefusedByCheck);
    if (!refusal.empty()) {
        subcommand.add_flag_callback(name, [refusal] { throw CLI::ValidationError("--skip-converted", refusal); },
                                     "Refused: " + refusal)
            ->group(group);
        return;
    }
    const std::string form = TargetFormName(command);
    subcommand.add_flag(name, skipConverted,
                        "Leave inputs that are already " + form + " alone instead of failing them: untouched "
                        "with --in-place, copied as they are to -o, --out-dir or standard output, counted as "
                        "already " + form)
        ->group(group);
}

}  // namespace tolvexc
