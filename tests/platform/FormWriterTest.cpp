// Writing component trees as form descriptions: what is stored of each
// property, the nesting of the tree, handlers and references by name, and
// what a description that cannot be written back fails with.
#include "TestForm.h"

#include "FormWriter.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using testing_forms::LoadText;
using testing_forms::TTestForm;
using testing_forms::WrittenText;

namespace {

// A sub-object reached by a dotted path.
class TDepthProbe : public TPersistent {
    PLATFORM_CLASS(TDepthProbe, TPersistent)
public:
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }

private:
    int depth_ = 0;
};

// With a default of 0, an untouched sub-object adds no line to its owner's description.
const TClassInfo& TDepthProbe::StaticClass()
{
    return DefineClass<TDepthProbe>([](TPublisher<TDepthProbe>& p) {
        p.Integer("Depth", &TDepthProbe::Depth, &TDepthProbe::SetDepth).Default(0);
    });
}

enum TProbeMode { mdFirst, mdSecond };
// The table gives the name written for each value. A value without an entry has no name to be
// written by.
const TIdent modeIdents[] = {{"mdFirst", mdFirst}, {"mdSecond", mdSecond}};

// One property for each kind of clause.
class TStoreProbe : public TComponent {
    PLATFORM_CLASS(TStoreProbe, TComponent)
public:
    explicit TStoreProbe(TComponent* owner) : TComponent(owner) {}

    // The fields are public so that the cases can set them directly. Their starting values matter:
    // they decide what a fresh probe writes, and mode deliberately starts at something other than
    // its declared default.
    int count = 0;
    int limit = 10;
    TProbeMode mode = mdSecond;
    int secret = 0;
    bool shown = true;
    int extra = 0;
    std::wstring title;
    std::vector<std::wstring> lines;
    TDepthProbe inner;

    // Mutable because the getter that sets it is const.
    mutable bool countReadWhileWriting = false;

    // The getter doubles as a sensor: the writer has to call it to fetch the value, and at that
    // moment it notes whether the component is in the writing state. Each read overwrites the
    // note.
    int Count() const
    {
        countReadWhileWriting = InState(csWriting);
        return count;
    }
    void SetCount(int value) { count = value; }
    int Limit() const { return limit; }
    void SetLimit(int value) { limit = value; }
    TProbeMode Mode() const { return mode; }
    void SetMode(TProbeMode value) { mode = value; }
    int Secret() const { return secret; }
    void SetSecret(int value) { secret = value; }
    bool Shown() const { return shown; }
    void SetShown(bool value) { shown = value; }
    int Extra() const { return extra; }
    void SetExtra(int value) { extra = value; }
    const std::wstring& Title() const { return title; }
    void SetTitle(const std::wstring& value) { title = value; }
    const std::vector<std::wstring>& Lines() const { return lines; }
    void SetLines(const std::vector<std::wstring>& value) { lines = value; }
    // Gives access to the member itself, so there is no setter: a dotted property such as
    // Inner.Depth is set on the object returned here.
    TDepthProbe* Inner() { return &inner; }
};

// The order of the list is the order of the written lines. Default and Stored apply to the
// property just before them. Count has neither and is written even when it is 0. Extra has both,
// so it is written when it differs from 0 and Shown is also true.
const TClassInfo& TStoreProbe::StaticClass()
{
    return DefineClass<TStoreProbe>([](TPublisher<TStoreProbe>& p) {
        p.Integer("Count", &TStoreProbe::Count, &TStoreProbe::SetCount)
            .Integer("Limit", &TStoreProbe::Limit, &TStoreProbe::SetLimit).Default(10)
            // A fresh probe reads mdSecond, the declared default is mdFirst.
            .Enum("Mode", &TStoreProbe::Mode, &TStoreProbe::SetMode, modeIdents).Default(mdFirst)
            .Integer("Secret", &TStoreProbe::Secret, &TStoreProbe::SetSecret).Stored(false)
            .Boolean("Shown", &TStoreProbe::Shown, &TStoreProbe::SetShown).Default(true)
            .Integer("Extra", &TStoreProbe::Extra, &TStoreProbe::SetExtra).Default(0).Stored(&TStoreProbe::Shown)
            .String("Title", &TStoreProbe::Title, &TStoreProbe::SetTitle)
            .Strings("Lines", &TStoreProbe::Lines, &TStoreProbe::SetLines)
            .Object("Inner", &TStoreProbe::Inner);
    });
}

// The same with another default for Limit, and a property of its own.
class TStoreProbe2 : public TStoreProbe {
    PLATFORM_CLASS(TStoreProbe2, TStoreProbe)
public:
    explicit TStoreProbe2(TComponent* owner) : TStoreProbe(owner) {}

    int later = 0;
    int Later() const { return later; }
    void SetLater(int value) { later = value; }
};

const TClassInfo& TStoreProbe2::StaticClass()
{
    // Redeclared changes the default of an inherited property without adding a second one, so
    // Limit keeps its place between Count and Mode. Later, new in this class, comes after
    // everything inherited.
    return DefineClass<TStoreProbe2>([](TPublisher<TStoreProbe2>& p) {
        p.Integer("Later", &TStoreProbe2::Later, &TStoreProbe2::SetLater).Default(0)
            .Redeclared("Limit").Default(20);
    });
}

// Builds the expected text of one object without children. A header and the single property "Count
// = 0" give the header line, "  Count = 0" and "end", each closed by a carriage return and line
// feed. A value over several lines must bring its own breaks and deeper indentation.
std::string ObjectText(const std::string& header, const std::vector<std::string>& properties)
{
    std::string text = header + "\r\n";
    for (const std::string& property : properties)
        text += "  " + property + "\r\n";
    return text + "end\r\n";
}

}  // namespace

// Checks the rule for leaving a property out: its value equals the declared default, or its Stored
// clause says no. What a fresh object happens to hold plays no part.
TEST(FormWriter, StoresWhatDiffersFromTheDefaultsInPublishedOrder)
{
    struct Case {
        const char* what;
        std::function<void(TStoreProbe&)> change;
        std::vector<std::string> stored;
        // Chooses TStoreProbe2. A change that casts to that class needs this set, or the cast
        // would be to an object of the wrong type.
        bool derived = false;
    };
    // Mode shows the rule best: a fresh probe reads mdSecond, which differs from the default
    // mdFirst and is written, while mdFirst is left out. With extra at 3 and shown false, Shown =
    // False appears and Extra goes, since its predicate fails. In the derived class a limit of 10
    // is written because the default there is 20, and a limit of 20 is not.
    const Case cases[] = {
        {"a fresh object: no default, and a fresh value other than the declared default",
         [](TStoreProbe&) {}, {"Count = 0", "Mode = mdSecond"}},
        {"a value other than the default", [](TStoreProbe& p) { p.limit = 11; },
         {"Count = 0", "Limit = 11", "Mode = mdSecond"}},
        {"the declared default, though a fresh object reads another value",
         [](TStoreProbe& p) { p.mode = mdFirst; }, {"Count = 0"}},
        {"never stored", [](TStoreProbe& p) { p.secret = 5; }, {"Count = 0", "Mode = mdSecond"}},
        {"stored while the predicate holds", [](TStoreProbe& p) { p.extra = 3; },
         {"Count = 0", "Mode = mdSecond", "Extra = 3"}},
        {"not stored once it fails", [](TStoreProbe& p) { p.extra = 3, p.shown = false; },
         {"Count = 0", "Mode = mdSecond", "Shown = False"}},
        {"texts, lists and sub-objects that are not empty or default",
         [](TStoreProbe& p) {
             // Title and Lines have no declared default; for them being empty is what keeps them
             // out, as the other cases show.
             p.title = L"x";
             p.lines = {L"a", L"b"};
             p.inner.SetDepth(2);
         },
         {"Count = 0", "Mode = mdSecond", "Title = 'x'", "Lines = (\r\n    'a'\r\n    'b')", "Inner.Depth = 2"}},
        {"a redeclared default, in the inherited place", [](TStoreProbe& p) { p.limit = 10; },
         {"Count = 0", "Limit = 10", "Mode = mdSecond"}, true},
        {"the class's own property after the inherited ones",
         [](TStoreProbe& p) { p.limit = 20, static_cast<TStoreProbe2&>(p).later = 1; },
         {"Count = 0", "Mode = mdSecond", "Later = 1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TStoreProbe> probe =
            c.derived ? std::make_unique<TStoreProbe2>(nullptr) : std::make_unique<TStoreProbe>(nullptr);
        // The name goes into the header line, so it must match the one in the expected text.
        probe->SetName("Probe1");
        c.change(*probe);
        EXPECT_EQ(WrittenText(*probe),
                  ObjectText(c.derived ? "object Probe1: TStoreProbe2" : "object Probe1: TStoreProbe", c.stored));
    }
}

namespace {

// In the order and with the values the writer stores, so that it comes back
// byte for byte: values of every kind, controls inside their parents, menu
// items inside their menu, the other components inside the form.
const std::string treeDescription =
    "object Form1: TTestForm\r\n"
    "  Left = 10\r\n"
    "  Top = 20\r\n"
    "  Width = 400\r\n"
    "  Height = 300\r\n"
    "  Color = 8421505\r\n"
    "  Caption = 'Tree'\r\n"
    "  Menu = MainMenu1\r\n"
    "  PixelsPerInch = 96\r\n"
    "  TextHeight = 13\r\n"
    "  OnCreate = FormCreate\r\n"
    "  object Panel2: TPanel\r\n"
    "    Left = 0\r\n"
    "    Top = 0\r\n"
    "    Width = 200\r\n"
    "    Height = 40\r\n"
    "    Color = clYellow\r\n"
    "    Cursor = crHandPoint\r\n"
    "    Hint = '\x83\x65\x83\x58\x83\x67'\r\n"
    "    ShowHint = True\r\n"
    "    OnClick = Panel1Click\r\n"
    "    TabOrder = 0\r\n"
    "    BevelOuter = bvNone\r\n"
    "    object Edit1: TEdit\r\n"
    "      Left = 8\r\n"
    "      Top = 8\r\n"
    "      Width = 100\r\n"
    "      Height = 21\r\n"
    "      TabOrder = 0\r\n"
    "      TabStop = False\r\n"
    "      Text = 'abc'\r\n"
    "    end\r\n"
    "    object Label1: TLabel\r\n"
    "      Left = 120\r\n"
    "      Top = 8\r\n"
    "      Width = 60\r\n"
    "      Height = 20\r\n"
    "      Color = clBtnFace\r\n"
    "      ParentColor = False\r\n"
    "      AutoSize = False\r\n"
    "      Caption = 'InFile'\r\n"
    "    end\r\n"
    "  end\r\n"
    "  object Panel1: TPanel\r\n"
    "    Left = 200\r\n"
    "    Top = 0\r\n"
    "    Width = 200\r\n"
    "    Height = 40\r\n"
    "    Enabled = False\r\n"
    "    Visible = False\r\n"
    "    TabOrder = 1\r\n"
    "    Caption = 'Panel'\r\n"
    "  end\r\n"
    "  object MainMenu1: TMainMenu\r\n"
    "    object File1: TMenuItem\r\n"
    "      Caption = 'File(&F)'\r\n"
    "      object Open1: TMenuItem\r\n"
    "        Caption = 'Open'\r\n"
    "        ShortCut = 16463\r\n"
    "        OnClick = Open1Click\r\n"
    "      end\r\n"
    "    end\r\n"
    "  end\r\n"
    "  object OpenDialog1: TOpenDialog\r\n"
    "    Tag = 7\r\n"
    "    DefaultExt = 'dfm'\r\n"
    "  end\r\n"
    "end\r\n";

}  // namespace

// Comparing the whole text catches a property that is lost, added, reordered or stored
// differently. The description must therefore list everything the writer stores, in its order.
TEST(FormWriter, WritesATreeBackAsItWasDescribed)
{
    TTestForm form(nullptr);
    LoadText(form, treeDescription);
    EXPECT_EQ(WrittenText(form), treeDescription);

    // And the tree built from what it wrote is the same tree.
    rtl::TMemoryStream binary;
    // The second pass goes through the binary form directly, without the converter to text, and
    // must produce a tree that writes the same description.
    WriteForm(form, binary);
    binary.SetPosition(0);
    TTestForm again(nullptr);
    LoadForm(again, binary);
    EXPECT_EQ(WrittenText(again), treeDescription);
}

// Sibling controls are written in the order their parent holds them, not in the order in which
// they were created.
TEST(FormWriter, ChildrenComeInTheirParentsOrder)
{
    TTestForm form(nullptr);
    LoadText(form, treeDescription);
    auto* panel2 = dynamic_cast<TPanel*>(form.FindComponent("Panel2"));
    ASSERT_NE(panel2, nullptr);
    // Leaving the parent and returning puts the panel behind its siblings. Panel2, first in the
    // description, now follows Panel1. Its owner is unchanged, so a writer going by the owner's
    // list would still put it first.
    panel2->SetParent(nullptr);
    panel2->SetParent(&form);
    const std::string text = WrittenText(form);
    EXPECT_LT(text.find("object Panel1"), text.find("object Panel2"));
    // The menu is not a control inside the form, so it stays behind both panels however they are
    // reordered.
    EXPECT_LT(text.find("object Panel2"), text.find("object MainMenu1"));
}

// The choice between code page bytes and a wide string is made for a whole string, and separately
// for each line of a list.
TEST(FormWriter, TextsOutsideTheCodePageAreWideStrings)
{
    TStoreProbe probe(nullptr);
    probe.SetName("Probe1");
    // The first two characters exist in Shift-JIS, but the last two do not, so the entire title
    // becomes wide. Its units are 26085, 26412, 233 and 256; the third is below 256 and appears as
    // the byte E9 in quotes, the others as codes.
    probe.title = L"日本\u00e9\u0100";
    probe.lines = {L"\u0100", L"テスト"};
    const std::string text = WrittenText(probe);
    // A wide string: the converter shows units above 255 as codes.
    EXPECT_NE(text.find("  Title = #26085#26412'\xe9'#256\r\n"), std::string::npos) << text;
    // The first line is wide and appears as #256, while the second fits the code page and keeps
    // its Shift-JIS bytes.
    EXPECT_NE(text.find("    #256\r\n    '\x83\x65\x83\x58\x83\x67')"), std::string::npos) << text;
}

// The state has to reach owned components and not just the root, and must be gone from both once
// writing ends.
TEST(FormWriter, ComponentsAreInTheWritingStateWhileTheyAreWritten)
{
    TTestForm form(nullptr);
    auto* probe = new TStoreProbe(&form);
    probe->SetName("Probe1");
    // The text is not needed: the call is made so that the writer reads Count, which records the
    // state.
    WrittenText(form);
    EXPECT_TRUE(probe->countReadWhileWriting);
    EXPECT_FALSE(probe->InState(csWriting));
    EXPECT_FALSE(form.InState(csWriting));
}

TEST(FormWriter, HandlersBoundInCodeAreWrittenByTheirNames)
{
    TTestForm form(nullptr);
    LoadText(form, treeDescription);
    // Binds the event to a published method of the form in code, the way a program would, instead
    // of through a description. MethodOf keeps the link to the method that a plain lambda lacks.
    form.Panel1->OnClick = MethodOf(&form, &TTestForm::Open1Click);
    EXPECT_NE(WrittenText(form).find("    OnClick = Open1Click\r\n"), std::string::npos);
}

// A description can refer to handlers, components and enum values by name alone, so anything
// without a usable name must stop the writer with EWriteError.
TEST(FormWriter, WhatADescriptionCannotHoldFailsAndWritesNothing)
{
    struct Case {
        std::function<void(TTestForm&)> change;
        std::string message;
    };
    // This menu has a name but no owner, so its refusal is due to its not belonging to the form.
    // It is declared outside the loop and outlives every form that refers to it.
    TMainMenu foreignMenu(nullptr);
    foreignMenu.SetName("MainMenu9");
    // The plain lambda has no method name to write, even though it can be called. The third case
    // is the reverse of the foreign menu: the menu belongs to the form but has lost its name. The
    // value 9 has no identifier among those of BevelOuter, so the message shows the number.
    const Case cases[] = {
        {[](TTestForm& f) { f.Panel1->OnClick = [](TObject*) {}; },
         "プロパティ Panel1.OnClick のハンドラはフォームの公開メソッドではありません"},
        {[&](TTestForm& f) { f.SetMenu(&foreignMenu); },
         "プロパティ Form1.Menu の参照先はフォームの名前のあるコンポーネントではありません"},
        {[](TTestForm& f) { f.FindComponent("MainMenu1")->SetName(""); },
         "プロパティ Form1.Menu の参照先はフォームの名前のあるコンポーネントではありません"},
        {[](TTestForm& f) { f.Panel1->SetBevelOuter(static_cast<TBevelCut>(9)); },
         "9 は Panel1.BevelOuter の値として不正です"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TTestForm form(nullptr);
        LoadText(form, treeDescription);
        c.change(form);
        rtl::TMemoryStream binary;
        try {
            WriteForm(form, binary);
            ADD_FAILURE() << "written";
        } catch (const rtl::EWriteError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        // Panel1 comes after the form's properties and all of Panel2, so its failures are found
        // late. The stream must still be empty, which means that output may reach it only after
        // the whole tree has been written successfully.
        EXPECT_EQ(binary.Length(), 0u);
        // Detaches the menu before the form is destroyed, so that the foreign menu, which lives
        // on, is not left tied to a form that is gone.
        form.SetMenu(nullptr);
    }
}
