/*
 * Merges two versions of a form against their base and delivers the result. RunMerge reads the
 * three files into FormVersions, hands them to MergeVersions, then reports the messages, writes
 * the bytes and turns the outcome into the exit status. MergeVersions returns its messages instead
 * of printing them. Reporting comes before writing, so the messages are shown even when the write
 * fails.
 */
#include "MergeCommand.h"

#include "Console.h"
#include "FormVersion.h"
#include "ResultFile.h"

#include "formmerge/FormMerge.h"
#include "rtl/Exception.h"

#include <CLI/CLI.hpp>

namespace tolvexc {
namespace {

void Report(const std::string& text)
{
    Console::WriteError("tolvexc merge: " + text + "\n");
}

// The clean result in OURS's form and style. OURS or THEIRS whole is taken
// as it is, so that a merge changes no byte that the merge did not change.
std::string CleanResult(formconv::TFormObject merged, const FormVersion& ours, const FormVersion& theirs,
                        const rtl::CodePage& codePage)
{
    if (merged == ours.tree)
        return ours.bytes;
    // Equal trees are not enough here: when THEIRS is binary and OURS is text, its bytes would
    // change the form of OURS, so the tree is written anew by the line below.
    if (merged == theirs.tree && theirs.kind == ours.kind && theirs.style == ours.style)
        return theirs.bytes;
    return ours.Written(merged, codePage);
}

}  // namespace

MergeOutcome MergeVersions(const FormVersion& base, const FormVersion& ours, const FormVersion& theirs,
                           const rtl::CodePage& codePage, formmerge::TConflictStyle conflictStyle)
{
    formmerge::TFormMergeResult result = formmerge::MergeForms(base.tree, ours.tree, theirs.tree, codePage);
    MergeOutcome outcome;
    // Reordering on both sides is no conflict: it adds a message, but the outcome stays clean and
    // the exit status can still be 0.
    for (const auto& path : result.reorderedApart)
        outcome.messages.push_back(path + ": both sides reordered its children; OURS's order is kept, with "
                                          "THEIRS's additions");
    if (result.Clean()) {
        // Moves the tree out of the result, so result.root must not be read afterwards. The
        // conflict path below still needs it and is reached only when this branch was not taken.
        outcome.bytes = CleanResult(std::move(result.root).Object(), ours, theirs, codePage);
        return outcome;
    }
    outcome.clean = false;
    for (const auto& path : result.conflicts)
        outcome.messages.push_back("conflict: " + path);
    if (IsBinary(ours.kind))
        outcome.messages.push_back("OURS is a binary form: the result with conflicts is written as a text form; "
                                   "resolve the conflicts, then convert it back with tolvexc to-binary");
    // Conflict markers exist only in text, so this gives text even for a binary OURS. Without -o,
    // RunMerge then puts that text in the place of the binary file.
    outcome.bytes = ours.WithOwnLineEnds(formmerge::ConflictText(result.root, codePage, ours.style, conflictStyle));
    return outcome;
}

void AddMergeCommand(CLI::App& app, Options& options)
{
    CLI::App* merge = app.add_subcommand(
        "merge", "Merge two versions of a form made from a common base, by objects and properties (git's "
                 "merge driver: %O %A %B); the result goes into OURS unless -o is given");
    // Exactly three values are demanded, which is what lets RunMerge index inputs 0 to 2 without
    // looking at the size.
    merge->add_option("BASE OURS THEIRS", options.inputs, "The base and the two versions, in any form")
        ->expected(3)
        ->required();
    merge->add_option("-o,--output", options.output, "Write the result to FILE (- for standard output)")
        ->option_text("FILE");
    merge->add_flag("--diff3", options.diff3, "Put the base into each conflict too (git's diff3 conflict style)");
    merge->add_option("--codepage", options.codePage, "ANSI code page of the forms' bytes: 932, 936, 949, 950, or 0")
        ->check(CLI::IsMember({0u, 932u, 936u, 949u, 950u}))
        ->capture_default_str();
    merge->add_flag("--unicode", options.unicode, "Read text forms in the Unicode style and write the result in it");
    merge->footer("\nExit status: 0 merged cleanly, 1 with conflicts (the result is then a text form with "
                  "conflict markers), 2 on an error (nothing is written).\n\n"
                  "Examples:\n"
                  "  tolvexc merge base.dfm ours.dfm theirs.dfm -o merged.dfm\n"
                  "  git config merge.dfm.driver \"tolvexc merge %O %A %B\"   # with \"*.dfm merge=dfm\" in "
                  ".gitattributes\n");
    // The callback and the options above hold references into options, so it has to live until the
    // command line has been parsed.
    merge->callback([&options] { options.command = Command::Merge; });
}

int RunMerge(const Options& options)
{
    try {
        const rtl::CodePage codePage = rtl::CodePage::FromNumber(options.codePage);
        const FormVersion base = FormVersion::Read(options.inputs[0], codePage, options.unicode);
        const FormVersion ours = FormVersion::Read(options.inputs[1], codePage, options.unicode);
        const FormVersion theirs = FormVersion::Read(options.inputs[2], codePage, options.unicode);
        const MergeOutcome outcome = MergeVersions(
            base, ours, theirs, codePage,
            options.diff3 ? formmerge::TConflictStyle::Diff3 : formmerge::TConflictStyle::Merge);
        for (const auto& message : outcome.messages)
            Report(message);
        const std::string& target = options.output ? *options.output : options.inputs[1];
        // Without -o the target is OURS itself, and a merge that leaves its bytes equal does not
        // rewrite the file. With -o the result is written even when it equals OURS, as the named
        // place must receive it.
        if (options.output || outcome.bytes != ours.bytes)
            WriteResultFile(target, outcome.bytes);
        return outcome.clean ? 0 : 1;
    } catch (const rtl::Exception& e) {
        // Reading, merging and writing all lie in the try block, so a failure in any of them ends
        // in status 2, kept apart from the 1 of a merge with conflicts.
        Report(e.Message());
        return 2;
    } catch (const std::exception& e) {
        Report(e.what());
        return 2;
    }
}

}  // namespace tolvexc
