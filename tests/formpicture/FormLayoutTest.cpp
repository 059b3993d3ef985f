// The layout: every object's rectangle in the form's client coordinates,
// from what the form stores.
#include "FormText.h"

#include "formpicture/FormLayout.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace formpicture;

// Small forms written as text are parsed, laid out by LayOutForm and checked for rectangles,
// visibility, tiles and fonts. LayOut is the short way: it parses, lays out and returns the
// results by path for tests that look at single objects. Tests that need the order of the objects,
// the window, the fonts or the search by point call LayOutForm themselves and keep the layout.
// Rectangles are left, top, width and height, counted from the top left corner of the form's
// client area, also for nested objects. The options decide whether hidden controls and non-visual
// components appear and at what resolution.
const rtl::CodePage& CodePage()
{
    static const rtl::CodePage codePage = rtl::CodePage::FromNumber(932);
    return codePage;
}

// Copies of the three fields the tests ask for, since the tree and the layout end with the call to
// LayOut.
struct Laid {
    TRect bounds;
    TVisibility visibility;
    // True for a component drawn as a small square instead of a control with a size of its own.
    bool tile;
};

// The objects by path.
std::map<std::string, Laid> LayOut(std::string_view text, const TLayoutOptions& options = {})
{
    const formconv::TFormObject root = formtext::Tree(text);
    const TFormLayout layout = LayOutForm(root, CodePage(), options);
    // Keyed by full path, such as F.P.G.B, so equal names under different parents stay apart. The
    // order of the layout is lost here.
    std::map<std::string, Laid> laid;
    for (const auto& object : layout.objects)
        laid[object.path] = {object.bounds, object.visibility, object.tile};
    return laid;
}

// A rectangle that one object of a case must have. Objects of the form that are not listed are not
// checked.
struct Expected {
    const char* path;
    TRect bounds;
};

// The form is written with bare line feeds; formtext::Tree adds the carriage returns.
struct LayoutCase {
    const char* what;
    const char* form;
    // For nested objects the numbers are sums: a button at 1, 2 in a group box at 5, 6 in a panel
    // at 10, 20 is expected at 16, 28.
    std::vector<Expected> expected;
};

// The first case in numbers: of 200 by 100, T1 takes 20 from the top and T2 the next 5, and B
// takes 10 from the bottom, at 90. That leaves 65 in height from 25 on. L takes 30 at the left and
// R 40 at the right, at 160, so C gets 130 by 65 at 30, 25. The stored Top of 50 does not move T1,
// and B, though stored first, does not shorten the sides before the top is taken.
const LayoutCase LayoutCases[] = {
    {"top and bottom first, then left and right, then client, each in stored order",
     "object F: TForm\n  ClientWidth = 200\n  ClientHeight = 100\n"
     "  object B: TPanel\n    Left = 7\n    Top = 7\n    Width = 9\n    Height = 10\n    Align = alBottom\n  end\n"
     "  object L: TPanel\n    Left = 0\n    Top = 0\n    Width = 30\n    Height = 9\n    Align = alLeft\n  end\n"
     "  object T1: TPanel\n    Left = 0\n    Top = 50\n    Width = 9\n    Height = 20\n    Align = alTop\n  end\n"
     "  object C: TPanel\n    Left = 0\n    Top = 0\n    Width = 1\n    Height = 1\n    Align = alClient\n  end\n"
     "  object R: TPanel\n    Left = 0\n    Top = 0\n    Width = 40\n    Height = 9\n    Align = alRight\n  end\n"
     "  object T2: TPanel\n    Left = 0\n    Top = 0\n    Width = 9\n    Height = 5\n    Align = alTop\n  end\n"
     "end\n",
     {{"F", {0, 0, 200, 100}},
      {"F.T1", {0, 0, 200, 20}},
      {"F.T2", {0, 20, 200, 5}},
      {"F.B", {0, 90, 200, 10}},
      {"F.L", {0, 25, 30, 65}},
      {"F.R", {160, 25, 40, 65}},
      {"F.C", {30, 25, 130, 65}}}},
    {"aligned controls larger than the room left get what is left",
     "object F: TForm\n  ClientWidth = 50\n  ClientHeight = 30\n"
     "  object T: TPanel\n    Left = 0\n    Top = 0\n    Width = 9\n    Height = 20\n    Align = alTop\n  end\n"
     "  object U: TPanel\n    Left = 0\n    Top = 0\n    Width = 9\n    Height = 20\n    Align = alTop\n  end\n"
     "  object C: TMemo\n    Left = 0\n    Top = 0\n    Width = 9\n    Height = 9\n    Align = alClient\n  end\n"
     "end\n",
     {{"F.T", {0, 0, 50, 20}}, {"F.U", {0, 20, 50, 10}}, {"F.C", {0, 30, 50, 0}}}},
    {"children count from their parent's client area, nested",
     "object F: TForm\n  ClientWidth = 300\n  ClientHeight = 200\n"
     "  object P: TPanel\n    Left = 10\n    Top = 20\n    Width = 100\n    Height = 80\n"
     "    object G: TGroupBox\n      Left = 5\n      Top = 6\n      Width = 50\n      Height = 40\n"
     "      object B: TButton\n        Left = 1\n        Top = 2\n        Width = 30\n        Height = 20\n      end\n"
     "    end\n  end\nend\n",
     {{"F.P", {10, 20, 100, 80}}, {"F.P.G", {15, 26, 50, 40}}, {"F.P.G.B", {16, 28, 30, 20}}}},
    {"a panel's bevels and border width keep aligned children in; a single border moves every child",
     "object F: TForm\n  ClientWidth = 300\n  ClientHeight = 200\n"
     "  object P: TPanel\n    Left = 0\n    Top = 0\n    Width = 100\n    Height = 80\n"
     "    BevelInner = bvLowered\n    BevelWidth = 2\n    BorderWidth = 3\n"
     "    object C: TPanel\n      Left = 0\n      Top = 0\n      Width = 1\n      Height = 1\n      Align = alClient\n    end\n"
     "    object N: TButton\n      Left = 0\n      Top = 0\n      Width = 10\n      Height = 10\n    end\n"
     "  end\n"
     "  object S: TPanel\n    Left = 100\n    Top = 100\n    Width = 50\n    Height = 50\n"
     "    BevelOuter = bvNone\n    BorderStyle = bsSingle\n"
     "    object D: TButton\n      Left = 0\n      Top = 0\n      Width = 10\n      Height = 10\n    end\n"
     "    object E: TButton\n      Left = 0\n      Top = 0\n      Width = 10\n      Height = 10\n      Align = alClient\n    end\n"
     "  end\nend\n",
     {{"F.P.C", {7, 7, 86, 66}}, {"F.P.N", {0, 0, 10, 10}}, {"F.S.D", {102, 102, 10, 10}},
      {"F.S.E", {102, 102, 46, 46}}}},
    {"a group box's caption band keeps aligned children below it",
     "object F: TForm\n  ClientWidth = 300\n  ClientHeight = 200\n"
     "  object G: TGroupBox\n    Left = 10\n    Top = 10\n    Width = 100\n    Height = 80\n"
     "    object C: TListBox\n      Left = 0\n      Top = 0\n      Width = 1\n      Height = 1\n      Align = alClient\n    end\n"
     "  end\nend\n",
     {{"F.G.C", {12, 25, 96, 63}}}},
    {"the pages of a page control fill it below its tabs",
     "object F: TForm\n  ClientWidth = 300\n  ClientHeight = 200\n"
     "  object PC: TPageControl\n    Left = 10\n    Top = 10\n    Width = 200\n    Height = 150\n    ActivePage = B\n"
     "    object A: TTabSheet\n      Caption = 'A'\n"
     "      object X: TEdit\n        Left = 4\n        Top = 5\n        Width = 50\n        Height = 21\n      end\n    end\n"
     "    object B: TTabSheet\n      Caption = 'B'\n"
     "      object Y: TEdit\n        Left = 4\n        Top = 5\n        Width = 50\n        Height = 21\n      end\n    end\n"
     "  end\nend\n",
     {{"F.PC.A", {14, 34, 192, 122}}, {"F.PC.B", {14, 34, 192, 122}}, {"F.PC.B.Y", {18, 39, 50, 21}}}},
    {"the client area is the window less its frame, caption bar and menu bar",
     "object F: TForm\n  Width = 300\n  Height = 200\n  Menu = M\n"
     "  object M: TMainMenu\n    object I: TMenuItem\n      Caption = '&File'\n    end\n  end\nend\n",
     {{"F", {0, 0, 292, 154}}}},
    {"a dialog's frame is thinner and a form without a border has none",
     "object F: TForm\n  Width = 300\n  Height = 200\n  BorderStyle = bsDialog\n"
     "  object G: TForm\n    Left = 0\n    Top = 0\n    Width = 1\n    Height = 1\n  end\nend\n",
     {{"F", {0, 0, 294, 175}}}},
    {"an object without a name takes its class and place; a control without a size its class's",
     "object F: TForm\n  ClientWidth = 300\n  ClientHeight = 200\n"
     "  object B: TButton\n    Left = 1\n    Top = 2\n  end\n"
     "  object TCheckBox\n    Left = 3\n    Top = 4\n  end\nend\n",
     {{"F.B", {1, 2, 75, 25}}, {"F.TCheckBox[1]", {3, 4, 97, 17}}}},
    {"status bars sit at the bottom and tool bars at the top unless they say otherwise",
     "object F: TForm\n  ClientWidth = 300\n  ClientHeight = 200\n"
     "  object S: TStatusBar\n    Left = 0\n    Top = 0\n    Width = 300\n    Height = 19\n  end\n"
     "  object T: TToolBar\n    Left = 0\n    Top = 50\n    Width = 300\n    Height = 29\n  end\nend\n",
     {{"F.S", {0, 181, 300, 19}}, {"F.T", {0, 0, 300, 29}}}},
};

// All cases run in one test, so a wrong rectangle is noted and the next one is still checked.
TEST(FormLayout, PlacesEveryObject)
{
    for (const auto& c : LayoutCases) {
        SCOPED_TRACE(c.what);
        const auto laid = LayOut(c.form);
        // The bevel case shows how the insets add up: an outer and an inner bevel of 2 each and a
        // border width of 3 make 7 on every side, so the client child is 100 - 14 = 86 wide and 80
        // - 14 = 66 high. The unaligned button in the same panel stays at 0, 0.
        for (const auto& expected : c.expected) {
            SCOPED_TRACE(expected.path);
            // Ends the whole test when the path is absent, as at() on the next line would throw.
            ASSERT_TRUE(laid.count(expected.path));
            // The group box case comes from insets of 2 at the left, right and bottom and 15 at
            // the top: from 10, 10, 100, 80 to 12, 25, 96, 63. The pages have 4 at three sides and
            // 24 at the top: from 200 by 150 to 192 by 122.
            EXPECT_EQ(laid.at(expected.path).bounds, expected.bounds);
        }
    }
}

// Shared by three tests, so its numbers are bound to all of them. The page control names no active
// page, the hidden panel H stands before T in the same alignment, and neither HB nor the controls
// on the pages store a visibility of their own.
const char* const PagesAndHidden =
    "object F: TForm\n  ClientWidth = 300\n  ClientHeight = 200\n"
    "  object PC: TPageControl\n    Left = 0\n    Top = 0\n    Width = 200\n    Height = 150\n"
    "    object A: TTabSheet\n"
    "      object X: TEdit\n        Left = 4\n        Top = 5\n        Width = 50\n        Height = 21\n      end\n    end\n"
    "    object B: TTabSheet\n"
    "      object Y: TEdit\n        Left = 4\n        Top = 5\n        Width = 50\n        Height = 21\n      end\n    end\n"
    "  end\n"
    "  object H: TPanel\n    Left = 0\n    Top = 0\n    Width = 10\n    Height = 30\n    Align = alTop\n"
    "    Visible = False\n"
    "    object HB: TButton\n      Left = 1\n      Top = 1\n      Width = 5\n      Height = 5\n    end\n  end\n"
    "  object T: TPanel\n    Left = 0\n    Top = 0\n    Width = 10\n    Height = 20\n    Align = alTop\n  end\n"
    "end\n";

// A page that is not active still has its entry and is marked hidden, and so is the edit on it.
TEST(FormLayout, OnlyTheActivePageIsSeenTheFirstWhenNoneIsNamed)
{
    const auto laid = LayOut(PagesAndHidden);
    EXPECT_EQ(laid.at("F.PC.A").visibility, TVisibility::Shown);
    EXPECT_EQ(laid.at("F.PC.A.X").visibility, TVisibility::Shown);
    EXPECT_EQ(laid.at("F.PC.B").visibility, TVisibility::Hidden);
    EXPECT_EQ(laid.at("F.PC.B.Y").visibility, TVisibility::Hidden);
}

// H and T both align to the top, so T's place tells whether H took its 30 pixels. HB stores
// nothing about visibility and takes that of its parent.
TEST(FormLayout, HiddenControlsTakeNoRoomUnlessShownDimmed)
{
    const auto hidden = LayOut(PagesAndHidden);
    EXPECT_EQ(hidden.at("F.H").visibility, TVisibility::Hidden);
    EXPECT_EQ(hidden.at("F.H.HB").visibility, TVisibility::Hidden);
    // T stretches to the form's width of 300, keeps its height of 20 and starts at 0 as though H
    // were not there.
    EXPECT_EQ(hidden.at("F.T").bounds, (TRect{0, 0, 300, 20}));

    TLayoutOptions options;
    // Dimmed is a state of its own: the control takes part in the alignment again but can still be
    // told from one that is shown.
    options.showHidden = true;
    const auto shown = LayOut(PagesAndHidden, options);
    EXPECT_EQ(shown.at("F.H").visibility, TVisibility::Dimmed);
    EXPECT_EQ(shown.at("F.H.HB").visibility, TVisibility::Dimmed);
    EXPECT_EQ(shown.at("F.H").bounds, (TRect{0, 0, 300, 30}));
    // Begins at 30, where H now ends.
    EXPECT_EQ(shown.at("F.T").bounds, (TRect{0, 30, 300, 20}));
}

// Three kinds of component: a timer with a place, a menu with a place and an item inside it, and a
// field that stores no place.
const char* const Components =
    "object F: TForm\n  ClientWidth = 300\n  ClientHeight = 200\n"
    "  object Timer1: TTimer\n    Left = 40\n    Top = 50\n  end\n"
    "  object Menu1: TPopupMenu\n    Left = 80\n    Top = 50\n"
    "    object Item1: TMenuItem\n      Caption = 'x'\n    end\n  end\n"
    "  object Field1: TIntegerField\n    FieldName = 'ID'\n  end\n"
    "end\n";

TEST(FormLayout, NonVisualComponentsAreTilesAtTheirPlaceUnlessHidden)
{
    const auto laid = LayOut(Components);
    EXPECT_TRUE(laid.at("F.Timer1").tile);
    // Left and Top come from the form, while the size is the fixed one of a tile, as the component
    // stores none.
    EXPECT_EQ(laid.at("F.Timer1").bounds, (TRect{40, 50, TileSize, TileSize}));
    EXPECT_TRUE(laid.at("F.Menu1").tile);
    // The menu is one tile; its items get no entry, and neither does the field.
    EXPECT_FALSE(laid.count("F.Menu1.Item1"));
    EXPECT_FALSE(laid.count("F.Field1"));

    TLayoutOptions options;
    // Takes the tiles out of the layout altogether, where a hidden control would keep an entry.
    options.hideNonVisual = true;
    const auto hidden = LayOut(Components, options);
    EXPECT_FALSE(hidden.count("F.Timer1"));
    EXPECT_FALSE(hidden.count("F.Menu1"));
}

// From 96 to 144 dots per inch the factor is 1.5, and halves round up: 75 becomes 112.5 and then
// 113, 25 becomes 37.5 and then 38, and the font height 11 becomes 16.5 and then 17. The tile
// grows as well, from 28 to 42.
TEST(FormLayout, ScalesFromTheFormsPixelsPerInch)
{
    const char* const form =
        "object F: TForm\n  ClientWidth = 300\n  ClientHeight = 200\n  Font.Height = -11\n  PixelsPerInch = 96\n"
        "  object B: TButton\n    Left = 10\n    Top = 20\n    Width = 75\n    Height = 25\n  end\n"
        "  object T: TTimer\n    Left = 40\n    Top = 50\n  end\nend\n";
    TLayoutOptions options;
    options.dpi = 144;
    // Kept for both layouts, which shows that the first one does not scale the stored values in
    // place.
    const formconv::TFormObject root = formtext::Tree(form);
    const TFormLayout layout = LayOutForm(root, CodePage(), options);
    EXPECT_EQ(layout.Form().bounds, (TRect{0, 0, 450, 300}));
    // The objects stand in the order of the form, each parent before its children: 0 is the form,
    // 1 the button, 2 the timer.
    EXPECT_EQ(layout.objects[1].bounds, (TRect{15, 30, 113, 38}));
    EXPECT_EQ(layout.objects[1].font.height, 17);
    EXPECT_EQ(layout.objects[2].bounds, (TRect{60, 75, 42, 42}));
    // The window starts left of the client area by the width of its frame, 4 scaled to 6, which
    // makes the position negative.
    EXPECT_EQ(layout.window.x, -6);

    // Without a resolution in the options the stored numbers are used as they are.
    const TFormLayout asStored = LayOutForm(root, CodePage());
    EXPECT_EQ(asStored.objects[1].bounds, (TRect{10, 20, 75, 25}));
}

// The label stores a size and nothing else about its font, so the name has to come from the form
// two levels up, and bold and red from the panel between them.
TEST(FormLayout, FontsComeFromTheParentChangedByWhatTheObjectStores)
{
    const formconv::TFormObject root = formtext::Tree(
        "object F: TForm\n  ClientWidth = 300\n  ClientHeight = 200\n  Font.Name = 'Arial'\n  Font.Height = -13\n"
        "  PixelsPerInch = 120\n"
        "  object P: TPanel\n    Left = 0\n    Top = 0\n    Width = 9\n    Height = 9\n    Font.Style = [fsBold]\n"
        "    Font.Color = clRed\n"
        "    object L: TLabel\n      Left = 0\n      Top = 0\n      Width = 9\n      Height = 9\n      Font.Size = 12\n"
        "    end\n  end\nend\n");
    const TFormLayout layout = LayOutForm(root, CodePage());
    // Index 2 is the label, after the form and the panel. The reference points into the layout,
    // which must stay alive while it is used.
    const TFontDescription& label = layout.objects[2].font;
    EXPECT_EQ(label.name, "Arial");
    // A point is 1/72 inch, so 12 * 120 / 72 = 20. The form's own resolution counts, not 96.
    EXPECT_EQ(label.height, 20);  // 12 points at 120 dots per inch
    EXPECT_TRUE(label.bold);
    // Red is the high byte here, while clRed of the form library has it in the low one.
    EXPECT_EQ(label.color, TRgb{0xFF0000});
    // Stored as -13; the layout keeps the height without its sign.
    EXPECT_EQ(layout.objects[0].font.height, 13);
}

// Page A starts at 4, 24, so X covers 8 to 58 across and 29 to 50 down, which holds 10, 40. Y on
// page B covers the same area but is hidden and must not be found.
TEST(FormLayout, TheObjectAtAPointIsTheInnermostSeenOne)
{
    const formconv::TFormObject root = formtext::Tree(PagesAndHidden);
    const TFormLayout layout = LayOutForm(root, CodePage());
    EXPECT_EQ(layout.ObjectAt(10, 40)->path, "F.PC.A.X");
    EXPECT_EQ(layout.ObjectAt(100, 100)->path, "F.PC.A");
    // The page control ends at 200, so the form itself is what lies here.
    EXPECT_EQ(layout.ObjectAt(250, 100)->path, "F");
    // Left of the client area there is no object, not even the form.
    EXPECT_EQ(layout.ObjectAt(-1, 10), nullptr);
}

}  // namespace

namespace {

// P is inherited and stores a width but no height; Q is not inherited and stores neither. Both
// hold the same label, so the difference comes from how they are declared.
TEST(FormLayout, AnInheritedObjectWithoutItsSizeCoversWhatItHolds)
{
    const auto laid = LayOut(
        "inherited F: TF\n  ClientWidth = 300\n  ClientHeight = 200\n"
        "  inherited P: TPanel\n    Width = 250\n"
        "    object L: TLabel\n      Left = 16\n      Top = 60\n      Width = 40\n      Height = 13\n    end\n  end\n"
        "  object Q: TPanel\n"
        "    Left = 0\n    Top = 150\n"
        "    object M: TLabel\n      Left = 16\n      Top = 60\n      Width = 40\n      Height = 13\n    end\n  end\n"
        "end\n");
    // The label ends at 60 + 13 = 73, and 8 more give the height of 81. The stored width of 250 is
    // kept.
    EXPECT_EQ(laid.at("F.P").bounds, (TRect{0, 0, 250, 81}));
    // Takes the size of its class, 185 by 41, although the label reaches below that.
    EXPECT_EQ(laid.at("F.Q").bounds, (TRect{0, 150, 185, 41}));
}

}  // namespace
