// The extended rich edit control: the records its composition colours travel
// in, the exact requests of its window's creation, of each setter and of
// each copy on a control that answers the Far-East requests, which
// punctuation set a pc... property reads, and what a control that refuses
// those requests (Wine's) leaves of the settings.
#include "FarEastRichEdit.h"

#include "../formconv/ErrorMessage.h"
#include "../platform/TestForm.h"
#include "ExtMemo/CustomExtRichEdit.h"

#include "Application.h"
#include "Form.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace components;
using fareast::FarEastRequests;
using Requests = std::vector<std::string>;

namespace {

// Each group is text/background/effects in hexadecimal, in the order the records travel. Colours
// print as COLORREF values with blue in the top byte, so clRed appears as 0000FF and clBlue as
// FF0000.
const std::string black4 = "EM_SETIMECOLOR 000000/000000/0 000000/000000/0 000000/000000/0 000000/000000/0";

// A level's flag must reach the window before its sets are read, because the window answers with
// the sets of the mode in force. So 0x0F0 (level 1, 0x080, plus the three wrap bits 0x070)
// precedes the first four reads and 0x170 (level 2, 0x100, plus the same bits) the next four. The
// control's own flag word and colours follow this sequence, and tests append them.
const Requests creation = {
    "EM_SETOPTIONS 2 0x01000000",
    "EM_SETWORDWRAPMODE 0x0F0",
    "EM_GETPUNCTUATION 1 2048", "EM_GETPUNCTUATION 2 2048", "EM_GETPUNCTUATION 3 2048", "EM_GETPUNCTUATION 4 2048",
    "EM_SETWORDWRAPMODE 0x170",
    "EM_GETPUNCTUATION 1 2048", "EM_GETPUNCTUATION 2 2048", "EM_GETPUNCTUATION 3 2048", "EM_GETPUNCTUATION 4 2048",
};

// The requests that run makes.
Requests RequestsOf(const std::function<void()>& run)
{
    // The log is shared and keeps growing, so it is emptied first; requests from the setup or an
    // earlier step would otherwise count as made by run.
    fareast::State().requests.clear();
    run();
    return FarEastRequests();
}

// Puts the control on the answering window class but creates no window, so a test can change
// settings first and then call Handle() where it wants the creation requests to occur.
class ExtRichEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application().Initialize();
        // The state is one static object for the whole program; without this reset, flags, colours
        // and custom sets from the previous test would answer in this one.
        fareast::State() = {};
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 500, 300);
        edit = new fareast::TFarEast<TCustomExtRichEdit>(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 400, 200);
        // Taken before there is a window; reading the properties again would ask it.
        option = edit->WordWrapOption();
        colors = edit->ImeColors();
    }

    // Goes through the kept pointer, so a check sends nothing. With a window,
    // edit->WordWrapOption() sends EM_GETWORDWRAPMODE and replaces the stored flag word with the
    // answer.
    TWordWrapOption& Option() { return *option; }

    std::unique_ptr<TForm> form;
    TCustomExtRichEdit* edit = nullptr;
    TWordWrapOption* option = nullptr;
    TImeColors* colors = nullptr;
};

}  // namespace

TEST(ImeColorRecords, TravelAsResolvedRgbAndOneEffectBitAStyle)
{
    TImeColor color;
    EXPECT_EQ(color.icText(), clBlack);
    EXPECT_EQ(color.icBackground(), clBlack);
    EXPECT_EQ(color.Style(), 0u);
    color.SeticText(clRed);
    color.SeticBackground(clWindow);
    color.SetStyle(fsBold | fsStrikeOut);
    const COMPCOLOR record = color.ToCompColor();
    EXPECT_EQ(record.crText, RGB(255, 0, 0));
    // A system colour such as clWindow is resolved when the record is made, since the record
    // carries plain RGB values only.
    EXPECT_EQ(record.crBackground, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(record.dwEffects, static_cast<DWORD>(CFE_BOLD | CFE_STRIKEOUT));

    const struct {
        DWORD effects;
        TFontStyles style;
    } cases[] = {
        {0, 0}, {CFE_BOLD, fsBold}, {CFE_ITALIC, fsItalic}, {CFE_UNDERLINE, fsUnderline},
        {CFE_STRIKEOUT, fsStrikeOut}, {CFE_ITALIC | CFE_UNDERLINE | CFE_PROTECTED | CFE_LINK, fsItalic | fsUnderline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effects);
        TImeColor back;
        back.FromCompColor({0x123456, 0x654321, c.effects});
        EXPECT_EQ(back.icText(), 0x123456u);
        EXPECT_EQ(back.icBackground(), 0x654321u);
        EXPECT_EQ(back.Style(), c.style);
        // Only the low four effect bits have a style. CFE_ITALIC, CFE_UNDERLINE, CFE_PROTECTED and
        // CFE_LINK together are 0x36, which comes back as 0x6.
        EXPECT_EQ(back.ToCompColor().dwEffects, c.effects & 0xF);
    }
    TImeColor same;
    same.FromCompColor(record);
    EXPECT_FALSE(same.SameAs(color));  // clWindow came back as its RGB value
    same.SeticBackground(clWindow);
    EXPECT_TRUE(same.SameAs(color));
}

TEST_F(ExtRichEdits, EveryWindowCreationReadsTheLevelSetsAfreshAndSendsTheFlagsAndColours)
{
    // Without a window the setter only stores the flag word, 0x100, which creation sends after the
    // level sets have been read under 0x0F0 and 0x170.
    Option().SetPunctuationMode(wbfLevel2);
    edit->SetText(L"text");
    edit->SetModified(true);
    EXPECT_TRUE(FarEastRequests().empty());  // nothing goes anywhere without a window

    Requests expected = creation;
    expected.push_back("EM_SETWORDWRAPMODE 0x100");
    expected.push_back(black4);
    EXPECT_EQ(RequestsOf([&] { edit->Handle(); }), expected);
    // Twelve entries in three groups of four: custom sets at 0 to 3, level 1 at 4 to 7, level 2 at
    // 8 to 11. Within a group the order is following, leading, overflow, delimiter. Creation fills
    // only the two level groups, so the custom ones stay empty.
    const TPuncTbl& table = Option().PuncTable();
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(table[static_cast<std::size_t>(kind)], "");
        EXPECT_EQ(table[static_cast<std::size_t>(4 + kind)], fareast::level1Sets[static_cast<std::size_t>(kind)]);
        EXPECT_EQ(table[static_cast<std::size_t>(8 + kind)], fareast::level2Sets[static_cast<std::size_t>(kind)]);
    }
    // The modified flag was set before the window existed and has to survive the creation
    // requests; the false case is checked after RecreateWnd below.
    EXPECT_TRUE(edit->Modified());
    EXPECT_NE(SendMessageW(edit->WindowHandle(), EM_GETOPTIONS, 0, 0) & ECO_SELECTIONBAR, 0);

    // A new window: the same sequence, with the settings as they now stand.
    Option().SetWordWrapMode(1u << wbfOverflow);
    colors->Transfered()->SeticText(clBlue);
    edit->SetModified(false);
    // The last two expected requests are the flag word and the colours. Level 2 (0x100) with
    // overflow (0x040) gives 0x140, and Transfered is the third colour record.
    expected[expected.size() - 2] = "EM_SETWORDWRAPMODE 0x140";
    expected.back() = "EM_SETIMECOLOR 000000/000000/0 000000/000000/0 FF0000/000000/0 000000/000000/0";
    EXPECT_EQ(RequestsOf([&] { edit->RecreateWnd(); }), expected);
    EXPECT_FALSE(edit->Modified());
}

TEST_F(ExtRichEdits, EachSetterSendsWhatChangedAndNothingForAnUnchangedValue)
{
    edit->Handle();
    // Equal to the control's own Transfered colours when its step runs, because the steps before
    // it change only Untransfered and WatchingUntransfered.
    TImeColor sameColors;
    sameColors.CopyFrom(colors->Transfered());
    TImeColor otherColors;
    otherColors.SetStyle(fsItalic);
    // The steps build on each other, so their order matters: 0x080 becomes 0x0D0 with wrap (0x010)
    // and overflow (0x040), and a custom set then replaces the level bit by 0x200, giving 0x250. A
    // set's size counts its terminating zero, so two bytes are sent as 3 and an empty set as 1.
    const struct {
        const char* name;
        std::function<void()> act;
        Requests requests;
    } steps[] = {
        {"level 1 on a word of 0", [&] { Option().SetPunctuationMode(wbfLevel1); }, {"EM_SETWORDWRAPMODE 0x080"}},
        {"level 1 again", [&] { Option().SetPunctuationMode(wbfLevel1); }, {}},
        {"wrap and overflow", [&] { Option().SetWordWrapMode(1u << wbfWordWrap | 1u << wbfOverflow); },
         {"EM_SETWORDWRAPMODE 0x0D0"}},
        {"the same modes", [&] { Option().SetWordWrapMode(1u << wbfWordWrap | 1u << wbfOverflow); }, {}},
        {"a custom set", [&] { Option().SetpcFollowing("\x81\x41"); },
         {"EM_SETWORDWRAPMODE 0x250", "EM_SETPUNCTUATION 1 '\x81\x41' 3"}},
        {"the same set", [&] { Option().SetpcFollowing("\x81\x41"); }, {}},
        {"the same set from level 2",
         [&] {
             Option().SetPunctuationMode(wbfLevel2);
             // The custom entry still holds these bytes, so only the mode changes back to custom,
             // 0x150 to 0x250, and no EM_SETPUNCTUATION follows.
             Option().SetpcFollowing("\x81\x41");
         },
         {"EM_SETWORDWRAPMODE 0x150", "EM_SETWORDWRAPMODE 0x250"}},
        {"an empty set", [&] { Option().SetpcDelimiter("x"); Option().SetpcDelimiter(""); },
         {"EM_SETPUNCTUATION 4 'x' 2", "EM_SETPUNCTUATION 4 '' 1"}},
        {"a colour", [&] { colors->Untransfered()->SeticText(clRed); },
         {"EM_SETIMECOLOR 0000FF/000000/0 000000/000000/0 000000/000000/0 000000/000000/0"}},
        {"the same colour", [&] { colors->Untransfered()->SeticText(clRed); }, {}},
        {"a style", [&] { colors->WatchingUntransfered()->SetStyle(fsUnderline); },
         {"EM_SETIMECOLOR 0000FF/000000/0 000000/000000/0 000000/000000/0 000000/000000/4"}},
        {"a colour set like the own", [&] { colors->SetTransfered(&sameColors); }, {}},
        {"another colour set", [&] { colors->SetTransfered(&otherColors); },
         Requests(2, "EM_SETIMECOLOR 0000FF/000000/0 000000/000000/0 000000/000000/2 000000/000000/4")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(RequestsOf(step.act), step.requests);
    }
    EXPECT_EQ(Option().WrapFlags(), 0x250u);
    EXPECT_EQ(Option().PunctuationMode(), wbfCustom);
    EXPECT_EQ(Option().pcFollowing(), "\x81\x41");
}

TEST_F(ExtRichEdits, ASetTheWindowRefusesLeavesItsCustomEntryEmptyInTheCustomMode)
{
    edit->Handle();
    Option().SetPunctuationMode(wbfLevel2);
    // An accepted set first, which also switches to the custom mode. The refused one then needs no
    // flag request, and the empty entry afterwards shows that the earlier set is not restored.
    Option().SetpcLeading("\x81\x69");
    EXPECT_EQ(RequestsOf([&] { Option().SetpcLeading("refused"); }), Requests{"EM_SETPUNCTUATION 2 'refused' 8"});
    EXPECT_EQ(Option().pcLeading(), "");
    EXPECT_EQ(Option().PunctuationMode(), wbfCustom);
}

TEST_F(ExtRichEdits, ReadingTheOptionsTakesWhatTheWindowReports)
{
    edit->Handle();
    // Both level bits are on here: 0x1F0 is 0x100, 0x080 and the wrap bits 0x070. The mode then
    // reads as level 2.
    fareast::State().flags = 0x1F0;
    fareast::State().colors[1] = {RGB(1, 2, 3), RGB(4, 5, 6), CFE_BOLD | CFE_ITALIC};
    EXPECT_EQ(RequestsOf([&] { edit->WordWrapOption(); }), Requests{"EM_GETWORDWRAPMODE"});
    EXPECT_EQ(Option().WrapFlags(), 0x1F0u);
    EXPECT_EQ(Option().PunctuationMode(), wbfLevel2);
    EXPECT_EQ(RequestsOf([&] { edit->ImeColors(); }), Requests{"EM_GETIMECOLOR"});
    // WatchingTransfered is the second record, index 1 in the window's state. Calling ImeColors()
    // here asks the window once more.
    const TImeColor& color = *edit->ImeColors()->WatchingTransfered();
    EXPECT_EQ(color.icText(), RGB(1, 2, 3));
    EXPECT_EQ(color.icBackground(), RGB(4, 5, 6));
    EXPECT_EQ(color.Style(), static_cast<TFontStyles>(fsBold | fsItalic));
    // What a control reports is nothing new to send.
    EXPECT_EQ(fareast::Requests({"EM_SET"}), Requests{});
}

TEST_F(ExtRichEdits, APunctuationPropertyReadsTheModesEntryOrTheCustomOneWhileWritten)
{
    Option().SetPunctuationMode(wbfLevel2);
    EXPECT_EQ(Option().pcLeading(), "");  // entry 9: no window has reported it yet
    edit->Handle();
    EXPECT_EQ(Option().pcLeading(), fareast::level2Sets[1]);
    Option().SetPunctuationMode(wbfLevel1);
    EXPECT_EQ(Option().pcLeading(), fareast::level1Sets[1]);
    // Writes custom entry 1 and switches to the custom mode. Returning to level 2 leaves that
    // entry in place, which is why the writing state can still read it below.
    Option().SetpcLeading("\x81\x77");
    EXPECT_EQ(Option().pcLeading(), "\x81\x77");
    Option().SetPunctuationMode(wbfLevel2);
    EXPECT_EQ(Option().pcLeading(), fareast::level2Sets[1]);
    edit->SetWritingState(true);
    EXPECT_EQ(Option().pcLeading(), "\x81\x77");
    edit->SetWritingState(false);
}

TEST_F(ExtRichEdits, ACopyTakesEverySettingAndSendsTheCustomSetsUnderTheCustomMode)
{
    edit->Handle();
    // Belongs to no control, so its setters ask no window and even "refused" is stored as it
    // stands; only the copy into the control meets the refusal.
    TWordWrapOption source;
    source.SetpcFollowing("a");
    source.SetpcLeading("refused");
    source.SetpcOverflow("c");
    source.SetWordWrapMode(1u << wbfWordWrap);
    ASSERT_EQ(source.WrapFlags(), 0x210u);
    // The sets go out under a temporary 0x270, custom (0x200) with all wrap bits (0x070), and the
    // source's real word 0x210 comes last. All four sets are sent, even the empty delimiter.
    EXPECT_EQ(RequestsOf([&] { edit->SetWordWrapOption(&source); }),
              (Requests{"EM_SETWORDWRAPMODE 0x270", "EM_SETPUNCTUATION 1 'a' 2", "EM_SETPUNCTUATION 2 'refused' 8",
                        "EM_SETPUNCTUATION 3 'c' 2", "EM_SETPUNCTUATION 4 '' 1", "EM_SETWORDWRAPMODE 0x210"}));
    const TPuncTbl& table = Option().PuncTable();
    EXPECT_EQ(table[0], "a");
    EXPECT_EQ(table[1], "");  // refused
    EXPECT_EQ(table[2], "c");
    EXPECT_EQ(table[8], "");  // the source's level entries came along
    EXPECT_EQ(source.PuncTable()[1], "refused");

    // Colour sets: each of the four sends as it is copied, then the sets once more.
    TImeColors sourceColors;
    sourceColors.Transfered()->SeticText(clLime);
    const std::string before = black4;
    const std::string after = "EM_SETIMECOLOR 000000/000000/0 000000/000000/0 00FF00/000000/0 000000/000000/0";
    // Copying sends even when a record does not change: the first two copies leave all black, the
    // third brings lime into Transfered, the fourth repeats that state, and the fifth request is
    // for the sets as a whole.
    EXPECT_EQ(RequestsOf([&] { edit->SetImeColors(&sourceColors); }), (Requests{before, before, after, after, after}));
    EXPECT_EQ(RequestsOf([&] { colors->Untransfered()->CopyFrom(sourceColors.Transfered()); }),
              Requests{"EM_SETIMECOLOR 00FF00/000000/0 000000/000000/0 00FF00/000000/0 000000/000000/0"});
}

TEST_F(ExtRichEdits, AnotherClassIsRefusedWithTheAssignmentErrorAndChangesNothing)
{
    edit->Handle();
    // Gives the option a value other than its default, so that the check for 0x080 at the end
    // would notice a reset as well as a partial copy.
    Option().SetPunctuationMode(wbfLevel1);
    TImeColor color;
    color.SeticText(clRed);
    const struct {
        const char* name;
        std::function<void()> act;
        const char* message;
    } cases[] = {
        {"colour into option", [&] { option->CopyFrom(&color); },
         "TImeColor を TWordWrapOption に代入することはできません"},
        {"colour into sets", [&] { colors->CopyFrom(&color); }, "TImeColor を TImeColors に代入することはできません"},
        {"option into colour", [&] { colors->Untransfered()->CopyFrom(option); },
         "TWordWrapOption を TImeColor に代入することはできません"},
        {"nothing into option", [&] { edit->SetWordWrapOption(nullptr); },
         "nil を TWordWrapOption に代入することはできません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fareast::State().requests.clear();
        EXPECT_EQ(errormessage::MessageOf<rtl::EConvertError>(c.act), c.message);
        // Only requests that set something are ruled out; a property read while the assignment is
        // attempted may still ask the window.
        EXPECT_TRUE(fareast::Requests({"EM_SET"}).empty());
    }
    EXPECT_EQ(Option().WrapFlags(), 0x080u);
    EXPECT_EQ(colors->Untransfered()->icText(), clBlack);
}

TEST(ExtRichEditOnWine, TheRefusedRequestsEmptyTheCustomSetsAndReadTheFlagsAsZero)
{
    Application().Initialize();
    TForm form(nullptr);
    // The plain control, not TFarEast, so its requests reach the system's own rich edit class and
    // are not recorded.
    auto* edit = new TCustomExtRichEdit(&form);
    edit->SetParent(&form);
    TWordWrapOption& option = *edit->WordWrapOption();

    // Without a window: nothing is delivered, so no set is taken, while the
    // flag word and the colours wait for the window.
    option.SetPunctuationMode(wbfLevel1);
    option.SetWordWrapMode(1u << wbfWordBreak);
    option.SetpcFollowing("\x81\x41");
    EXPECT_EQ(option.pcFollowing(), "");
    edit->ImeColors()->Untransfered()->SeticText(clRed);
    // Without a window the stored word is returned as it is: custom (0x200), entered although the
    // set was not taken, with word break (0x020).
    EXPECT_EQ(edit->WordWrapOption()->WrapFlags(), 0x220u);

    // Wine's window refuses them all.
    edit->Handle();
    for (int entry = 4; entry < 12; ++entry)
        EXPECT_EQ(option.PuncTable()[static_cast<std::size_t>(entry)], "");
    option.SetpcOverflow("\x81\x42");
    EXPECT_EQ(option.PuncTable()[2], "");
    EXPECT_EQ(option.PunctuationMode(), wbfCustom);
    // The answer to EM_GETWORDWRAPMODE is the flag word itself, so a refusal reads as 0 and
    // overwrites the stored flags. A word of 0 then counts as level 2.
    EXPECT_EQ(edit->WordWrapOption()->WrapFlags(), 0u);
    EXPECT_EQ(option.PunctuationMode(), wbfLevel2);
    // The colours travel in records instead of the return value, and the refused request leaves
    // the stored red untouched.
    EXPECT_EQ(edit->ImeColors()->Untransfered()->icText(), clRed);
}
