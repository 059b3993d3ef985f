// tolvexc merge and tolvexc diff as a user runs them: files of every form,
// mixed; what is written where, the exit status, standard error; and both
// as git's merge driver and external diff in a real repository.
#include "TolvexcFixture.h"

// Makes the variants of one sample form by editing its text, so that a test knows the exact bytes
// a merge must give. The edits search for fixed text of the sample: if that text changes, find
// gives npos and replace throws std::out_of_range.
class Merge : public Tolvexc {
protected:
    // The sample AboutBox with the text put before the end of its Panel1.
    static std::string WithInPanel(const std::string& text)
    {
        // The end of the panel's last child, the end of the panel itself and the object after it.
        // Together they mark the one place where new text becomes the panel's last child.
        const std::string panelEnd = "    end\r\n  end\r\n  object OKButton";
        std::string form = Sample("text/AboutBox.dfm");
        form.replace(form.find(panelEnd), panelEnd.size(), "    end\r\n" + text + "  end\r\n  object OKButton");
        return form;
    }
    static std::string WithLf(std::string text)
    {
        std::erase(text, '\r');
        return text;
    }
    static std::string Button(const std::string& name)
    {
        // Indented by four spaces and with CR LF line ends, as a child of Panel1 stands in the
        // sample; the expected results are compared byte for byte.
        return "    object " + name + ": TButton\r\n      Caption = '" + name + "'\r\n    end\r\n";
    }
    // The sample AboutBox with its product name's caption changed.
    static std::string WithCaption(const std::string& caption)
    {
        std::string form = Sample("text/AboutBox.dfm");
        // 8 is the length of 'Tolvex' with its two quotes, so the quotes are replaced along with
        // the name.
        return form.replace(form.find("'Tolvex'"), 8, "'" + caption + "'");
    }
    // The form as a binary form file.
    std::string Binary(const std::string& text) const
    {
        // Converts by running tolvexc itself, with the result on standard output. The input file
        // is removed again so that it doesn't turn up in a later Listing.
        Write(".binary-input", text);
        const auto result = Run("to-binary .binary-input -o -");
        std::filesystem::remove(folder / ".binary-input");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }
};

TEST_F(Merge, MergesFormsOfAnyKindIntoOursInItsOwnForm)
{
    const std::string base = Sample("text/AboutBox.dfm");
    const std::string ours = WithInPanel(Button("Button2"));
    const std::string theirs = WithCaption("Tolvex 2");
    // Both changes made by hand in the text: the button from ours and the caption from theirs.
    const std::string expected = [&] {
        std::string form = WithInPanel(Button("Button2"));
        form.replace(form.find("'Tolvex'"), 8, "'Tolvex 2'");
        return form;
    }();
    // The result follows OURS in kind and line ends, whatever the other two are: a binary OURS
    // with text others gives a binary form, and an OURS with LF gives LF.
    struct Case {
        const char* what;
        std::string base, ours, theirs;
        std::string result;
    } const cases[] = {
        {"all text", base, ours, theirs, expected},
        {"all binary", Binary(base), Binary(ours), Binary(theirs), Binary(expected)},
        {"binary ours, text others", base, Binary(ours), theirs, Binary(expected)},
        {"text ours, binary others", Binary(base), ours, Binary(theirs), expected},
        {"text ours with LF line ends", base, WithLf(ours), theirs, WithLf(expected)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All three are written anew for each case, since the merge overwrites ours.dfm.
        Write("base.dfm", c.base);
        Write("ours.dfm", c.ours);
        Write("theirs.dfm", c.theirs);
        const auto result = Run("merge base.dfm ours.dfm theirs.dfm");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(Read("ours.dfm"), c.result);
        // -o leaves OURS as it was.
        Write("ours.dfm", c.ours);
        EXPECT_EQ(Run("merge base.dfm ours.dfm theirs.dfm -o out.dfm").exitCode, 0);
        EXPECT_EQ(Read("ours.dfm"), c.ours);
        EXPECT_EQ(Read("out.dfm"), c.result);
    }
}

TEST_F(Merge, ConflictsAreWrittenAsTextWithMarkersAndExitOne)
{
    Write("base.dfm", Sample("text/AboutBox.dfm"));
    // OURS is binary here, so the run also shows the switch to text that a result with markers
    // needs.
    Write("ours.dfm", Binary(WithCaption("Ours")));
    Write("theirs.dfm", WithCaption("Theirs"));
    // The %s is a place for the base's part, filled in by expected and not by a printf. Only the
    // Caption line stands between the markers; the object's first line and Font.Style agree on all
    // sides and appear once.
    const std::string conflict = "    inherited ProductName: TLabel\r\n"
                                 "<<<<<<< ours\r\n"
                                 "      Caption = 'Ours'\r\n"
                                 "%s"
                                 "=======\r\n"
                                 "      Caption = 'Theirs'\r\n"
                                 ">>>>>>> theirs\r\n"
                                 "      Font.Style = [fsBold, fsItalic]\r\n";
    const auto expected = [&](const std::string& base) {
        std::string form = Sample("text/AboutBox.dfm");
        const std::string from = "    inherited ProductName: TLabel\r\n      Caption = 'Tolvex'\r\n"
                                 "      Font.Style = [fsBold, fsItalic]\r\n";
        std::string to = conflict;
        to.replace(to.find("%s"), 2, base);
        return form.replace(form.find(from), from.size(), to);
    };

    const auto merged = Run("merge base.dfm ours.dfm theirs.dfm -o merged.dfm");
    EXPECT_EQ(merged.exitCode, 1);
    // The default style has no base part, so nothing takes the place of %s.
    EXPECT_EQ(Read("merged.dfm"), expected(""));
    EXPECT_EQ(merged.err, "tolvexc merge: conflict: AboutBox.Panel1.ProductName.Caption\n"
                          "tolvexc merge: OURS is a binary form: the result with conflicts is written as a text "
                          "form; resolve the conflicts, then convert it back with tolvexc to-binary\n");

    // The same conflict with --diff3 has the base's value between ours and the separator.
    const auto diff3 = Run("merge --diff3 base.dfm ours.dfm theirs.dfm -o merged.dfm");
    EXPECT_EQ(diff3.exitCode, 1);
    EXPECT_EQ(Read("merged.dfm"), expected("||||||| base\r\n      Caption = 'Tolvex'\r\n"));
}

TEST_F(Merge, AnErrorWritesNothingAndExitsTwo)
{
    const std::string ours = Sample("binary/AboutBox.dfm");
    Write("base.dfm", Sample("text/AboutBox.dfm"));
    Write("ours.dfm", ours);
    // Caption has no value, so THEIRS can't be read as a form.
    Write("theirs.dfm", "object Broken: TForm\n  Caption = \n");
    const auto broken = Run("merge base.dfm ours.dfm theirs.dfm");
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_TRUE(broken.err.starts_with("tolvexc merge: theirs.dfm: ")) << broken.err;
    // OURS is also where the result would go, so it must keep its bytes when the merge fails.
    EXPECT_EQ(Read("ours.dfm"), ours);

    const auto missing = Run("merge base.dfm ours.dfm nowhere.dfm");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "tolvexc merge: nowhere.dfm: ファイル nowhere.dfm は開けません\n");
    EXPECT_EQ(Read("ours.dfm"), ours);
    // Leaving out THEIRS is a usage error and shares exit status 2 with unreadable input; 1 is
    // kept for conflicts.
    EXPECT_EQ(Run("merge base.dfm ours.dfm").exitCode, 2);
    // No output or temporary file may be left beside the three inputs.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"base.dfm", "ours.dfm", "theirs.dfm"}));
}

TEST_F(Merge, DiffListsTheChangesByPathAndExitsOneWhenTheFormsDiffer)
{
    Write("text.dfm", Sample("text/AboutBox.dfm"));
    Write("binary.dfm", Sample("binary/AboutBox.dfm"));
    Write("changed.dfm", WithCaption("Tolvex 2"));
    Write("added.dfm", WithInPanel(Button("Button2")));
    // A text and a binary file of the same form count as equal: the diff compares what they hold,
    // not their bytes.
    const auto same = Run("diff text.dfm binary.dfm");
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, "");
    const auto changed = Run("diff binary.dfm changed.dfm");
    EXPECT_EQ(changed.exitCode, 1);
    EXPECT_EQ(changed.out, "AboutBox.Panel1.ProductName.Caption: 'Tolvex' -> 'Tolvex 2'\n");
    EXPECT_EQ(Run("diff text.dfm added.dfm").out, "AboutBox.Panel1.Button2: added (TButton)\n");
    // The same two files in the other order: what was added is now removed, and the line no longer
    // gives the class.
    EXPECT_EQ(Run("diff added.dfm text.dfm").out, "AboutBox.Panel1.Button2: removed\n");
    const auto missing = Run("diff text.dfm nowhere.dfm");
    // Status 2 sets a failure apart from 1, which means that the forms differ.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.out, "");
}

// The README's set-up: the merge driver and the external diff in a real
// repository, with branches made from a sample form.
class GitMerge : public Merge {
protected:
    void SetUp() override
    {
        // Comes first, as the base fixture has to be set up before files are written and commands
        // run.
        Merge::SetUp();
        Write("repo/AboutBox.dfm", Sample("text/AboutBox.dfm"));
        Write("repo/.gitattributes", "*.dfm merge=dfm diff=dfm\n");
        // Git passes the ancestor, our version and theirs as %O, %A and %B and takes the result
        // from the %A file, which is where merge writes without -o. The shell expands $TOLVEXC
        // while the configuration is made, so git stores the program's path. A failed ASSERT in
        // SetUp keeps the test body from running.
        const auto made = Shell("cd repo && git init -q -b main && git config user.name Tester && "
                                "git config user.email tester@example.org && "
                                "git config merge.dfm.driver \"$TOLVEXC merge %O %A %B\" && "
                                "git config diff.dfm.command \"$TOLVEXC diff\" && "
                                "git add . && git commit -qm base");
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }

    // Commits the form on a new branch made from main.
    void Branch(const std::string& name, const std::string& form) const
    {
        // Written while main is checked out; the checkout of a new branch from main carries the
        // change along, and commit -a records it there. It therefore needs main checked out on
        // entry, and goes back to it at the end for the next call.
        Write("repo/AboutBox.dfm", form);
        const auto committed = Shell("cd repo && git checkout -q -b " + name + " main 2>&1 && git commit -qam " +
                                     name + " && git checkout -q main");
        // A failed ASSERT leaves only this function; the test that called it goes on.
        ASSERT_EQ(committed.exitCode, 0) << committed.out << committed.err;
    }
};

TEST_F(GitMerge, TwoButtonsAddedToOnePanelMergeCleanlyWhereLinesConflict)
{
    Branch("left", WithInPanel(Button("Button2")));
    Branch("right", WithInPanel(Button("Button3")));
    Write("base.dfm", Sample("text/AboutBox.dfm"));
    Write("left.dfm", WithInPanel(Button("Button2")));
    Write("right.dfm", WithInPanel(Button("Button3")));
    // git merge-file exits with the number of conflicts, so a value above 0 shows that a merge by
    // lines fails on these same three files. With -p the result goes to standard output and
    // left.dfm stays as it is.
    EXPECT_GT(Shell("git merge-file -p left.dfm base.dfm right.dfm").exitCode, 0);

    // With left checked out its form is ours, so Button2 comes before Button3 in the merged panel.
    const auto merged = Shell("cd repo && git checkout -q left && git merge -q --no-edit right");
    EXPECT_EQ(merged.exitCode, 0) << merged.out << merged.err;
    const auto diff = Run("diff base.dfm repo/AboutBox.dfm");
    EXPECT_EQ(diff.out, "AboutBox.Panel1.Button2: added (TButton)\nAboutBox.Panel1.Button3: added (TButton)\n");
    const auto shown = Shell("cd repo && git diff main HEAD");
    // Git gives up when an external diff command exits with anything but 0. So diff, when called
    // with git's arguments, must not use status 1 for forms that differ, as it does for a user.
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    // Called by git, the diff puts a line with the file's name before the changes.
    EXPECT_EQ(shown.out, "diff AboutBox.dfm\n"
                         "AboutBox.Panel1.Button2: added (TButton)\nAboutBox.Panel1.Button3: added (TButton)\n");
}

TEST_F(GitMerge, OneCaptionChangedOnBothBranchesStopsWithMarkers)
{
    Branch("left", WithCaption("Left"));
    Branch("right", WithCaption("Right"));
    const auto merged = Shell("cd repo && git checkout -q left && git merge -q --no-edit right");
    // The driver's exit status 1 tells git of the conflict; git then stops the merge and exits
    // with 1 itself.
    EXPECT_EQ(merged.exitCode, 1);
    const std::string form = Read("repo/AboutBox.dfm");
    EXPECT_NE(form.find("<<<<<<< ours\r\n      Caption = 'Left'\r\n=======\r\n      Caption = 'Right'\r\n>>>>>>> theirs"),
              std::string::npos)
        << form;
    // UU is git's mark for a path changed on both sides and not yet resolved.
    EXPECT_NE(Shell("cd repo && git status --short").out.find("UU AboutBox.dfm"), std::string::npos);
}
