/*
 * Checks the installed text of the manual page in two ways: rendered by man for its layout and
 * version, and as raw source for each subcommand's name and the options its help gives.
 */
#include "TolvexcFixture.h"

#include "TolvexVersion.h"

TEST_F(Tolvexc, ManualPageRendersWithoutWarningsAndNamesEverySubcommandAndOption)
{
    const auto rendered = Shell("LC_ALL=C MANWIDTH=80 man --warnings -l '" TOLVEXC_MANPAGE "'");
    EXPECT_EQ(rendered.exitCode, 0);
    EXPECT_EQ(rendered.err, "");
    // The newlines on both sides make the name match only as a whole line, not as a word in
    // running text.
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "SUBCOMMANDS", "OPTIONS", "EXIT STATUS",
                                "EXAMPLES"})
        EXPECT_NE(rendered.out.find("\n" + std::string(section) + "\n"), std::string::npos) << section;
    EXPECT_NE(rendered.out.find("tolvexc " TOLVEX_VERSION), std::string::npos);

    // Options are looked up in the source: a rendered name may be broken at
    // its hyphens.
    std::string source = Read(TOLVEXC_MANPAGE);
    // Turns each escaped hyphen into a plain one, so "to\-text" becomes "to-text" and can be
    // searched for.
    for (std::size_t at; (at = source.find("\\-")) != std::string::npos;)
        source.replace(at, 2, "-");
    for (const char* subcommand : {"to-text", "to-binary", "to-json", "convert", "check", "show", "merge", "diff", "render"}) {
        EXPECT_NE(source.find(".B " + std::string(subcommand) + "\n"), std::string::npos) << subcommand;
        for (const auto& option : HelpOptions(subcommand))
            EXPECT_NE(source.find(option), std::string::npos) << subcommand << " " << option;
    }
}
