// The three-way merge: each rule from both sides on one small form, the
// order of siblings, objects without names, and the text of conflicts with
// git's markers.
#include "FormText.h"

#include "formmerge/ConflictText.h"
#include "formmerge/FormMerge.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using formmerge::MergeForms;

// Three-way merges are run on small forms written as text, with Base as the common ancestor in the
// two tables. Edited turns a row's replacements into the text of one side, Tree parses it, and
// MergeForms joins the three trees. ExpectMerge then compares the conflict paths and, for a merge
// without conflicts, the merged tree written back as text; the ConflictText tests compare the
// whole marked text of merges that do conflict. The plain tests build their own forms for unnamed
// objects, reorderings and values of equal meaning. Edits look for exact text, so a change to
// Base's spacing or values must be carried into the blocks and expected texts below.
const char* const Base = R"(object Form1: TForm1
  Caption = 'Base'
  Width = 100
  object Panel1: TPanel
    Left = 1
    object Button1: TButton
      Caption = 'One'
    end
  end
  object Edit1: TEdit
    Text = 'e'
    Anchors = [akLeft, akTop]
  end
end
)";

using Edits = std::vector<std::pair<std::string, std::string>>;

// The base with each text replaced by its new text.
std::string Edited(const Edits& edits)
{
    // A fresh copy for each call. The edits run on it one after another, so a later edit searches
    // the text that the earlier ones left.
    std::string text = Base;
    for (const auto& [from, to] : edits) {
        // Just the first occurrence is replaced, so the text of an edit has to be specific enough
        // to meet the intended line first.
        const auto at = text.find(from);
        // EXPECT rather than ASSERT, since ASSERT cannot return from a function with a result.
        // Without this check a mistyped edit would leave the base as it was, and the case would
        // test something else.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

// The blocks are whole lines with the indentation they have in Base and a closing line feed, so
// they can be put in or taken out without disturbing their neighbours. Four spaces make this one a
// child of Panel1.
const std::string Button2 = "    object Button2: TButton\n      Caption = 'Two'\n    end\n";
const std::string Button3 = "    object Button3: TButton\n      Caption = 'Three'\n    end\n";
// The tail of Button1. Replacing it by itself plus Button2 puts the new button right after Button1
// and still inside Panel1.
const std::string Button1End = "      Caption = 'One'\n    end\n";
const std::string Edit1Block = "  object Edit1: TEdit\n    Text = 'e'\n    Anchors = [akLeft, akTop]\n  end\n";
// Built from Button1End, which must be defined above it: objects at namespace scope are
// initialized in the order they stand in the file. The same holds for the tables, which copy these
// strings.
const std::string Panel1Block = "  object Panel1: TPanel\n    Left = 1\n    object Button1: TButton\n" + Button1End + "  end\n";

// One row of the rule table. The edits of both sides apply to Base, not to each other.
struct MergeCase {
    const char* what;
    // An empty list means that this side left the base as it was.
    Edits ours;
    Edits theirs;
    // The merged form, when clean.
    Edits merged;
    // The dotted paths from the root, in the order the merge reports them. They are expected to be
    // the same when the sides are swapped, so there is no second list for that.
    std::vector<std::string> conflicts;
    // The merged form with the sides swapped, where it differs.
    std::optional<Edits> swapped = std::nullopt;
};

// Rows with conflicts leave the merged edits empty, as they are not read then. A conflict is named
// at the level where the sides clash: with Panel1 removed on one side and Button1's caption
// changed on the other, the path is Form1.Panel1, not the button's. One row needs a swapped
// result: OURS adds Button2 and THEIRS Button3 after Button1, giving One, Two, Three, while the
// exchanged sides give One, Three, Two.
const MergeCase MergeCases[] = {
    {"a property changed on one side", {{"'Base'", "'Ours'"}}, {}, {{"'Base'", "'Ours'"}}, {}},
    {"the same change on both sides", {{"'Base'", "'New'"}}, {{"'Base'", "'New'"}}, {{"'Base'", "'New'"}}, {}},
    {"a property changed apart", {{"'Base'", "'A'"}}, {{"'Base'", "'B'"}}, {}, {"Form1.Caption"}},
    {"a property added on one side, after the one it follows",
     {{"Width = 100\n", "Width = 100\n  Height = 50\n"}}, {}, {{"Width = 100\n", "Width = 100\n  Height = 50\n"}}, {}},
    {"a property added alike on both sides", {{"Width = 100\n", "Width = 100\n  Height = 50\n"}},
     {{"Width = 100\n", "Width = 100\n  Height = 50\n"}}, {{"Width = 100\n", "Width = 100\n  Height = 50\n"}}, {}},
    {"a property added apart", {{"Width = 100\n", "Width = 100\n  Height = 50\n"}},
     {{"Width = 100\n", "Width = 100\n  Height = 60\n"}}, {}, {"Form1.Height"}},
    {"a property removed on one side and unchanged on the other", {{"  Width = 100\n", ""}}, {},
     {{"  Width = 100\n", ""}}, {}},
    {"a property removed on one side and changed on the other", {{"  Width = 100\n", ""}},
     {{"Width = 100", "Width = 200"}}, {}, {"Form1.Width"}},
    {"a set is one value: changed apart it conflicts", {{"[akLeft, akTop]", "[akLeft, akTop, akRight]"}},
     {{"[akLeft, akTop]", "[akLeft]"}}, {}, {"Form1.Edit1.Anchors"}},
    {"a set reordered on one side is taken as that side wrote it", {{"[akLeft, akTop]", "[akTop, akLeft]"}},
     {{"'Base'", "'B'"}}, {{"'Base'", "'B'"}, {"[akLeft, akTop]", "[akTop, akLeft]"}}, {}},
    {"a set reordered alike on both sides",
     {{"[akLeft, akTop]", "[akTop, akLeft]"}}, {{"[akLeft, akTop]", "[akTop, akLeft]"}, {"'Base'", "'B'"}},
     {{"'Base'", "'B'"}, {"[akLeft, akTop]", "[akTop, akLeft]"}}, {}},
    {"an object added on one side", {{Button1End, Button1End + Button2}}, {}, {{Button1End, Button1End + Button2}},
     {}},
    {"objects added to one panel on both sides: OURS's first",
     {{Button1End, Button1End + Button2}}, {{Button1End, Button1End + Button3}},
     {{Button1End, Button1End + Button2 + Button3}}, {}, Edits{{Button1End, Button1End + Button3 + Button2}}},
    {"an object removed on one side and unchanged on the other", {{Edit1Block, ""}}, {}, {{Edit1Block, ""}}, {}},
    {"an object removed on one side and changed on the other", {{Edit1Block, ""}}, {{"'e'", "'f'"}}, {},
     {"Form1.Edit1"}},
    {"an object removed on one side and changed deep inside on the other", {{Panel1Block, ""}},
     {{"'One'", "'First'"}}, {}, {"Form1.Panel1"}},
    {"an object added alike on both sides", {{Button1End, Button1End + Button2}},
     {{Button1End, Button1End + Button2}}, {{Button1End, Button1End + Button2}}, {}},
    {"an object added apart", {{Button1End, Button1End + Button2}},
     {{Button1End, Button1End + "    object Button2: TButton\n      Caption = 'Deux'\n    end\n"}}, {},
     {"Form1.Panel1.Button2"}},
    {"a reorder on one side is kept with the other side's change", {{Panel1Block + Edit1Block, Edit1Block + Panel1Block}},
     {{"'Base'", "'B'"}}, {{Panel1Block + Edit1Block, Edit1Block + Panel1Block}, {"'Base'", "'B'"}}, {}},
    {"a class changed on one side", {{"Button1: TButton", "Button1: TBitBtn"}}, {},
     {{"Button1: TButton", "Button1: TBitBtn"}}, {}},
    {"a class changed apart", {{"Button1: TButton", "Button1: TBitBtn"}},
     {{"Button1: TButton", "Button1: TSpeedButton"}}, {}, {"Form1.Panel1.Button1"}},
    {"changes of different objects and properties on each side", {{"'Base'", "'B'"}, {"Left = 1", "Left = 2"}},
     {{"'e'", "'f'"}, {Button1End, Button1End + Button3}},
     {{"'Base'", "'B'"}, {"Left = 1", "Left = 2"}, {"'e'", "'f'"}, {Button1End, Button1End + Button3}}, {}},
};

// Holds no state. TEST_P needs a fixture type that carries the parameter type, and the
// instantiation below refers to it by this name.
class MergeRule : public ::testing::TestWithParam<MergeCase> {};

// Checks one direction of a case. The conflicts come from the case itself, but the merged edits
// are a parameter because they can depend on which side is OURS.
void ExpectMerge(const std::string& ours, const std::string& theirs, const MergeCase& c, const Edits& merged)
{
    // Not const, because the root is moved out below.
    auto result = MergeForms(Tree(Base), Tree(ours), Tree(theirs), TestCodePage());
    EXPECT_EQ(result.conflicts, c.conflicts);
    if (c.conflicts.empty()) {
        // The expected text is parsed and written again too, so both operands come from the same
        // writer and differences of line ends or spacing do not count. Object() is called on the
        // moved root, which is not used afterwards.
        EXPECT_EQ(Text(std::move(result.root).Object()), Text(Tree(Edited(merged))));
    }
}

// Runs each case twice with the sides exchanged, so a rule that worked for OURS alone would fail
// here.
TEST_P(MergeRule, HoldsFromBothSides)
{
    const MergeCase& c = GetParam();
    // The generated test names end in the row's index, so this text is what tells a reader of a
    // failure which rule broke.
    SCOPED_TRACE(c.what);
    ExpectMerge(Edited(c.ours), Edited(c.theirs), c, c.merged);
    // A case without a swapped result must merge to the same form from both sides.
    ExpectMerge(Edited(c.theirs), Edited(c.ours), c, c.swapped.value_or(c.merged));
}

// Makes one test of each row. Inserting a row shifts the index in the names of those after it.
INSTANTIATE_TEST_SUITE_P(Table, MergeRule, ::testing::ValuesIn(MergeCases));

// The path in the second half shows how such an object is named: class and place in parentheses,
// with the second TItem, counted from one, as (TItem 2).
TEST(FormMerge, UnnamedObjectsMatchByClassAndOrderAmongTheUnnamed)
{
    const char* base = "object M: TMenu\n"
                       "  object TItem\n    Caption = 'a'\n  end\n"
                       "  object TItem\n    Caption = 'b'\n  end\n"
                       "  object TLine\n    Caption = 'c'\n  end\n"
                       "end\n";
    std::string ours = base;
    // The length 3 covers the letter and its two quotes; the new value has the same length.
    ours.replace(ours.find("'b'"), 3, "'B'");
    std::string theirs = base;
    theirs.replace(theirs.find("'c'"), 3, "'C'");
    auto result = MergeForms(Tree(base), Tree(ours), Tree(theirs), TestCodePage());
    ASSERT_TRUE(result.Clean());
    // OURS already holds its own change, so adding THEIRS's change to the third object gives the
    // full merge.
    std::string expected = ours;
    expected.replace(expected.find("'c'"), 3, "'C'");
    EXPECT_EQ(Text(std::move(result.root).Object()), Text(Tree(expected)));

    // Starts again from the base so that THEIRS now differs in the second item alone, where OURS
    // has 'B'. The two values clash.
    theirs = base;
    theirs.replace(theirs.find("'b'"), 3, "'X'");
    EXPECT_EQ(MergeForms(Tree(base), Tree(ours), Tree(theirs), TestCodePage()).conflicts,
              std::vector<std::string>{"M.(TItem 2).Caption"});
}

// The base order is A B C, OURS has C A B and THEIRS B D A C. OURS's order stands, and D goes
// after B, the sibling it follows in THEIRS: C A B D. The merge still counts as clean; the
// disagreement is reported apart from the conflicts, by the path of the parent.
TEST(FormMerge, BothSidesReorderingApartKeepOursOrderWithTheirAdditionsAndSaySo)
{
    const std::string a = "  object A: TButton\n  end\n";
    const std::string b = "  object B: TButton\n  end\n";
    const std::string c = "  object C: TButton\n  end\n";
    const std::string d = "  object D: TButton\n  end\n";
    const auto form = [](const std::string& children) { return "object F: TForm\n" + children + "end\n"; };
    auto result = MergeForms(Tree(form(a + b + c)), Tree(form(c + a + b)), Tree(form(b + d + a + c)), TestCodePage());
    ASSERT_TRUE(result.Clean());
    EXPECT_EQ(result.reorderedApart, std::vector<std::string>{"F"});
    EXPECT_EQ(Text(std::move(result.root).Object()), Text(Tree(form(c + a + b + d))));

    // The same reorder on both sides is no disagreement.
    result = MergeForms(Tree(form(a + b + c)), Tree(form(c + a + b)), Tree(form(c + a + b)), TestCodePage());
    EXPECT_TRUE(result.reorderedApart.empty());
}

TEST(FormMerge, ValuesThatMeanTheSameAreNoChange)
{
    // An integer of another width and a wide string of the same characters:
    // THEIRS's own change goes through, OURS's bytes stay; where OURS left a
    // value as it was, THEIRS's bytes of the same meaning are taken (a whole
    // float written as an integer).
    auto base = Tree("object F: TForm\n  Width = 5\n  Caption = 'abc'\n  Tag = 1\n  Ratio = 100.0\nend\n");
    // The indexes below follow the order of the text: 0 is Width, 1 Caption, 2 Tag and 3 Ratio.
    auto ours = base;
    ours.properties[0].value = formconv::TFormValue::Integer(5, formconv::tgInt32);
    ours.properties[1].value = formconv::TFormValue::WideString(u"abc", formconv::tgWideString);
    auto theirs = base;
    theirs.properties[0].value = formconv::TFormValue::Integer(5, formconv::tgInt16);
    theirs.properties[2].value = formconv::TFormValue::Integer(2);
    theirs.properties[3].value = formconv::TFormValue::Integer(100);
    auto result = MergeForms(base, ours, theirs, TestCodePage());
    ASSERT_TRUE(result.Clean());
    auto merged = std::move(result.root).Object();
    EXPECT_EQ(merged.properties[0].value.Tag(), formconv::tgInt32);
    EXPECT_EQ(merged.properties[1].value.Tag(), formconv::tgWideString);
    EXPECT_EQ(merged.properties[2].value.AsInteger(), 2);
    // THEIRS can still be read here because the trees were passed to the merge without being
    // moved.
    EXPECT_EQ(merged.properties[3].value, theirs.properties[3].value);
}

// One row for the marked text. The text is the whole form with bare line feeds, not just the part
// in conflict.
struct ConflictCase {
    const char* what;
    Edits ours;
    Edits theirs;
    // Merge writes the two sides; Diff3 puts the base's lines between them, after a |||||||
    // marker.
    formmerge::TConflictStyle style;
    const char* text;
};

// Markers start in the first column however deep the object lies. A side that removed something
// has an empty section. When just the header of an object is in conflict, the markers enclose that
// one line, and its contents follow once, with markers of their own where needed.
const ConflictCase ConflictCases[] = {
    {"a property", {{"'Base'", "'A'"}}, {{"'Base'", "'B'"}}, formmerge::TConflictStyle::Merge,
     R"(object Form1: TForm1
<<<<<<< ours
  Caption = 'A'
=======
  Caption = 'B'
>>>>>>> theirs
  Width = 100
  object Panel1: TPanel
    Left = 1
    object Button1: TButton
      Caption = 'One'
    end
  end
  object Edit1: TEdit
    Text = 'e'
    Anchors = [akLeft, akTop]
  end
end
)"},
    {"a property with the base, removed on one side", {{"  Width = 100\n", ""}}, {{"Width = 100", "Width = 7"}},
     formmerge::TConflictStyle::Diff3,
     R"(object Form1: TForm1
  Caption = 'Base'
<<<<<<< ours
||||||| base
  Width = 100
=======
  Width = 7
>>>>>>> theirs
  object Panel1: TPanel
    Left = 1
    object Button1: TButton
      Caption = 'One'
    end
  end
  object Edit1: TEdit
    Text = 'e'
    Anchors = [akLeft, akTop]
  end
end
)"},
    {"an object deep inside with the base, and a header",
     {{"'One'", "'Uno'"}, {"Panel1: TPanel", "Panel1: TGroupBox"}},
     {{Button1End, "      Caption = 'Eins'\n    end\n"}, {"Panel1: TPanel", "Panel1: TBevel"}},
     formmerge::TConflictStyle::Diff3,
     R"(object Form1: TForm1
  Caption = 'Base'
  Width = 100
<<<<<<< ours
  object Panel1: TGroupBox
||||||| base
  object Panel1: TPanel
=======
  object Panel1: TBevel
>>>>>>> theirs
    Left = 1
    object Button1: TButton
<<<<<<< ours
      Caption = 'Uno'
||||||| base
      Caption = 'One'
=======
      Caption = 'Eins'
>>>>>>> theirs
    end
  end
  object Edit1: TEdit
    Text = 'e'
    Anchors = [akLeft, akTop]
  end
end
)"},
    {"an object removed on one side", {{Edit1Block, ""}}, {{"'e'", "'f'"}}, formmerge::TConflictStyle::Merge,
     R"(object Form1: TForm1
  Caption = 'Base'
  Width = 100
  object Panel1: TPanel
    Left = 1
    object Button1: TButton
      Caption = 'One'
    end
  end
<<<<<<< ours
=======
  object Edit1: TEdit
    Text = 'f'
    Anchors = [akLeft, akTop]
  end
>>>>>>> theirs
end
)"},
};

// Shares its name with the function under test, so the tests call that function with its namespace
// in front.
class ConflictText : public ::testing::TestWithParam<ConflictCase> {};

TEST_P(ConflictText, PutsGitsMarkersAroundEachConflict)
{
    const ConflictCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const auto result = MergeForms(Tree(Base), Tree(Edited(c.ours)), Tree(Edited(c.theirs)), TestCodePage());
    // Stops here when nothing conflicts, as the text would then hold no markers to compare.
    ASSERT_FALSE(result.Clean());
    // The writer ends lines in CR LF, so the expected text is converted before the comparison.
    EXPECT_EQ(formmerge::ConflictText(result.root, TestCodePage(), formconv::TFormStyle::Classic, c.style),
              CrLf(c.text));
}

INSTANTIATE_TEST_SUITE_P(Table, ConflictText, ::testing::ValuesIn(ConflictCases));

// Two conflicts of different kinds are resolved at once, a property changed apart and an object
// that OURS removed. The result must parse and equal OURS's form.
TEST(ConflictTextResolved, ReadsBackAsTheFormOnceEachConflictKeepsOneSide)
{
    const auto result = MergeForms(Tree(Base), Tree(Edited({{"'Base'", "'A'"}, {Edit1Block, ""}})),
                                   Tree(Edited({{"'Base'", "'B'"}, {"'e'", "'f'"}})), TestCodePage());
    std::string text = formmerge::ConflictText(result.root, TestCodePage(), formconv::TFormStyle::Classic,
                                               formmerge::TConflictStyle::Merge);
    // Keep OURS's side of each: drop THEIRS's lines and the markers.
    std::string resolved;
    // True from a ======= line up to the next >>>>>>> line, which is where THEIRS's lines stand.
    bool theirs = false;
    for (std::size_t at = 0; at < text.size();) {
        // One past the line feed, so each line keeps its CR LF. The loop counts on the text ending
        // in a line feed.
        const std::size_t end = text.find('\n', at) + 1;
        const std::string line = text.substr(at, end - at);
        at = end;
        // Markers are matched by their beginning, since a label or the line end follows. There is
        // no branch for ||||||| because the Merge style writes no base section.
        if (line.starts_with("======="))
            theirs = true;
        else if (line.starts_with(">>>>>>>"))
            theirs = false;
        else if (!line.starts_with("<<<<<<<") && !theirs)
            resolved += line;
    }
    EXPECT_EQ(Text(Tree(resolved)), Text(Tree(Edited({{"'Base'", "'A'"}, {Edit1Block, ""}}))));
}

}  // namespace
