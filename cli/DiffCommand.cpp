/*
 * Registers the diff subcommand and runs it. The parser fills the shared options; RunDiff then
 * turns them into two optional sides, compares these and prints the resulting lines in one write.
 * A side without a value stands for a form that does not exist, so additions and removals take the
 * same path as changes. Usage errors and exceptions are reported on standard error with status 2.
 */
#include "DiffCommand.h"

#include "Console.h"
#include "FormVersion.h"

#include "formmerge/FormDiff.h"
#include "formmerge/FormMerge.h"
#include "rtl/Exception.h"
#include "rtl/Utf8.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>

namespace tolvexc {
namespace {

// git names a side that has no file (a form added or removed) so.
constexpr const char* NoFile = "/dev/null";

// The line as UTF-8 for the terminal; as it is when its bytes are no text
// of the code page.
std::string ForTerminal(const std::string& line, const rtl::CodePage& codePage)
{
    // Either step can fail, decoding from the code page or encoding to UTF-8; both failures lead
    // to the unchanged line.
    const auto units = codePage.ToUtf16(line);
    const auto text = units ? rtl::Utf16ToUtf8(*units) : std::nullopt;
    return text ? *text : line;
}

std::optional<FormVersion> ReadSide(const std::string& path, const Options& options,
                                    const rtl::CodePage& codePage)
{
    if (path == NoFile)
        return std::nullopt;
    return FormVersion::Read(path, codePage, options.unicode);
}

std::vector<std::string> Differences(const std::optional<FormVersion>& from, const std::optional<FormVersion>& to,
                                     const rtl::CodePage& codePage)
{
    // One style serves both sides, and Unicode wins: the first form's style is used if it is
    // Unicode, otherwise the second's, whichever that is.
    if (from && to)
        return formmerge::DiffForms(from->tree, to->tree, codePage,
                                    from->style == formconv::TFormStyle::Unicode ? from->style : to->style);
    // A form present on one side only gives a single line instead of a listing of its properties.
    if (to)
        return {formmerge::RootPath(to->tree) + ": added (" + to->tree.className.Text() + ")"};
    if (from)
        return {formmerge::RootPath(from->tree) + ": removed"};
    // With both sides absent there is nothing to compare, and the empty list counts as no
    // difference.
    return {};
}

}  // namespace

void AddDiffCommand(CLI::App& app, Options& options)
{
    CLI::App* diff = app.add_subcommand(
        "diff", "List the differences of two forms by objects and properties, one line a change (also git's "
                "external diff: diff.NAME.command)");
    // The parser only requires that something is given; RunDiff checks for two or seven arguments.
    diff->add_option("A B", options.inputs, "The two forms, in any form; or git's seven arguments of an external diff")
        ->required();
    diff->add_option("--codepage", options.codePage, "ANSI code page of the forms' bytes: 932, 936, 949, 950, or 0")
        ->check(CLI::IsMember({0u, 932u, 936u, 949u, 950u}))
        ->capture_default_str();
    diff->add_flag("--unicode", options.unicode, "Read text forms in the Unicode style");
    diff->footer("\nExit status: 0 when the forms mean the same, 1 when they differ, 2 on an error; as git's "
                 "external diff, 0 unless on an error.\n\n"
                 "Examples:\n"
                 "  tolvexc diff Form1.dfm Form1.txt\n"
                 "  git config diff.dfm.command \"tolvexc diff\"   # with \"*.dfm diff=dfm\" in .gitattributes\n");
    // The callback, like the options above, keeps a reference, so the options must outlive the
    // parsing.
    diff->callback([&options] { options.command = Command::Diff; });
}

int RunDiff(const Options& options)
{
    const bool fromGit = options.inputs.size() == 7;
    if (options.inputs.size() != 2 && !fromGit) {
        Console::WriteError("tolvexc diff: takes two forms, or git's seven arguments of an external diff\n");
        return 2;
    }
    try {
        const rtl::CodePage codePage = rtl::CodePage::FromNumber(options.codePage);
        // In git's order the old file is argument 1 and the new file argument 4; argument 0 is the
        // path in the repository, used only for the heading.
        const std::string& fromPath = options.inputs[fromGit ? 1 : 0];
        const std::string& toPath = options.inputs[fromGit ? 4 : 1];
        const auto from = ReadSide(fromPath, options, codePage);
        const auto to = ReadSide(toPath, options, codePage);
        const std::vector<std::string> lines = Differences(from, to, codePage);
        std::string text;
        // The heading appears only above actual differences, so an unchanged form prints nothing.
        if (fromGit && !lines.empty())
            text += "diff " + options.inputs[0] + "\n";
        for (const auto& line : lines)
            text += ForTerminal(line, codePage) + "\n";
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        // The condition groups as (no lines or from git): two differing forms give 1 when called
        // directly and 0 when called by git.
        return lines.empty() || fromGit ? 0 : 1;
    } catch (const std::exception& e) {
        Console::WriteError(std::string("tolvexc diff: ") + e.what() + "\n");
        return 2;
    }
}

}  // namespace tolvexc
