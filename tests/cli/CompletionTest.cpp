/*
 * Runs the bash completion script in a real bash and compares the words it offers with what the
 * program accepts. Complete writes a small script that sets the variables bash would set, calls
 * the completion function and prints its replies one to a line. Lines turns that output into a
 * set, so the order of the offers does not matter. The expected options come from the program's
 * own help, which ties the script to it.
 */
#include "TolvexcFixture.h"

namespace {

std::set<std::string> Lines(const std::string& text)
{
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.insert(line);
    return lines;
}

}  // namespace

class Completion : public Tolvexc {
protected:
    // What bash's completion of tolvexc offers for the words typed so far,
    // the last one being completed.
    std::set<std::string> Complete(const std::string& words) const
    {
        // The words are pasted in unquoted for bash to split, so '' stands for an empty last word,
        // as after a space. COMP_CWORD is the index of the last word: for tolvexc to-text -o it is
        // 2.
        Write(".complete", "source '" TOLVEXC_COMPLETION "'\n"
                           "COMP_WORDS=(tolvexc " + words + ")\n"
                           "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                           "_tolvexc\n"
                           "for word in \"${COMPREPLY[@]}\"; do echo \"$word\"; done\n"
                           "complete -p tolvexc >&2\n");
        const auto result = Shell("bash .complete");
        std::filesystem::remove(folder / ".complete");
        EXPECT_EQ(result.exitCode, 0) << words << result.err;
        // The registration is printed on the error stream, which keeps it out of the offered
        // words.
        EXPECT_NE(result.err.find("-F _tolvexc tolvexc"), std::string::npos) << result.err;
        return Lines(result.out);
    }
};

TEST_F(Completion, OffersTheSubcommandsThenTheOptionsEachOneHas)
{
    EXPECT_EQ(Complete("''"), (std::set<std::string>{"to-text", "to-binary", "to-json", "convert", "check", "show",
                                                     "merge", "diff", "render", "-h", "--help", "--version"}));
    EXPECT_EQ(Complete("to-"), (std::set<std::string>{"to-text", "to-binary", "to-json"}));
    for (const char* subcommand :
         {"to-text", "to-binary", "to-json", "convert", "check", "show", "merge", "diff", "render"}) {
        const auto options = HelpOptions(subcommand);
        // Guards the comparison below: if no options were found in the help, two empty sets would
        // pass as equal.
        ASSERT_TRUE(options.contains("--codepage")) << subcommand;
        EXPECT_EQ(Complete(std::string(subcommand) + " -"), options) << subcommand;
        // A file name already typed must not end the offer of options.
        EXPECT_EQ(Complete(std::string(subcommand) + " -r form.dfm -"), options) << subcommand;
    }
    EXPECT_EQ(Complete("to-text --sk"), (std::set<std::string>{"--skip-converted"}));
}

TEST_F(Completion, OffersCodePagesDirectoriesAndFiles)
{
    // Empty files will do, since completion looks only at names.
    Write("Form1.dfm", "");
    Write("Forms/Main.dfm", "");
    Write("other.txt", "");
    EXPECT_EQ(Complete("to-text --codepage 9"), (std::set<std::string>{"932", "936", "949", "950"}));
    EXPECT_EQ(Complete("to-text -r F"), (std::set<std::string>{"Form1.dfm", "Forms"}));
    // An output folder is wanted here, so the files beside Forms are not offered.
    EXPECT_EQ(Complete("to-text -r Forms --out-dir ''"), (std::set<std::string>{"Forms"}));
    EXPECT_EQ(Complete("to-text -o o"), (std::set<std::string>{"other.txt"}));
    // A number of jobs cannot be guessed, so nothing is offered, not even file names.
    EXPECT_EQ(Complete("check -j ''"), std::set<std::string>{});
}
