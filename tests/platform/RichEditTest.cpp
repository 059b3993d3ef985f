// The rich edit control on real windows: its text, lines, positions and
// selection in one unit, state kept across window re-creation, files of code
// page 932 saved back byte for byte, large texts, the real clipboard, events
// and keys from real input, the font, and a form description that sets it up.
#include "TestForm.h"
#include "UserInput.h"

#include "../formconv/ErrorMessage.h"
#include "Application.h"
#include "Clipboard.h"
#include "Edit.h"
#include "FormWriter.h"
#include "RichEdit.h"
#include "TextPiece.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <richedit.h>
#include <string>
#include <vector>

using namespace platform;
using namespace testing_forms;

namespace {

std::string Saved(const TRichEdit& edit)
{
    rtl::TMemoryStream stream;
    edit.Lines()->SaveToStream(stream);
    return stream.ToString();
}

// The stream is gone when this returns, though the window may still be taking in pieces of the
// text. The control therefore has to hold the rest itself and cannot go back to the stream.
void Load(TRichEdit& edit, const std::string& bytes)
{
    rtl::TMemoryStream stream(bytes);
    edit.Lines()->LoadFromStream(stream);
}

// Lines of many kinds, each short (a line of tens of thousands of units
// takes Wine's control many seconds whichever way it goes in): empty ones,
// tabs, characters beyond the first 65536 in surrogate pairs, and no line
// end at the end.
std::wstring LargeText()
{
    // Well over half a million units, so that the text goes in by pieces. \xD840\xDC0B is one
    // character, U+2000B, in two units. Each fiftieth line is followed by an empty one, and the
    // number in a line makes it differ from its neighbours.
    std::wstring text;
    for (int line = 1; text.size() < 600'000; ++line)
        text += L"  Caption = '\x30D5\x30A1\x30A4\x30EB\t\xD840\xDC0B" + std::to_wstring(line) +
                (line % 50 == 0 ? L"'\r\n\r\n" : L"'\r\n");
    return text + L"last";
}

// The same kind of text as bytes of code page 932, which a save writes back.
std::string LargeFile()
{
    // Each line ends with CR LF, the last one too, so the number of '\n' bytes is the number of
    // lines.
    std::string bytes;
    for (int line = 1; bytes.size() < 600'000; ++line)
        bytes += "  Caption = '\x83\x74\x83\x40\x83\x43\x83\x8B " + std::to_string(line) + "'\r\n";
    return bytes;
}

// The positions the window itself holds, whatever the control has still to load.
int WindowLength(const TRichEdit& edit)
{
    // 1200 is the code page number of UTF-16, so the count is in units. Without GTL_USECRLF a line
    // end counts as one, the same way TextLength counts, and the two can be compared.
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<int>(SendMessageW(edit.WindowHandle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
}

// Hands out the messages until the window holds the whole text (a minute at most).
void LoadRest(const TRichEdit& edit)
{
    const ULONGLONG until = GetTickCount64() + 60'000;
    while (edit.Loading() && GetTickCount64() < until) {
        Application().ProcessMessages();
        Sleep(1);
    }
    // A failed ASSERT leaves only this function. The test that called it goes on and then fails at
    // its own checks.
    ASSERT_FALSE(edit.Loading());
}

// Hands out the messages one at a time until the window holds the whole
// text (a minute at most): the lengths it held, from the first piece on.
std::vector<int> PiecesToTheEnd(const TRichEdit& edit)
{
    // The first entry is taken before any message is handed out, so it is the length that was on
    // show as soon as the text was set.
    std::vector<int> lengths{WindowLength(edit)};
    const ULONGLONG until = GetTickCount64() + 60'000;
    MSG msg;
    while (edit.Loading() && GetTickCount64() < until) {
        // One message at a time, with a look at the length after each: draining the queue in one
        // go could hide several pieces behind a single new length.
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            Sleep(1);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if (WindowLength(edit) != lengths.back())
            lengths.push_back(WindowLength(edit));
    }
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_FALSE(edit.Loading());
    return lengths;
}

// The keys' messages and nothing else: no piece of a text goes in meanwhile.
void HandKeys()
{
    MSG msg;
    // TranslateMessage posts the WM_CHAR of a key press, which lies in the same range of messages,
    // so the loop picks it up as well.
    while (PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// SetUp makes the controls but asks for no window. A test makes one when it needs it, with
// Handle() or ShowAndFocus(), and can so check what the control does before that.
class RichEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application().Initialize();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 500, 400);
        edit = new TRichEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 400, 300);
    }

    // Real key strokes go to the focused control of the foreground window, so both have to be in
    // place, and the messages this causes handled, before the first Press.
    void ShowAndFocus()
    {
        form->Show();
        SetForegroundWindow(form->WindowHandle());
        edit->SetFocus();
        Application().ProcessMessages();
    }

    // Tests read the result directly after Press. Those that use userinput::SendKeys call HandKeys
    // themselves, to choose which messages are handled in between.
    static void Press(std::initializer_list<WORD> keys) { userinput::Keys(keys); }

    std::unique_ptr<TForm> form;
    // Owned by the form, which is made anew for each test.
    TRichEdit* edit = nullptr;
};

}  // namespace

TEST_F(RichEdits, TextSelectionAndModifiedFlagSurviveEveryReCreation)
{
    // Each act has to leave the control with a window other than the one it had before.
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"the first window", [&] { edit->Handle(); }},
        {"scroll bars", [&] { edit->SetScrollBars(ssBoth); }},
        {"plain text", [&] { edit->SetPlainText(true); }},
        {"destroyed and made again", [&] { edit->DestroyHandle(); edit->Handle(); }},
        {"the parent's window", [&] { form->RecreateWnd(); }},
    };
    // Set while there is no window yet.
    edit->SetText(L"object Form1: TForm1\r\n  Caption = '\x30D5\x30A1\x30A4\x30EB'\r\nend");
    const std::wstring text = edit->Text();
    // The selection of nine units starts at 30 and moves on by one a step, and the flag flips. A
    // value left over from the step before would therefore not pass.
    int start = 30;
    bool modified = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // In the first step there is no window yet, so the control has to keep the selection and
        // the flag itself and hand them to the window once it is made.
        edit->SetSelStart(start);
        edit->SetSelLength(9);
        edit->SetModified(modified);
        const std::wstring selected = edit->SelText();
        const HWND before = edit->WindowHandle();
        step.act();
        ASSERT_TRUE(edit->HandleAllocated());
        EXPECT_NE(edit->WindowHandle(), before);
        EXPECT_EQ(edit->Text(), text);
        EXPECT_EQ(edit->SelStart(), start);
        EXPECT_EQ(edit->SelLength(), 9);
        EXPECT_EQ(edit->SelText(), selected);
        EXPECT_EQ(edit->Modified(), modified);
        ++start;
        modified = !modified;
    }
    // The last step started at 34. The first line takes 0 to 19 and its line end 20, and "
    // Caption = '" takes 21 to 33. From 34 on come four katakana, the quote, one unit for the line
    // end and "end": nine units.
    EXPECT_EQ(edit->SelText(), L"\x30D5\x30A1\x30A4\x30EB'\rend");
}

TEST_F(RichEdits, PositionsLineIndexesSelectionAndTextCountTheSameUnits)
{
    // あいabc, a line end, an ideographic space and x, an empty line, last.
    Load(*edit, "\x82\xA0\x82\xA2" "abc\r\n\x81\x40x\r\n\r\nlast");
    // EM_GETLINECOUNT and EM_LINEINDEX count lines on the screen. Only without wrapping are these
    // the same as the lines of the text.
    edit->SetWordWrap(false);
    HWND window = edit->Handle();
    // The line end counts as one unit though the file has two bytes for it. The zero units of the
    // empty line are left out of the sum, which comes to 14.
    EXPECT_EQ(edit->TextLength(), 5 + 1 + 2 + 1 + 1 + 4);
    const std::vector<std::wstring> lines = edit->Lines()->ToVector();
    // The literal is split before abc because a, b and c are hexadecimal digits and would be read
    // as part of the escape.
    ASSERT_EQ(lines, (std::vector<std::wstring>{L"\x3042\x3044" L"abc", L"\x3000x", L"", L"last"}));
    EXPECT_EQ(SendMessageW(window, EM_GETLINECOUNT, 0, 0), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int start = static_cast<int>(SendMessageW(window, EM_LINEINDEX, static_cast<WPARAM>(i), 0));
        const int length = static_cast<int>(lines[static_cast<std::size_t>(i)].size());
        EXPECT_EQ(edit->TextRange(start, start + length), lines[static_cast<std::size_t>(i)]);
        edit->SetSelStart(start);
        // One unit more than the line takes in its line end, read as "\r". The last line has none,
        // so there the selection stops at the end of the text.
        edit->SetSelLength(length + 1);
        EXPECT_EQ(SendMessageW(window, EM_EXLINEFROMCHAR, 0, edit->SelStart()), i);
        EXPECT_EQ(edit->SelText(), lines[static_cast<std::size_t>(i)] + (i < 3 ? L"\r" : L""));
    }
    // Five units and one line end put the second line at 6; counting CR and LF apart would give 7.
    EXPECT_EQ(SendMessageW(window, EM_LINEINDEX, 1, 0), 6);
    edit->SelectAll();
    EXPECT_EQ(edit->SelLength(), edit->TextLength());
    EXPECT_EQ(edit->SelText(), edit->TextRange(0, edit->TextLength()));
}

// The same steps run on a control with a window and on one without, and both have to give the same
// text and the same lines after each.
TEST_F(RichEdits, LinesAreTheControlsParagraphsWithOrWithoutAWindow)
{
    const std::wstring longLine(300, L'w');
    struct Step {
        const char* name;
        std::function<void(TStrings&)> act;
        // What the text must be after the step, or null where it is enough that both controls
        // agree.
        const wchar_t* text;
    };
    // The steps build on one another, each starting from the text the last one left. Adding to
    // "a\r\nb", whose last line is open, first ends that line and leaves the new one open too;
    // adding after an ended line ends the new line as well.
    const Step steps[] = {
        {"add to nothing", [](TStrings& l) { l.Add(L"b"); }, L"b\r\n"},
        {"add after an ended line", [](TStrings& l) { l.Add(L""); }, L"b\r\n\r\n"},
        {"insert first", [](TStrings& l) { l.Insert(0, L"a"); }, L"a\r\nb\r\n\r\n"},
        {"delete the empty last", [](TStrings& l) { l.Delete(2); }, L"a\r\nb\r\n"},
        {"text without a final line end", [](TStrings& l) { l.SetText(L"a\nb"); }, L"a\r\nb"},
        {"add after an open line", [](TStrings& l) { l.Add(L"c"); }, L"a\r\nb\r\nc"},
        {"delete the open last line", [](TStrings& l) { l.Delete(2); }, L"a\r\nb"},
        {"insert a text of two lines", [](TStrings& l) { l.Insert(1, L"x\r\ny"); }, L"a\r\nx\r\ny\r\nb"},
        {"delete inside", [](TStrings& l) { l.Delete(1); }, L"a\r\ny\r\nb"},
        {"a long line", [&](TStrings& l) { l.Insert(1, longLine); }, nullptr},
        {"assign", [](TStrings& l) { l.Assign({L"p", L"q"}); }, L"p\r\nq\r\n"},
        {"clear", [](TStrings& l) { l.Clear(); }, L""},
    };
    // It has no parent, and no step may make a window for it, which the check in the loop watches.
    auto* windowless = new TRichEdit(form.get());
    windowless->SetBounds(10, 10, 200, 100);
    edit->Handle();  // wraps the long line on the screen
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (TRichEdit* control : {edit, windowless}) {
            step.act(*control->Lines());
            if (step.text != nullptr) {
                EXPECT_EQ(control->Text(), step.text);
            }
        }
        EXPECT_FALSE(windowless->HandleAllocated());
        EXPECT_EQ(edit->Text(), windowless->Text());
        EXPECT_EQ(edit->Lines()->ToVector(), windowless->Lines()->ToVector());
    }
    edit->Lines()->SetText(L"first\r\n" + longLine);
    // The long line wraps, so the window counts more than two lines, while Lines still counts two
    // paragraphs and gives back the long one unbroken.
    EXPECT_GT(SendMessageW(edit->WindowHandle(), EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(edit->Lines()->Count(), 2);
    EXPECT_EQ((*edit->Lines())[1], longLine);
    // An index just past the last line reads as an empty string and does not throw; the same holds
    // for index 0 of an empty text.
    EXPECT_EQ((*edit->Lines())[2], L"");
    edit->Lines()->Clear();
    EXPECT_EQ((*edit->Lines())[0], L"");
}

TEST_F(RichEdits, FilesOfCodePage932ComeBackByteForByte)
{
    struct Case {
        const char* name;
        std::string bytes;
        // Empty where the save must give back the very bytes that were loaded; filled only where
        // line ends are made uniform.
        std::string saved;
    };
    // The NUL case gives its length of 5 because a string made from a bare literal would end at
    // the NUL. In the last case a lone LF and a lone CR each become CR LF, and "\r\r\n" is two
    // line ends with an empty line between them.
    const Case cases[] = {
        {"a Japanese text form", "object Form1: TForm1\r\n  Caption = '\x83\x74\x83\x40\x83\x43\x83\x8B'\r\nend\r\n", ""},
        {"no final line end", "\x93\xfa\x96\x7b\x8c\xea\r\n\x81\x40", ""},
        {"empty lines only", "\r\n\r\n", ""},
        {"nothing", "", ""},
        {"tabs and control characters", "\ta\x01\x0b\x0c\x1f\r\n", ""},
        {"bytes that are no character", "caf\xE9'\r\n\x82'\x85\x40\xA0\r\nend\x82", ""},
        {"characters saved as other codes", "\xED\x40\x87\x90\xEE\xF9\r\n", ""},
        {"NUL", std::string("a\0b\r\n", 5), ""},
        {"a text that looks like rich text", "{\\rtf1 plain}\r\n", ""},
        {"LF and CR line ends", "a\nb\rc\r\r\nd", "a\r\nb\r\nc\r\n\r\nd"},
    };
    edit->Handle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set first, so that the check below shows the load clearing it.
        edit->SetModified(true);
        Load(*edit, c.bytes);
        EXPECT_FALSE(edit->Modified());
        EXPECT_FALSE(edit->CanUndo());
        const std::string expected = c.saved.empty() ? c.bytes : c.saved;
        EXPECT_EQ(Saved(*edit), expected);
        // The second save shows that moving the text to a new window loses nothing either, not
        // even bytes that are no character.
        edit->RecreateWnd();
        EXPECT_EQ(Saved(*edit), expected);
    }
    Load(*edit, "\x83\x74\x83\x40\xE9");
    // 0xE9 starts a character of two bytes, but none follows. The byte is kept as the lone
    // surrogate 0xDC00 + 0xE9 = 0xDCE9, which no valid text contains, so a save can tell it apart
    // and write the byte back.
    EXPECT_EQ(edit->Text(), L"\x30D5\x30A1\xDCE9");
}

TEST_F(RichEdits, APastedCharacterTheCodePageCannotHoldIsRefusedWhenSaved)
{
    Load(*edit, "abc\r\ndef\r\n");
    edit->Handle();
    userinput::SetClipboardText(form->Handle(), L"caf\x00E9");
    // "abc" and its line end take 0 to 3 and d is at 4, so 5 lies between d and e, in the second
    // line. That is the line the message has to name.
    edit->SetSelStart(5);
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->Text(), L"abc\r\ndcaf\x00E9" L"ef\r\n");
    rtl::TMemoryStream stream;
    EXPECT_EQ(errormessage::MessageOf<rtl::EConvertError>([&] { edit->Lines()->SaveToStream(stream); }),
              "2 行目の文字 U+00E9 はコード ページ 932 にありません");
    // The refusal comes before the first byte is written, so a failed save leaves the stream empty
    // and not half filled.
    EXPECT_EQ(stream.Length(), 0u);
}

TEST_F(RichEdits, ATextFarBeyondTheControlsDefaultLimitLoadsWholeAndTakesTyping)
{
    std::string bytes;
    int count = 0;
    // The number in each line lets the check of the last line tell whether the text came in whole
    // and in order.
    while (bytes.size() < 2'000'000)
        bytes += "  Caption = '\x83\x74\x83\x40\x83\x43\x83\x8B " + std::to_string(++count) + "'\r\n";
    ShowAndFocus();
    Load(*edit, bytes);
    EXPECT_EQ(edit->Lines()->Count(), count);
    EXPECT_EQ((*edit->Lines())[count - 1], L"  Caption = '\x30D5\x30A1\x30A4\x30EB " + std::to_wstring(count) + L"'");
    EXPECT_EQ(Saved(*edit), bytes);

    // The control's own limit would refuse every key from here on.
    const int end = edit->TextLength();
    // The key goes in at the very end, where a limit on the length would stop it. Without Shift
    // the key X types a small x.
    edit->SetSelStart(end);
    Press({'X'});
    EXPECT_EQ(edit->TextRange(end, end + 1), L"x");

    // Another text in its place: Wine's control deleting the first one line
    // by line would take many minutes.
    Load(*edit, "\r\n" + bytes);
    // The second text has an empty line in front, so it cannot be mistaken for the first. The
    // control also has to keep the focus and put the caret back at the start.
    EXPECT_EQ(edit->Lines()->Count(), count + 1);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelStart(), 0);
}

TEST_F(RichEdits, UndoCutCopyAndPasteGoThroughTheRealClipboard)
{
    edit->SetPlainText(true);
    edit->SetText(L"Hello World");
    edit->Handle();
    edit->SetSelStart(6);
    // "Hello " takes 0 to 5, so the selection is "World". Copying it is no edit and leaves the
    // modified flag off.
    edit->SetSelLength(5);
    edit->CopyToClipboard();
    EXPECT_EQ(ClipboardText(nullptr), L"World");
    EXPECT_FALSE(edit->Modified());

    // The clipboard is emptied first, so the "World" found afterwards can only come from the cut.
    userinput::SetClipboardText(form->Handle(), L"");
    edit->CutToClipboard();
    EXPECT_EQ(ClipboardText(nullptr), L"World");
    EXPECT_EQ(edit->Text(), L"Hello ");
    EXPECT_TRUE(edit->Modified());
    ASSERT_TRUE(edit->CanUndo());
    edit->Undo();
    EXPECT_EQ(edit->Text(), L"Hello World");

    userinput::SetClipboardText(form->Handle(), L"\x65E5\x672C\r\n\x8A9E ");
    edit->SetSelStart(0);
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->Text(), L"\x65E5\x672C\r\n\x8A9E Hello World");
    // The caret ends up behind what was pasted: two characters, one unit for the line end, a
    // character and a space make 5. A single Undo then takes all of it out again.
    EXPECT_EQ(edit->SelStart(), 5);
    edit->Undo();
    EXPECT_EQ(edit->Text(), L"Hello World");

    // Ctrl+V and Shift+Insert on the keyboard.
    ShowAndFocus();
    userinput::SetClipboardText(form->Handle(), L"[\r\n]");
    // The later place goes first, because pasting at 0 would shift position 5.
    edit->SetSelStart(5);
    Press({VK_CONTROL, 'V'});
    edit->SetSelStart(0);
    Press({VK_SHIFT, VK_INSERT});
    EXPECT_EQ(edit->Text(), L"[\r\n]Hello[\r\n] World");

    edit->SelectAll();
    edit->ClearSelection();
    EXPECT_EQ(edit->Text(), L"");
    edit->Undo();
    EXPECT_EQ(edit->Text(), L"[\r\n]Hello[\r\n] World");
}

TEST_F(RichEdits, RealEditsRaiseOnChangeAndOnSelectionChange)
{
    int changes = 0;
    int selections = 0;
    edit->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, edit);
        ++changes;
    };
    edit->OnSelectionChange = [&](TObject* sender) {
        EXPECT_EQ(sender, edit);
        ++selections;
    };
    ShowAndFocus();
    // Showing the form and giving the focus may raise events of their own, so counting starts
    // after that.
    changes = selections = 0;
    Press({'A'});
    Press({'B'});
    EXPECT_EQ(edit->Text(), L"ab");
    // One change for each key exactly. How many selection events a key brings is up to the window,
    // so for these only a lower bound is checked.
    EXPECT_EQ(changes, 2);
    EXPECT_GE(selections, 2);

    changes = selections = 0;
    // Extending the selection raises the selection event and no change.
    Press({VK_SHIFT, VK_LEFT});
    EXPECT_EQ(edit->SelLength(), 1);
    EXPECT_EQ(changes, 0);
    EXPECT_GE(selections, 1);

    changes = selections = 0;
    edit->Lines()->SetText(L"loaded");
    EXPECT_EQ(changes, 1);
    changes = selections = 0;
    // A new window gets its text and selection put back by the control. That is no edit, so
    // neither event may reach the program.
    edit->RecreateWnd();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(selections, 0);
}

TEST_F(RichEdits, TabAndEnterAreTakenOnlyWhenWanted)
{
    // The place the focus goes to when Tab is not taken by the editor. It lies below the editor,
    // whose bottom edge is at 310.
    auto* next = new TEdit(form.get());
    next->SetParent(form.get());
    next->SetBounds(10, 320, 100, 21);
    for (const bool wanted : {true, false}) {
        SCOPED_TRACE(wanted ? "wanted" : "not wanted");
        edit->SetWantTabs(wanted);
        edit->SetWantReturns(wanted);
        edit->Lines()->Clear();
        // This is how the code that moves between controls asks a control which keys it wants for
        // itself, so the answer has to follow both settings. Plain characters are wanted in either
        // case.
        const LRESULT code = SendMessageW(edit->Handle(), WM_GETDLGCODE, 0, 0);
        EXPECT_EQ((code & DLGC_WANTTAB) != 0, wanted);
        EXPECT_EQ((code & DLGC_WANTALLKEYS) != 0, wanted);
        EXPECT_NE(code & DLGC_WANTCHARS, 0);

        ShowAndFocus();
        Press({VK_TAB});
        EXPECT_EQ(edit->Focused(), wanted);
        EXPECT_EQ(next->Focused(), !wanted);
        EXPECT_EQ(edit->Text(), wanted ? L"\t" : L"");

        // In the second pass Tab has moved the focus to the other control, so it is brought back
        // before Enter is tried.
        edit->SetFocus();
        Press({VK_RETURN});
        EXPECT_EQ(edit->Text(), wanted ? L"\t\r\n" : L"");
        // Ctrl+Enter starts a new line either way.
        Press({VK_CONTROL, VK_RETURN});
        // With both keys taken, the Tab and the line end of Enter are there already and this adds
        // a second line end. Otherwise it is the only thing in the text.
        EXPECT_EQ(edit->Text(), wanted ? L"\t\r\n\r\n" : L"\r\n");
    }
}

TEST_F(RichEdits, TheFontIsTheDefaultCharacterFormatOfTheWholeText)
{
    edit->SetText(L"MMMM");
    edit->Font()->SetName(L"IPAGothic");
    edit->Font()->SetHeight(-30);
    edit->Font()->SetStyle(fsBold);
    edit->Font()->SetColor(clRed);
    // Cleared here, so that the check at the end speaks only of the colour change.
    edit->SetModified(false);
    ShowAndFocus();
    HWND window = edit->WindowHandle();

    CHARFORMAT2W format{};
    // The control tells by the size which version of the structure it is to fill, so it must be
    // set before the message is sent.
    format.cbSize = sizeof format;
    SendMessageW(window, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    EXPECT_STREQ(format.szFaceName, L"IPAGothic");
    const TClientDC screen(nullptr);
    // The control measures in twips, 1440 to the inch. At 96 pixels an inch, 30 pixels are 30 *
    // 1440 / 96 = 450.
    EXPECT_EQ(format.yHeight, MulDiv(30, 1440, GetDeviceCaps(screen.Get(), LOGPIXELSY)));
    EXPECT_EQ(format.crTextColor, RGB(255, 0, 0));
    EXPECT_NE(format.dwEffects & CFE_BOLD, 0u);

    // The text on the screen takes a new colour at once; that is no edit.
    auto countPixels = [&](COLORREF color) {
        // RDW_UPDATENOW has the window painted before the call returns, so the copy below shows
        // the new state and not the last one.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        const RECT r = edit->ClientRect();
        const TClientDC dc(window);
        BITMAPINFO info{};
        // The negative height asks for the rows from the top, and 32 bits a pixel give one DWORD
        // each with no padding.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        HDC memory = CreateCompatibleDC(dc.Get());
        HBITMAP bitmap = CreateCompatibleBitmap(dc.Get(), r.right, r.bottom);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, r.right, r.bottom, dc.Get(), 0, 0, SRCCOPY);
        // GetDIBits needs a bitmap that is selected into no device context, so it is taken out
        // first.
        SelectObject(memory, old);
        std::vector<DWORD> pixels(static_cast<std::size_t>(r.right * r.bottom));
        GetDIBits(memory, bitmap, 0, static_cast<UINT>(r.bottom), pixels.data(), &info, DIB_RGB_COLORS);
        DeleteObject(bitmap);
        DeleteDC(memory);
        // A DIB pixel reads as 0xRRGGBB while a COLORREF is 0xBBGGRR, so red and blue change
        // places: RGB(255, 0, 0) is 0x0000FF and is looked for as 0xFF0000.
        const DWORD wanted = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
        return std::count(pixels.begin(), pixels.end(), wanted);
    };
    // Only pixels of exactly this colour count. Softened edges of the letters do not, so the bound
    // is well below the area of four bold letters.
    EXPECT_GT(countPixels(RGB(255, 0, 0)), 50);
    EXPECT_EQ(countPixels(RGB(0, 0, 255)), 0);
    edit->Font()->SetColor(clBlue);
    EXPECT_GT(countPixels(RGB(0, 0, 255)), 50);
    EXPECT_EQ(countPixels(RGB(255, 0, 0)), 0);
    EXPECT_FALSE(edit->Modified());
}

TEST(RichEditDescription, AFormSetsUpTheEditorBindsItsEventsAndWritesItBack)
{
    // The editor as the form writer writes it: what differs from the defaults, in published order.
    const std::string editor = "  object RichEdit1: TRichEdit\r\n"
                               "    Left = 8\r\n"
                               "    Top = 8\r\n"
                               "    Width = 300\r\n"
                               "    Height = 200\r\n"
                               "    Font.Charset = DEFAULT_CHARSET\r\n"
                               "    Font.Color = clWindowText\r\n"
                               "    Font.Height = -15\r\n"
                               "    Font.Name = 'IPAGothic'\r\n"
                               "    Font.Style = []\r\n"
                               "    ParentFont = False\r\n"
                               "    TabOrder = 0\r\n"
                               "    HideScrollBars = False\r\n"
                               "    HideSelection = False\r\n"
                               "    Lines.Strings = (\r\n"
                               "      'RichEdit1'\r\n"
                               "      '\x83\x74\x83\x40\x83\x43\x83\x8B')\r\n"
                               "    PlainText = True\r\n"
                               "    ReadOnly = True\r\n"
                               "    ScrollBars = ssBoth\r\n"
                               "    WantReturns = False\r\n"
                               "    WantTabs = True\r\n"
                               "    WordWrap = False\r\n"
                               "    OnChange = Panel1Click\r\n"
                               "    OnSelectionChange = Open1Click\r\n"
                               "  end\r\n";
    Application().Initialize();
    TTestForm form(nullptr);
    LoadText(form, "object Form1: TTestForm\r\n" + editor + "end\r\n");
    auto* edit = dynamic_cast<TRichEdit*>(form.FindComponent("RichEdit1"));
    ASSERT_NE(edit, nullptr);
    // Reading a description sets properties only. The window comes later, with Handle(), and the
    // checks after that show that the settings reached it.
    EXPECT_FALSE(edit->HandleAllocated());
    // Each string of the list becomes an ended line, so the text has a line end after the last one
    // too.
    EXPECT_EQ(edit->Text(), L"RichEdit1\r\n\x30D5\x30A1\x30A4\x30EB\r\n");
    EXPECT_TRUE(edit->WantTabs());
    EXPECT_FALSE(edit->WantReturns());
    EXPECT_FALSE(edit->WordWrap());
    EXPECT_TRUE(edit->PlainText());
    EXPECT_EQ(edit->Font()->Height(), -15);

    HWND window = edit->Handle();
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    // The scroll bars come from ssBoth, ES_DISABLENOSCROLL from HideScrollBars = False,
    // ES_NOHIDESEL from HideSelection = False and ES_READONLY from ReadOnly.
    for (const LONG_PTR bit : {LONG_PTR{WS_HSCROLL}, LONG_PTR{WS_VSCROLL}, LONG_PTR{ES_DISABLENOSCROLL},
                               LONG_PTR{ES_NOHIDESEL}, LONG_PTR{ES_READONLY}})
        EXPECT_NE(style & bit, 0) << bit;
    EXPECT_EQ(style & ES_WANTRETURN, 0);
    EXPECT_EQ(SendMessageW(window, EM_GETTEXTMODE, 0, 0) & TM_PLAINTEXT, TM_PLAINTEXT);
    EXPECT_EQ(edit->Text(), L"RichEdit1\r\n\x30D5\x30A1\x30A4\x30EB\r\n");

    rtl::TMemoryStream binary;
    WriteForm(form, binary);
    // Writing leaves the position at the end, so the stream is wound back before the converter
    // reads it.
    binary.SetPosition(0);
    rtl::TMemoryStream written;
    formconv::BinaryFormToText(binary, written);
    const std::string text = written.ToString();
    const std::size_t start = text.find("  object RichEdit1");
    ASSERT_NE(start, std::string::npos);
    // The 7 is the length of "  end\r\n", so the piece cut out runs through the closing line of
    // the object. It must equal the description that was loaded, character for character.
    EXPECT_EQ(text.substr(start, text.find("  end\r\n", start) + 7 - start), editor);

    edit->SetReadOnly(false);
    edit->SetSelStart(3);
    edit->SetSelText(L"x");
    // Moving the caret raises the first selection event; the insertion raises another and then the
    // change. The list has been kept since the form was made, so it also shows that loading,
    // making the window and writing the form called no handler.
    EXPECT_EQ(form.calls, (std::vector<std::string>{"Open1Click", "Open1Click", "Panel1Click RichEdit1"}));
}

// The parameter is the value for PlainText, so each of these tests runs once with rich and once
// with plain text.
class LargeTexts : public RichEdits, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(RichAndPlainText, LargeTexts, ::testing::Bool());

TEST_P(LargeTexts, ShowAtOnceAndComeInWholeInPieces)
{
    const std::wstring text = LargeText();
    // Set before the text, since changing it makes a new window, which is not what is being tested
    // here.
    edit->SetPlainText(GetParam());
    ShowAndFocus();
    edit->SetText(text);
    ASSERT_TRUE(edit->Loading());
    const std::vector<int> shown = PiecesToTheEnd(*edit);
    // At least the first piece, one in between and the whole text. Fewer lengths would mean that
    // the rest went in at one go and held up the messages meanwhile.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_GT(shown[0], 0);
    EXPECT_LT(shown[0], 100'000);
    // Every piece but the last ends at a line end.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        EXPECT_EQ(edit->TextRange(shown[i] - 1, shown[i]), L"\r") << shown[i];
    EXPECT_EQ(shown.back(), edit->TextLength());
    EXPECT_EQ(edit->Text(), text);
    // Coming in by pieces is no edit: no flag, nothing to undo, and the caret still at the start.
    EXPECT_FALSE(edit->Modified());
    EXPECT_FALSE(edit->CanUndo());
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), 0);

    // The window takes typing again, and undoes it.
    Press({'X'});
    EXPECT_EQ(edit->TextRange(0, 3), L"x  ");
    EXPECT_TRUE(edit->Modified());
    EXPECT_TRUE(edit->CanUndo());
}

TEST_P(LargeTexts, DuringTheirLoadTheUserScrollsAndSelectsAndTheViewStays)
{
    edit->SetPlainText(GetParam());
    const std::wstring text = LargeText();
    ShowAndFocus();
    edit->SetText(text);
    // Two pages down move the view and the caret away from the start; Shift+Right then selects
    // something. All three would be 0 or empty if the keys had to wait for the load.
    userinput::SendKeys({VK_NEXT});
    userinput::SendKeys({VK_NEXT});
    // The caret stays in view: the window brings a caret on its edge fully into view once a piece goes in.
    userinput::SendKeys({VK_SHIFT, VK_RIGHT});
    HandKeys();
    ASSERT_TRUE(edit->Loading());
    // Taken while the load is still going on, and compared with the same three values once all the
    // pieces are in.
    const int firstLine = static_cast<int>(SendMessageW(edit->WindowHandle(), EM_GETFIRSTVISIBLELINE, 0, 0));
    const int selStart = edit->SelStart();
    const int selLength = edit->SelLength();
    EXPECT_GT(firstLine, 0);
    EXPECT_GT(selStart, 0);
    EXPECT_GT(selLength, 0);
    // The rest of the text still has to get into a window that refuses edits by the user, and the
    // setting must hold when the load is over.
    edit->SetReadOnly(true);

    LoadRest(*edit);
    EXPECT_EQ(edit->Text(), text);
    EXPECT_FALSE(edit->Modified());
    EXPECT_EQ(SendMessageW(edit->WindowHandle(), EM_GETFIRSTVISIBLELINE, 0, 0), firstLine);
    EXPECT_EQ(edit->SelStart(), selStart);
    EXPECT_EQ(edit->SelLength(), selLength);
    // Read-only as the code asked while it loaded.
    Press({'X'});
    EXPECT_EQ(edit->Text(), text);
}

TEST_P(LargeTexts, AnEditDuringTheirLoadBringsInTheRestAndThenGoesWhereTheUserMadeIt)
{
    edit->SetPlainText(GetParam());
    const std::wstring text = LargeText();
    // The selection "tio" of the first line's "Caption".
    const auto replaced = [&](const std::wstring& by) { return text.substr(0, 5) + by + text.substr(8); };
    struct Step {
        const char* name;
        std::function<void()> press;
        std::wstring expected;
        // What the clipboard holds afterwards. Only Ctrl+X changes it, to the text that was cut.
        std::wstring clipboard;
    };
    // Ctrl+Z expects the text unchanged: nothing has been edited yet, and the load itself must not
    // be undone.
    const Step steps[] = {
        {"a character", [] { userinput::SendKeys({'X'}); }, replaced(L"x"), L"pasted"},
        {"Enter", [] { userinput::SendKeys({VK_RETURN}); }, replaced(L"\r\n"), L"pasted"},
        {"Ctrl+Enter", [] { userinput::SendKeys({VK_CONTROL, VK_RETURN}); }, replaced(L"\r\n"), L"pasted"},
        {"Delete", [] { userinput::SendKeys({VK_DELETE}); }, replaced(L""), L"pasted"},
        {"Backspace", [] { userinput::SendKeys({VK_BACK}); }, replaced(L""), L"pasted"},
        {"Ctrl+X", [] { userinput::SendKeys({VK_CONTROL, 'X'}); }, replaced(L""), L"tio"},
        {"Ctrl+V", [] { userinput::SendKeys({VK_CONTROL, 'V'}); }, replaced(L"pasted"), L"pasted"},
        {"Ctrl+Z", [] { userinput::SendKeys({VK_CONTROL, 'Z'}); }, text, L"pasted"},
    };
    ShowAndFocus();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Filled anew for each step, because Ctrl+X leaves "tio" in it and the Ctrl+V that follows
        // expects "pasted".
        userinput::SetClipboardText(form->Handle(), L"pasted");
        edit->Lines()->Clear();
        edit->SetText(text);
        edit->SetSelStart(5);
        edit->SetSelLength(3);
        ASSERT_TRUE(edit->Loading());
        step.press();
        HandKeys();
        // HandKeys hands out key messages alone, so the remaining pieces can have come in only
        // while the key itself was handled.
        EXPECT_FALSE(edit->Loading());
        // The start where the edit is, then the whole text (too long to print).
        EXPECT_EQ(edit->Text().substr(0, 20), step.expected.substr(0, 20));
        EXPECT_TRUE(edit->Text() == step.expected);
        EXPECT_EQ(WindowLength(*edit), edit->TextLength());
        EXPECT_EQ(ClipboardText(nullptr), step.clipboard);
    }
    // A typed character can be undone; the load that came before it cannot.
    edit->Lines()->Clear();
    edit->SetText(text);
    edit->SetSelStart(5);
    userinput::SendKeys({'X'});
    HandKeys();
    EXPECT_TRUE(edit->Modified());
    // One undo takes back the x and brings back the replaced text as it was loaded. After it
    // nothing is left to undo, so the load is no step of its own.
    Press({VK_CONTROL, 'Z'});
    EXPECT_EQ(edit->Text(), text);
    EXPECT_FALSE(edit->CanUndo());
}

TEST_P(LargeTexts, CodeDuringTheirLoadSeesTheWholeTextWithoutWaitingForIt)
{
    edit->SetPlainText(GetParam());
    const std::string bytes = LargeFile();
    const int count = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    ShowAndFocus();
    Load(*edit, bytes);
    ASSERT_TRUE(edit->Loading());
    // How far the window has got. The checks below ask for text on both sides of this place.
    const int shown = WindowLength(*edit);

    EXPECT_EQ(Saved(*edit), bytes);
    // Text() has CR LF at each line end and TextLength counts one unit for it, so the difference
    // is one for each line.
    EXPECT_EQ(edit->TextLength(), static_cast<int>(edit->Text().size()) - count);
    EXPECT_EQ(edit->Lines()->Count(), count);
    EXPECT_EQ((*edit->Lines())[count - 1], L"  Caption = '\x30D5\x30A1\x30A4\x30EB " + std::to_wstring(count) + L"'");
    // The range lies across the end of the first piece: the closing quote and line end are in the
    // window, and the start of the next line is still waiting to go in.
    EXPECT_EQ(edit->TextRange(shown - 2, shown + 3), L"'\r  C");
    EXPECT_EQ(edit->Caption().size(), static_cast<std::size_t>(edit->TextLength()));
    // None of the reads above may have brought in the rest; each was answered while the load was
    // still going on.
    EXPECT_TRUE(edit->Loading());
}

TEST_P(LargeTexts, ChangesDuringTheirLoadComeAfterTheWholeText)
{
    edit->SetPlainText(GetParam());
    const std::string bytes = LargeFile();
    struct Step {
        const char* name;
        std::function<void()> act;
        std::string expected;
    };
    // Changes to the text must act on all of it and not just on the part the window holds. A new
    // or cleared text replaces what was waiting, and a window that is made again or destroyed must
    // lose none of it.
    const Step steps[] = {
        {"a line added", [&] { edit->Lines()->Add(L"added"); }, bytes + "added\r\n"},
        {"the first line deleted", [&] { edit->Lines()->Delete(0); }, bytes.substr(bytes.find('\n') + 1)},
        {"typed by code after the end", [&] { edit->SetSelStart(edit->TextLength()); edit->SetSelText(L"!"); },
         bytes + "!"},
        {"a new text", [&] { Load(*edit, "object A: TA\r\nend\r\n"); }, "object A: TA\r\nend\r\n"},
        {"cleared", [&] { edit->Lines()->Clear(); }, ""},
        {"the window re-created", [&] { edit->SetScrollBars(ssBoth); }, bytes},
        {"the window destroyed", [&] { edit->DestroyHandle(); }, bytes},
    };
    ShowAndFocus();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        edit->Lines()->Clear();
        Load(*edit, bytes);
        ASSERT_TRUE(edit->Loading());
        edit->SetSelStart(5);
        edit->SetSelLength(3);
        step.act();
        // The step that destroys the window leaves none, and the rest of the text needs one to go
        // into.
        edit->Handle();
        LoadRest(*edit);
        // Nothing of an earlier load comes in late.
        Sleep(50);
        Application().ProcessMessages();
        EXPECT_EQ(Saved(*edit), step.expected);
        EXPECT_EQ(WindowLength(*edit), edit->TextLength());
    }
    // A re-created window keeps the selection and the flag.
    Load(*edit, bytes);
    edit->SetSelStart(5);
    edit->SetSelLength(3);
    edit->SetModified(true);
    // The form's window takes the editor's with it, here shortly after a load was begun. Text,
    // selection and flag all have to arrive in the new one.
    form->RecreateWnd();
    LoadRest(*edit);
    EXPECT_EQ(Saved(*edit), bytes);
    EXPECT_EQ(edit->SelStart(), 5);
    EXPECT_EQ(edit->SelLength(), 3);
    EXPECT_TRUE(edit->Modified());
}

// The next limit is the length just put in, times 0.2, divided by the seconds it took. It is held
// to twice that length and then to between 64 K and 1024 K.
TEST(TextPieces, TakeAboutAFifthOfASecondGrowingAtMostTwofoldWithinTheirBounds)
{
    constexpr std::size_t k = 1024;
    struct Case {
        std::size_t length;
        double seconds;
        std::size_t expected;
    };
    // 200 K in 0.4 s gives 100 K. 64 K in 0.05 s would give 256 K and is held to 128 K. 800 K in
    // 0.1 s would give 1600 K and stops at 1024 K. For 10 K the lower bound wins over the
    // doubling, since twice 10 K is still below 64 K. A time of 0 counts as quick and must not be
    // divided by.
    const Case cases[] = {
        {200 * k, 0.2, 200 * k},        // on time: the same again
        {200 * k, 0.4, 100 * k},        // too slow: smaller
        {64 * k, 0.05, 128 * k},        // quick: twice at most
        {64 * k, 0.0, 128 * k},         // too quick to time
        {100 * k, 10.0, 64 * k},        // never below 64 K
        {10 * k, 0.2, 64 * k},          // a last short piece
        {800 * k, 0.1, 1024 * k},       // never above a megabyte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " units in " << c.seconds << " s");
        EXPECT_EQ(NextPieceLimit(c.length, c.seconds), c.expected);
    }
}

// The texts have a single "\r" as line end. The length returned takes in that line end, so the
// next piece begins with a new line.
TEST(TextPieces, EndAtTheLastLineEndWithinTheLimitOrKeepSurrogatePairsWhole)
{
    struct Case {
        const wchar_t* text;
        std::size_t limit;
        std::size_t expected;
    };
    // In "ab\rcd\ref" with limit 7 the last line end is at index 5, so the piece is 6 long. In
    // "abc", pair, "gh" with limit 4 the cut would fall between the halves at 3 and 4, so it moves
    // back to 3. A g follows each pair because a letter from a to f would be read as part of the
    // escape.
    const Case cases[] = {
        {L"ab\rcd", 8, 5},                 // shorter than the limit: all of it
        {L"ab\rcd\ref", 7, 6},             // the last line end within the limit
        {L"ab\rcdef\rgh", 4, 3},           // the limit right after a line end
        {L"\rbcdefgh", 4, 1},              // a line end first
        {L"abcdefgh\r", 4, 4},             // no line end: at the limit
        {L"abc\xD840\xDC0Bgh", 4, 3},      // not between the halves of a pair
        {L"abcd\xD840\xDC0Bgh", 5, 4},
        {L"abcd\xD840\xDC0Bgh", 6, 6},     // a pair just within the limit
    };
    for (const Case& c : cases) {
        // PrintToString writes a line end as an escape, so the text of a failing case stays on one
        // line and can be read.
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(PieceLength(c.text, c.limit), c.expected);
    }
}
