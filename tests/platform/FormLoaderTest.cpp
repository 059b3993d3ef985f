// Building component trees from form descriptions.
#include "TestForm.h"

#include "Application.h"
#include "FormWriter.h"
#include "formconv/Writer.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using testing_forms::LoadText;
using testing_forms::TTestForm;

namespace {

// Records what it sees while a description is read into it.
class TLoadProbe : public TComponent {
    PLATFORM_CLASS(TLoadProbe, TComponent)
public:
    explicit TLoadProbe(TComponent* owner) : TComponent(owner) {}

    int Value() const { return value_; }
    // Besides storing the value, notes whether the component was both loading and reading at that
    // moment, so a test can tell afterwards in which state the loader called the setter.
    void SetValue(int value)
    {
        value_ = value;
        loadingWhenSet = InState(csLoading) && InState(csReading);
    }
    TComponent* Buddy() const { return buddy_; }
    // Keeps a plain reference to another component without owning it.
    void SetBuddy(TComponent* buddy) { buddy_ = buddy; }
    double Ratio() const { return ratio_; }
    void SetRatio(double ratio) { ratio_ = ratio; }
    const std::wstring& Text() const { return text_; }
    void SetText(const std::wstring& text) { text_ = text; }
    // Takes a snapshot of the reference and of the reading state at the moment of the
    // notification. Looking at them after the load would not show whether the reference was
    // already resolved when Loaded ran.
    void Loaded() override
    {
        TComponent::Loaded();
        buddyWhenLoaded = buddy_;
        readingWhenLoaded = InState(csReading);
    }

    // The starting values are the opposite of what the tests expect, so a setter or a Loaded that
    // is not called at all fails them too.
    bool loadingWhenSet = false;
    TComponent* buddyWhenLoaded = nullptr;
    bool readingWhenLoaded = true;

private:
    int value_ = 0;
    TComponent* buddy_ = nullptr;
    double ratio_ = 0;
    std::wstring text_;
};

// The names given here are the ones a description uses. Each kind decides which stored values the
// property accepts, which the tests of matching and unsuitable values rely on.
const TClassInfo& TLoadProbe::StaticClass()
{
    return DefineClass<TLoadProbe>([](TPublisher<TLoadProbe>& p) {
        p.Integer("Value", &TLoadProbe::Value, &TLoadProbe::SetValue)
            .Component<TComponent>("Buddy", &TLoadProbe::Buddy, &TLoadProbe::SetBuddy)
            .Float("Ratio", &TLoadProbe::Ratio, &TLoadProbe::SetRatio)
            .String("Text", &TLoadProbe::Text, &TLoadProbe::SetText);
    });
}

// "テスト" in Shift-JIS, as a description stores it.
const std::string testInSjis = "\x83\x65\x83\x58\x83\x67";

// One description serves several tests. It refers forward on purpose: Buddy names Label1 and Menu
// names MainMenu1 before either object has been read. The failure cases replace pieces of this
// text, so its wording and indentation must stay in step with their search strings.
const std::string description =
    "object Form1: TTestForm\r\n"
    "  Left = 10\r\n"
    "  Top = 20\r\n"
    "  Width = 400\r\n"
    "  Height = 300\r\n"
    "  Caption = '" + testInSjis + "'\r\n"
    "  Font.Charset = SHIFTJIS_CHARSET\r\n"
    "  Font.Color = clWindowText\r\n"
    "  Font.Height = -15\r\n"
    "  Font.Name = 'Arial'\r\n"
    "  Font.Style = [fsBold, fsItalic]\r\n"
    "  Menu = MainMenu1\r\n"
    "  OnCreate = FormCreate\r\n"
    "  object Probe1: TLoadProbe\r\n"
    "    Value = 7\r\n"
    "    Buddy = Label1\r\n"
    "  end\r\n"
    "  object Panel1: TPanel\r\n"
    "    Left = 0\r\n"
    "    Top = 0\r\n"
    "    Width = 400\r\n"
    "    Height = 40\r\n"
    "    Align = alTop\r\n"
    "    BevelOuter = bvNone\r\n"
    "    Color = 12173220\r\n"
    "    OnClick = Panel1Click\r\n"
    "    object Label1: TLabel\r\n"
    "      Left = 8\r\n"
    "      Top = 8\r\n"
    "      Caption = 'InFile'\r\n"
    "      Font.Color = clNavy\r\n"
    "      ParentColor = False\r\n"
    "    end\r\n"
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
    "end\r\n";

class FormLoader : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The loader finds the class of a nested object
    // by name, so "object Probe1: TLoadProbe" can be built only after this registration.
    static void SetUpTestSuite() { RegisterComponentClass(TLoadProbe::StaticClass()); }
};

}  // namespace

// Follows one description through every part of the result: plain and dotted properties, sets,
// parents and owners, references, and handlers that can be called.
TEST_F(FormLoader, BuildsTheTreeWithNestedObjectsDottedPropertiesSetsAndEvents)
{
    TTestForm form(nullptr);
    LoadText(form, description);

    EXPECT_EQ(form.Name(), "Form1");
    // The description holds Shift-JIS bytes, and the property gives wide characters, so the text
    // was converted on the way in.
    EXPECT_EQ(form.Caption(), L"テスト");
    EXPECT_EQ(form.BoundsRect().left, 10);
    EXPECT_EQ(form.Width(), 400);
    EXPECT_EQ(form.Font()->Name(), L"Arial");
    EXPECT_EQ(form.Font()->Height(), -15);
    EXPECT_EQ(form.Font()->Charset(), SHIFTJIS_CHARSET);
    EXPECT_EQ(form.Font()->Style(), static_cast<TFontStyles>(fsBold | fsItalic));

    // Fields of the form receive their components; nesting gives the parents.
    ASSERT_NE(form.Panel1, nullptr);
    ASSERT_NE(form.Label1, nullptr);
    EXPECT_EQ(form.Panel1->Parent(), &form);
    EXPECT_EQ(form.Label1->Parent(), form.Panel1);
    // The owner is the form even though the parent is the panel: nesting in the description sets
    // the parent, while the root owns the components at every depth.
    EXPECT_EQ(form.Label1->Owner(), &form);
    EXPECT_EQ(form.Panel1->Align(), alTop);
    EXPECT_EQ(form.Panel1->BevelOuter(), bvNone);
    // The description gives the colour in decimal: 12173220 is 185 * 65536 + 191 * 256 + 164,
    // which is 0xB9BFA4.
    EXPECT_EQ(form.Panel1->Color(), 0xB9BFA4u);
    EXPECT_EQ(form.Label1->Caption(), L"InFile");
    EXPECT_EQ(form.Label1->Font()->Color(), clNavy);
    // The rest of the label's font came from its parent before Font.Color was set.
    EXPECT_EQ(form.Label1->Font()->Name(), L"Arial");
    // The description has no ParentFont line for the label. Setting Font.Color is what ends the
    // sharing, whereas ParentColor below is switched off explicitly.
    EXPECT_FALSE(form.Label1->ParentFont());
    EXPECT_FALSE(form.Label1->ParentColor());

    // References are resolved; events call the form's handlers.
    auto* menu = dynamic_cast<TMainMenu*>(form.FindComponent("MainMenu1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(form.Menu(), menu);
    ASSERT_EQ(menu->Items()->Count(), 1);
    TMenuItem* file = menu->Items()->Items(0);
    EXPECT_EQ(file->Caption(), L"File(&F)");
    ASSERT_EQ(file->Count(), 1);
    // 16463 is 16384 + 79: the Ctrl flag plus the code of the letter O.
    EXPECT_EQ(file->Items(0)->ShortCut(), scCtrl | 'O');
    // The search starts at the menu's root items and must go down through File, since the item
    // with the shortcut is one level below it.
    EXPECT_EQ(menu->Items()->FindShortCut(scCtrl | 'O'), file->Items(0));
    file->Items(0)->Click();
    ASSERT_TRUE(form.Panel1->OnClick);
    form.Panel1->OnClick(form.Panel1);
    ASSERT_TRUE(form.OnCreate);
    form.OnCreate(&form);
    // The three calls were made in this order, one through the menu item's Click and two by
    // invoking the event directly.
    EXPECT_EQ(form.calls, (std::vector<std::string>{"Open1Click", "Panel1Click Panel1", "FormCreate"}));
}

// A load has two phases: properties are set while the component is loading and reading, then
// Loaded is called once reading is over and the references are in place.
TEST_F(FormLoader, SetsPropertiesWhileLoadingAndNotifiesAfterReferencesResolve)
{
    TTestForm form(nullptr);
    LoadText(form, description);
    auto* probe = dynamic_cast<TLoadProbe*>(form.FindComponent("Probe1"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Value(), 7);
    EXPECT_TRUE(probe->loadingWhenSet);
    // Label1 comes later in the stream than the reference to it.
    EXPECT_EQ(probe->buddyWhenLoaded, form.Label1);
    EXPECT_FALSE(probe->readingWhenLoaded);
    // The form owns the nested components as well, so this loop also reaches those inside the
    // panel.
    for (int i = 0; i < form.ComponentCount(); ++i)
        EXPECT_FALSE(form.Components(i)->InState(csLoading)) << form.Components(i)->Name();
    EXPECT_FALSE(form.InState(csLoading));
}

// Each case spoils one spot of the good description and expects the exact message, including the
// full path of the property, such as Panel1.Font.Bogus.
TEST_F(FormLoader, FailsWithAMessageThatNamesWhatIsUnknown)
{
    struct Case {
        std::string from, to, message;
    };
    // Close pairs keep the kinds of failure apart. Nowhere is a method that is not found, while
    // FormCloseQuery is found but does not fit OnClick; MainMenu9 is missing, while Panel1 exists
    // but is no menu. Align.Bogus asks for a member of a property that is not an object and is
    // reported as an unknown property. The last case shows that the root's class name must be that
    // of the form being loaded.
    const Case cases[] = {
        {"object Panel1: TPanel", "object Panel1: TNoSuchPanel", "クラス TNoSuchPanel が見つかりません"},
        {"    BevelOuter = bvNone", "    Bogus = 1", "プロパティ Panel1.Bogus が存在しません"},
        {"    BevelOuter = bvNone", "    Font.Bogus = 1", "プロパティ Panel1.Font.Bogus が存在しません"},
        {"    BevelOuter = bvNone", "    Align.Bogus = 1", "プロパティ Panel1.Align.Bogus が存在しません"},
        {"    Align = alTop", "    Align = alMiddle", "alMiddle は Panel1.Align の値として不正です"},
        {"[fsBold, fsItalic]", "[fsBold, fsHeavy]", "fsHeavy は Form1.Font.Style の値として不正です"},
        {"    Color = 12173220", "    Color = clNoSuchColor", "clNoSuchColor は Panel1.Color の値として不正です"},
        {"OnClick = Panel1Click", "OnClick = Nowhere", "メソッド TTestForm.Nowhere が見つかりません"},
        {"OnClick = Panel1Click", "OnClick = FormCloseQuery",
         "プロパティ Panel1.OnClick = FormCloseQuery の値の型が違います"},
        {"Menu = MainMenu1", "Menu = MainMenu9", "コンポーネント MainMenu9 が見つかりません"},
        {"Menu = MainMenu1", "Menu = Panel1", "プロパティ Form1.Menu = Panel1 の値の型が違います"},
        {"    Left = 0", "    Left = 'zero'", "プロパティ Panel1.Left の値の型が違います"},
        {"object Form1: TTestForm", "object Form1: TForm", "クラス TForm が見つかりません"},
    };
    for (const Case& c : cases) {
        std::string text = description;
        // Finds the first occurrence only. That is why some search strings carry leading spaces: "
        // Left = 0" with four spaces is the panel's line, whereas the form's own Left is indented
        // by two.
        const std::size_t at = text.find(c.from);
        // Stops the test if the description no longer has the text to replace; otherwise an
        // unchanged description would load and the failure would point at the loader.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        // A new form for each case, so that nothing a failed load has built or set can reach the
        // next one.
        auto form = std::make_unique<TTestForm>(nullptr);
        try {
            LoadText(*form, text);
            ADD_FAILURE() << "loaded: " << c.to;
        } catch (const rtl::EReadError& e) {
            EXPECT_EQ(e.what(), c.message) << c.to;
        }
        // The loading state has to be cleared on the way out of an exception too, not just after a
        // complete load.
        EXPECT_FALSE(form->InState(csLoading)) << c.to;
    }
}

// The four bytes are the whole stream, with no class name or properties after them. The error must
// arrive as the same EReadError type that the loader uses for its own failures.
TEST_F(FormLoader, ReadErrorsOfTheStreamPassThrough)
{
    TTestForm form(nullptr);
    rtl::TMemoryStream notAForm(std::string_view("TPF1"));
    EXPECT_THROW(LoadForm(form, notAForm), rtl::EReadError);
}

namespace {

// A bare stream of a TLoadProbe root with one property record.
std::string ProbeStream(const char* property, const std::function<void(formconv::TWriter&)>& putValue)
{
    rtl::TMemoryStream stream;
    {
        // The writer lives in an inner block so that it is destroyed before ToString reads the
        // stream; whatever it still has to put out at its end is then included.
        formconv::TWriter writer(stream, 4096);
        writer.PutSignature();
        writer.PutShortString("TLoadProbe");
        writer.PutShortString("Probe1");
        writer.PutShortString(property);
        // Must write exactly one complete value with its type tag. Anything more or less would
        // shift the end markers that follow.
        putValue(writer);
        // The first marker ends the property list, the second the list of child objects, which is
        // empty here.
        writer.PutEndMarker();
        writer.PutEndMarker();
    }
    return stream.ToString();
}

}  // namespace

// The stored form of a value need not be the property's own type: it is enough that the property
// can hold the value. The streams are built by hand to fix the exact stored form.
TEST_F(FormLoader, ValuesOfTheNewerDesignersLoadIntoPropertiesOfTheirKind)
{
    struct Case {
        const char* property;
        std::function<void(formconv::TWriter&)> putValue;
        std::function<void(const TLoadProbe&)> check;
    };
    const double quarter = 0.25;
    // 1 << 40 needs more than 32 bits, which Tag can hold. The number 5 is stored in eight bytes,
    // lowest first, and still fits the int Value. The text takes 9 bytes in UTF-8 against 10 in
    // UTF-16. Currency counts ten-thousandths, so 12500 reads as 1.25, and a whole number is
    // accepted for a floating point property.
    const Case cases[] = {
        {"Tag", [](formconv::TWriter& w) { w.PutInt64(std::int64_t{1} << 40); },
         [](const TLoadProbe& p) { EXPECT_EQ(p.Tag(), std::int64_t{1} << 40); }},
        {"Value", [](formconv::TWriter& w) { w.PutTag(formconv::tgInt64), w.PutBytes("\x05\0\0\0\0\0\0\0", 8); },
         [](const TLoadProbe& p) { EXPECT_EQ(p.Value(), 5); }},
        // Its UTF-8 is shorter than its UTF-16: a UTF-8 string.
        {"Text", [](formconv::TWriter& w) { w.PutUnicodeString(u"印刷..."); },
         [](const TLoadProbe& p) { EXPECT_EQ(p.Text(), L"印刷..."); }},
        {"Ratio", [&](formconv::TWriter& w) { w.PutTag(formconv::tgDouble), w.PutBytes(&quarter, 8); },
         [](const TLoadProbe& p) { EXPECT_EQ(p.Ratio(), 0.25); }},
        {"Ratio", [](formconv::TWriter& w) { w.PutExtended(2.5L); },
         [](const TLoadProbe& p) { EXPECT_EQ(p.Ratio(), 2.5); }},
        {"Ratio", [](formconv::TWriter& w) { w.PutCurrency(12500); },
         [](const TLoadProbe& p) { EXPECT_EQ(p.Ratio(), 1.25); }},
        {"Ratio", [](formconv::TWriter& w) { w.PutInteger(3); },
         [](const TLoadProbe& p) { EXPECT_EQ(p.Ratio(), 3.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        rtl::TMemoryStream stream(ProbeStream(c.property, c.putValue));
        // The root need not be a form: any component whose class matches the stream's can be
        // loaded into.
        TLoadProbe probe(nullptr);
        LoadForm(probe, stream);
        c.check(probe);
    }
}

// The counterpart of the previous test: a value is refused when the property cannot take it, not
// cut down or converted.
TEST_F(FormLoader, ValuesThatTheirPropertyCannotHoldFail)
{
    struct Case {
        const char* property;
        std::function<void(formconv::TWriter&)> putValue;
    };
    const double half = 0.5;
    // 1 << 40 would lose its upper bits in an int, and 0.5 its fraction. A number is not turned
    // into text, nor is the text "1.5" parsed as a number, although its characters would allow it.
    const Case cases[] = {
        // Value is an int.
        {"Value", [](formconv::TWriter& w) { w.PutInt64(std::int64_t{1} << 40); }},
        {"Value", [&](formconv::TWriter& w) { w.PutTag(formconv::tgDouble), w.PutBytes(&half, 8); }},
        {"Text", [](formconv::TWriter& w) { w.PutInteger(1); }},
        {"Ratio", [](formconv::TWriter& w) { w.PutString("1.5"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        rtl::TMemoryStream stream(ProbeStream(c.property, c.putValue));
        TLoadProbe probe(nullptr);
        try {
            LoadForm(probe, stream);
            ADD_FAILURE() << "loaded";
        } catch (const rtl::EReadError& e) {
            // The probe was created without a name, so the "Probe1" in the message comes from the
            // stream: the name is already set when the first property is read.
            EXPECT_EQ(e.what(), "プロパティ Probe1." + std::string(c.property) + " の値の型が違います");
        }
    }
}

// Writer and loader must agree on the binary form, so the values are ones that need its less
// common kinds: a fraction, a text that Shift-JIS cannot hold because of its last letter, and an
// integer wider than 32 bits.
TEST_F(FormLoader, WhatTheWriterWritesLoadsBack)
{
    TLoadProbe probe(nullptr);
    probe.SetName("Probe1");
    // One eighth is exact in binary, so the value read back can be compared for equality.
    probe.SetRatio(0.125);
    probe.SetText(L"印刷\u00e9");
    probe.SetTag(std::int64_t{1} << 40);
    rtl::TMemoryStream stream;
    WriteForm(probe, stream);
    // Writing leaves the position behind the data, and loading reads from the current position, so
    // the stream has to be rewound.
    stream.SetPosition(0);
    TLoadProbe loaded(nullptr);
    LoadForm(loaded, stream);
    EXPECT_EQ(loaded.Ratio(), 0.125);
    EXPECT_EQ(loaded.Text(), L"印刷\u00e9");
    EXPECT_EQ(loaded.Tag(), std::int64_t{1} << 40);
}
