/*
 * Declares the subcommands and their options with CLI11, parses the arguments into one Options
 * object, and tells the caller whether to go on or exit with a status. Every subcommand binds its
 * options to that same object, so the fields hold their defaults until the chosen subcommand's
 * options overwrite them. A callback on the chosen subcommand then records the command and any
 * settings it forces. Five subcommands come from a table and share one set of options; the others
 * are added by functions of their own.
 */
#include "CommandLine.h"

#include "DiffCommand.h"
#include "MergeCommand.h"
#include "SkipConverted.h"
#include "TolvexVersion.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>
#include <thread>

namespace tolvexc {
namespace {

// Options given the same group name appear under one heading in the help, so these strings are
// shared rather than repeated at each option.
const char* const InputGroup = "Input";
const char* const OutputGroup = "Output";
const char* const ConversionGroup = "Conversion";
const char* const RunGroup = "Run";
const char* const MemoryNote =
    "\nMemory stays small whatever the size of a form: results stream into files. A result for standard output is "
    "held in memory until it has succeeded, and so is a binary form file for a pipe given to -o, whose header needs "
    "the size of the stream after it.\n";

// One row for each subcommand built by AddOptions. A new row gets the shared options without
// further code, but its command must also be handled where commands are carried out.
struct Subcommand {
    Command command;
    const char* name;
    const char* description;
    // Decides whether the subcommand gets -o, --out-dir and --in-place, and the note on memory in
    // its help. It is false for check, which compares in memory and leaves no result.
    bool writes;
    const char* example;
};

const Subcommand Subcommands[] = {
    {Command::ToText, "to-text", "Binary form files to text form", true,
     "  tolvexc to-text Form1.dfm -o Form1.txt\n"
     "  tolvexc to-text -r forms --out-dir text"},
    {Command::ToBinary, "to-binary", "Text form files to binary form files", true,
     "  tolvexc to-binary Form1.txt -o Form1.dfm\n"
     "  tolvexc to-binary --bare < Form1.txt > Form1.bin"},
    {Command::ToJson, "to-json",
     "Form files to the JSON form, which keeps every value's kind (JSON input is read by every other "
     "subcommand)", true,
     "  tolvexc to-json Form1.dfm -o Form1.json\n"
     "  tolvexc to-json Form1.dfm | jq '.. | .Caption? // empty'"},
    {Command::Convert, "convert",
     "Each input to the other form, the direction read from its first bytes", true,
     "  tolvexc convert -r --in-place src"},
    {Command::Check, "check",
     "Convert to the other form and back in memory; report every file that does not come back "
     "byte for byte, with its first difference", false,
     "  tolvexc check -r src"},
};

unsigned DefaultJobs()
{
    // hardware_concurrency may return 0 when the number of cores is unknown; the batch still needs
    // one worker.
    return std::max(1u, std::thread::hardware_concurrency());
}

void AddCodePageOption(CLI::App& app, Options& options)
{
    // A number outside the set is refused during parsing, so the conversions see only these five
    // or the default already in the field. The help shows that default as it stands when the
    // option is added, so it must be set before this call.
    app.add_option("--codepage", options.codePage,
                   "ANSI code page of the form's bytes, for splitting long strings: 932, 936, 949, 950, "
                   "or 0 for a single-byte code page")
        ->check(CLI::IsMember({0u, 932u, 936u, 949u, 950u}))
        ->capture_default_str()
        ->group(ConversionGroup);
}

// to-text, convert and show write text that the option may make UTF-8.
void AddUtf8Option(CLI::App& app, Options& options)
{
    app.add_flag("--utf8", options.utf8,
                 "Write text as the newer designers write their UTF-8 forms: a UTF-8 byte-order mark, then the "
                 "Unicode style in UTF-8, with every character as itself (control characters and the "
                 "apostrophe as # codes) and names beyond ASCII as they are. convert and check do so by "
                 "themselves for a text with a UTF-8 byte-order mark and a binary form with names beyond ASCII")
        ->group(ConversionGroup);
}

// The options refer to fields of the caller's Options, which must stay in place until parsing is
// over. What is added depends on the row: output options only where it writes, --utf8 only where
// text may be written.
void AddOptions(CLI::App& app, const Subcommand& sub, Options& options)
{
    // A name without dashes makes this positional, so whatever is not an option or an option's
    // value is collected here in the order given.
    app.add_option("INPUT", options.inputs,
                   "Files, directories (with -r) or - for standard input; none reads standard input")
        ->option_text("PATH ...");
    app.add_flag("-r,--recursive", options.recursive,
                 "Take every *.dfm file below each directory (case-insensitive)")
        ->group(InputGroup);
    AddSkipConvertedOption(app, sub.command, options.skipConverted);
    if (sub.writes) {
        auto* output = app.add_option("-o,--output", options.output,
                                      "Write the one input's result to FILE (- for standard output)")
                           ->option_text("FILE")
                           ->group(OutputGroup);
        auto* outDir = app.add_option("--out-dir", options.outDir,
                                      "Write results below DIR, keeping the relative paths of directory inputs")
                           ->option_text("DIR")
                           ->group(OutputGroup);
        auto* inPlace = app.add_flag("--in-place", options.inPlace,
                                     "Replace each input atomically; a failed one stays untouched")
                            ->group(OutputGroup);
        // An exclusion works in both directions, so these three cover every pair: -o with
        // --out-dir, -o with --in-place, and --out-dir with --in-place. Giving two of them is a
        // usage error, which leaves at most one destination to choose from.
        output->excludes(outDir)->excludes(inPlace);
        outDir->excludes(inPlace);
    }
    app.add_flag("--bare", options.bare,
                 "The binary side is a bare TPF0 stream without the resource header")
        ->group(ConversionGroup);
    AddCodePageOption(app, options);
    app.add_flag("--unicode", options.unicode,
                 "Write as the newer designers do: strings are Unicode (UTF-8 or UTF-16 in the binary; in "
                 "the text a # code is a character, the bytes inside quotes are characters of --codepage, "
                 "and characters beyond ASCII are written as # codes), integers beyond 32 bits are 64-bit "
                 "integers. convert and check do so by themselves for a text with a UTF-8 byte-order mark "
                 "and a binary form holding values of the newer designers")
        ->group(ConversionGroup);
    // Elsewhere the option is not declared at all, so to-binary --utf8 ends as a usage error
    // instead of being silently ignored.
    if (sub.command == Command::ToText || sub.command == Command::Convert)
        AddUtf8Option(app, options);
    // The lower bound matters: with 0 workers no job of a batch would ever be taken up. The
    // default comes from Parse, which sets it before the options are read.
    app.add_option("-j,--jobs", options.jobs, "Worker threads for batches (default: the number of cores)")
        ->check(CLI::Range(1u, 1024u))
        ->group(RunGroup);
    auto* quiet = app.add_flag("-q,--quiet", options.quiet, "Report nothing but errors")->group(RunGroup);
    auto* verbose = app.add_flag("-v,--verbose", options.verbose, "List every file")->group(RunGroup);
    quiet->excludes(verbose);
    const std::string memory = sub.writes ? MemoryNote : "";
    app.footer(memory + "\nExamples:\n" + sub.example + "\n");
}

// show is a filter: it writes every input to standard output, in the order
// given, so it runs them one after the other.
void AddShow(CLI::App& app, Options& options)
{
    // Built apart from the table because it takes neither output options nor -r, -j, -q or -v.
    CLI::App* show = app.add_subcommand(
        "show", "Each form to standard output as text, in the order given: binary forms converted, text forms "
                "copied as they are (for git's textconv and for pagers)");
    show->add_option("INPUT", options.inputs, "Files, or - for standard input; none reads standard input")
        ->option_text("FILE ...");
    AddCodePageOption(*show, options);
    AddUtf8Option(*show, options);
    show->footer("\nExamples:\n"
                 "  tolvexc show Form1.dfm | less\n"
                 "  git config diff.dfm.textconv \"tolvexc show\"   # with \"*.dfm diff=dfm\" in .gitattributes\n");
    // Runs once the options of show have been read, so these values replace what Parse set
    // earlier. Skipping converted forms is what lets text forms through as they are, and a single
    // job at a time keeps the outputs in the order of the inputs.
    show->callback([&options] {
        options.command = Command::Show;
        options.skipConverted = true;
        options.jobs = 1;
    });
}

// render writes a picture for each input, like to-text writes a text.
void AddRender(CLI::App& app, Options& options)
{
    CLI::App* render = app.add_subcommand(
        "render", "A picture of the window each form describes, as SVG: each object a group whose id is its "
                  "path of names, with its class and its rectangle in the form's client coordinates");
    render->add_option("INPUT", options.inputs,
                       "Form files of any kind, directories (with -r) or - for standard input; none reads "
                       "standard input")
        ->option_text("PATH ...");
    render->add_flag("-r,--recursive", options.recursive,
                     "Take every *.dfm file below each directory (case-insensitive)")
        ->group(InputGroup);
    auto* output = render->add_option("-o,--output", options.output,
                                      "Write the one input's picture to FILE (- for standard output)")
                       ->option_text("FILE")
                       ->group(OutputGroup);
    auto* outDir = render->add_option("--out-dir", options.outDir,
                                      "Write pictures below DIR, named after their forms with .svg, keeping the "
                                      "relative paths of directory inputs")
                       ->option_text("DIR")
                       ->group(OutputGroup);
    // Only one pair to exclude here, as render has no --in-place: a picture never replaces the
    // form it was drawn from.
    output->excludes(outDir);
    render->add_option("--dpi", options.dpi,
                       "Scale the form from its PixelsPerInch to N dots per inch (default: the form's own pixels)")
        ->option_text("N")
        ->check(CLI::Range(24, 960))
        ->group(ConversionGroup);
    render->add_flag("--hide-nonvisual", options.hideNonVisual, "Leave out the tiles of non-visual components")
        ->group(ConversionGroup);
    render->add_flag("--show-hidden", options.showHidden, "Draw controls that are not visible, dimmed")
        ->group(ConversionGroup);
    AddCodePageOption(*render, options);
    render->add_flag("--unicode", options.unicode, "Read text forms in the Unicode style of the newer designers")
        ->group(ConversionGroup);
    render->add_option("-j,--jobs", options.jobs, "Worker threads for batches (default: the number of cores)")
        ->check(CLI::Range(1u, 1024u))
        ->group(RunGroup);
    auto* quiet = render->add_flag("-q,--quiet", options.quiet, "Report nothing but errors")->group(RunGroup);
    auto* verbose = render->add_flag("-v,--verbose", options.verbose, "List every file")->group(RunGroup);
    quiet->excludes(verbose);
    render->footer("\nExamples:\n"
                   "  tolvexc render Form1.dfm -o Form1.svg\n"
                   "  tolvexc render -r forms --out-dir pictures --dpi 144\n");
    // Holding the pointer to render is sound because the app owns its subcommands and is still
    // alive while it parses.
    render->callback([&options, render] {
        options.command = Command::Render;
        // The value alone cannot tell a code page typed by the user from the same number left as
        // the default, so the number of times the option occurred is recorded as well.
        options.codePageGiven = render->count("--codepage") > 0;
    });
}

}  // namespace

// Returns nothing when the options are ready for use, and otherwise the exit status. The first
// argument must be the program's name, as in main's argv, because the parser skips it.
std::optional<int> CommandLine::Parse(const std::vector<std::string>& arguments, Options& options)
{
    CLI::App app("Converts form files between their binary form and their text form.", "tolvexc");
    app.set_version_flag("--version", std::string("tolvexc ") + TOLVEX_VERSION);
    // Exactly one subcommand is needed; running the program with none is a usage error.
    app.require_subcommand(1);
    app.footer("\nRun tolvexc SUBCOMMAND --help for the options of each subcommand.\n"
               "Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error.\n");
    // Has to come before parsing, so that -j can replace it and show can force it to 1.
    options.jobs = DefaultJobs();
    for (const auto& sub : Subcommands) {
        CLI::App* subcommand = app.add_subcommand(sub.name, sub.description);
        AddOptions(*subcommand, sub, options);
        // The command is copied into the callback, as the loop has moved on by the time it runs;
        // the options are held by reference so that the caller sees the change.
        subcommand->callback([&options, command = sub.command] { options.command = command; });
    }
    AddShow(app, options);
    AddMergeCommand(app, options);
    AddDiffCommand(app, options);
    AddRender(app, options);

    std::vector<const char*> argv;
    // These pointers borrow the text of the arguments, which the caller keeps alive for the whole
    // call.
    for (const auto& argument : arguments)
        argv.push_back(argument.c_str());
    std::ostringstream out;
    std::ostringstream err;
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        // Help and version requests also arrive as exceptions, with code 0, so this path serves
        // them as well as real mistakes. The parser's text is collected in two streams first, then
        // help goes to standard output and errors to standard error.
        const int code = app.exit(e, out, err);
        std::fputs(out.str().c_str(), stdout);
        std::fputs(err.str().c_str(), stderr);
        // The library has a different nonzero code for each kind of mistake; all become 2, which
        // leaves 1 to mean that a file failed.
        return code == 0 ? 0 : 2;
    }
}

}  // namespace tolvexc
