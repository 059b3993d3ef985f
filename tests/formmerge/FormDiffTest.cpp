// The diff by objects and properties: one line a change, named by its path,
// and nothing for forms that mean the same in another form or style.
#include "FormText.h"

#include "formmerge/FormDiff.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using formconv::TFormStyle;

// The old side of each table case, whose new side is made by replacing exact text in it, so
// spacing and order here count. The search for "Caption = 'Name'" behind four spaces skips the
// form's own caption, which has two, and lands on Label1's.
const char* const From = R"(object Form1: TForm1
  Caption = 'Name'
  object Panel1: TPanel
    object Button1: TButton
    end
  end
  object Edit1: TEdit
    Text = 'e'
  end
  object Label1: TLabel
    Caption = 'Name'
  end
end
)";

std::vector<std::string> Diff(std::string_view from, std::string_view to, TFormStyle style = TFormStyle::Classic)
{
    return formmerge::DiffForms(Tree(from, style), Tree(to, style), TestCodePage(), style);
}

// Changes the first match only, in its own copy of the text. A pattern that isn't there makes find
// return npos and replace throw std::out_of_range; for DiffCases that happens during static
// initialization, before a test can run.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

struct DiffCase {
    const char* what;
    std::string to;
    // Compared as a whole vector, so the order of the lines counts as well as their text.
    std::vector<std::string> lines;
};

// Where two changes are expected, the form's own property comes before its child's. A moved child
// gives one line at its parent, not a removal and an addition. The cut value keeps 117 characters,
// 120 with the dots, and then states the full length of 200.
const DiffCase DiffCases[] = {
    {"the same form", From, {}},
    {"an object added",
     Replaced(From, "    object Button1: TButton\n    end\n",
              "    object Button1: TButton\n    end\n    object Button2: TButton\n      Caption = 'x'\n    end\n"),
     {"Form1.Panel1.Button2: added (TButton)"}},
    {"an object removed", Replaced(From, "  object Edit1: TEdit\n    Text = 'e'\n  end\n", ""), {"Form1.Edit1: removed"}},
    {"a property changed", Replaced(From, "    Caption = 'Name'", "    Caption = 'Full name'"),
     {"Form1.Label1.Caption: 'Name' -> 'Full name'"}},
    {"a property added and one removed", Replaced(Replaced(From, "    Text = 'e'\n", ""), "  Caption = 'Name'\n",
                                                  "  Caption = 'Name'\n  Font.Style = [fsBold]\n"),
     {"Form1.Font.Style: added [fsBold]", "Form1.Edit1.Text: removed 'e'"}},
    {"children reordered",
     Replaced(Replaced(From, "  object Label1: TLabel\n    Caption = 'Name'\n  end\n", ""), "  object Panel1",
              "  object Label1: TLabel\n    Caption = 'Name'\n  end\n  object Panel1"),
     {"Form1: children reordered"}},
    {"a class changed", Replaced(From, "Button1: TButton", "Button1: TBitBtn"),
     {"Form1.Panel1.Button1: object Button1: TButton -> object Button1: TBitBtn"}},
    {"a long value shown cut", Replaced(From, "Text = 'e'", "Text = " + std::string(200, 'x')),
     {"Form1.Edit1.Text: 'e' -> " + std::string(117, 'x') + "... (200 characters)"}},
};

class FormDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(FormDiff, NamesEachChangeByItsPath)
{
    EXPECT_EQ(Diff(From, GetParam().to), GetParam().lines) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Table, FormDiff, ::testing::ValuesIn(DiffCases));

TEST(FormDiffMeaning, ClassicAndUnicodeStylesOfTheSameValuesMeanTheSame)
{
    // Japanese text, an integer beyond 32 bits (an extended in the classic
    // style, a 64-bit integer in the Unicode one), a float.
    const std::string text = "object F: TForm\n  Caption = '\x88\xF3\x8D\xFC'\n  Big = 5000000000\n"
                             "  Ratio = 0.1\n  Hint = 'a'#13'b'\nend\n";
    const auto classic = Tree(text);
    // Written out as Unicode-style text and read back in that style, so both trees come from the
    // same values.
    const auto unicode = Tree(Text(classic, TFormStyle::Unicode), TFormStyle::Unicode);
    // Without a difference between the trees, the empty diff below would prove nothing.
    ASSERT_NE(classic, unicode);
    EXPECT_EQ(formmerge::DiffForms(classic, unicode, TestCodePage(), TFormStyle::Classic),
              std::vector<std::string>{});
    // A float that does change is still reported, so the empty result above doesn't come from
    // passing over such values.
    EXPECT_EQ(formmerge::DiffForms(classic, Tree(Replaced(text, "0.1", "0.2")), TestCodePage(), TFormStyle::Classic),
              std::vector<std::string>{"F.Ratio: 0.1 -> 0.2"});
}

}  // namespace
