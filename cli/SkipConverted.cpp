/*
 * Tells which kinds of input a subcommand has nothing to convert in, names its target form and
 * registers --skip-converted. The option either sets the caller's flag or, for convert and check,
 * fails the parse with a reason.
 */
#include "SkipConverted.h"

#include "Messages.h"

#include <CLI/CLI.hpp>

namespace tolvexc {

bool IsAlreadyConverted(Command command, FormKind kind)
{
    switch (command) {
    case Command::ToText:
    case Command::Show:
        return kind == FormKind::Text;
    case Command::ToBinary:
        return IsBinary(kind);
    case Command::ToJson:
        return kind == FormKind::Json;
    case Command::Convert:
    case Command::Check:
    case Command::Merge:
    case Command::Diff:
    case Command::Render:
        return false;
    }
    return false;
}

// A command that is neither ToJson nor ToBinary gets the word for text, even one without a target
// form, so ask only for commands that have one.
std::string TargetFormName(Command command)
{
    if (command == Command::ToJson)
        return "JSON";
    return Message(command == Command::ToBinary ? MBinaryForm : MTextForm);
}

void AddSkipConvertedOption(CLI::App& subcommand, Command command, bool& skipConverted)
{
    const char* const name = "--skip-converted";
    const char* const group = "Input";
    // The help is English; the refusal is given in the language of the run.
    if (command == Command::Convert || command == Command::Check) {
        const MessageId refusal =
            command == Command::Convert ? MSkipConvertedRefusedByConvert : MSkipConvertedRefusedByCheck;
        // The lambda runs during parsing, after this function has returned, so it captures the id
        // by value. Message is called only then and follows the language set by that time.
        subcommand.add_flag_callback(
            name, [refusal] { throw CLI::ValidationError("--skip-converted", Message(refusal)); },
            std::string("Refused: ") + MessageText(refusal))
            ->group(group);
        return;
    }
    const std::string form = MessageText(command == Command::ToBinary ? MBinaryForm : MTextForm);
    // The flag is bound by reference, so skipConverted has to outlive the parsing.
    subcommand.add_flag(name, skipConverted,
                        "Leave inputs that are already " + form + " alone instead of failing them: untouched "
                        "with --in-place, copied as they are to -o, --out-dir or standard output, counted as "
                        "already " + form)
        ->group(group);
}

}  // namespace tolvexc
