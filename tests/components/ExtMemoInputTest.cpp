// The memo's markers and marks kept current on a real window under real
// input: the caret-line marker following clicks, double clicks, keys and
// the selection without leaving pixels behind, also at the end of a
// soft-wrapped line; the word-wrap marker at its column; marks moving with
// typing; plain text pasted from the real clipboard; the overlay on a new
// window.
#include "MemoOnScreen.h"

#include "Clipboard.h"

#include <cstring>

using namespace platform;
using namespace components;
using namespace memoscreen;

namespace {

class MemoInput : public TMemoOnScreen {
protected:
    void SetUp() override
    {
        TMemoOnScreen::SetUp();
        // 40 columns: the rectangle ends at 1 + 320 + 2 cells = 353 and the
        // word-wrap marker stands at 322, inside the client area.
        memo->EditArea()->SetLineLength(40);
        memo->CaretMarker()->SetEnabled(true);
        memo->CaretMarker()->SetColor(clRed);
        memo->WordWrapMarker()->SetEnabled(true);
        memo->WordWrapMarker()->SetColor(clBlue);
    }

    // Which of the first lines have the caret-line marker under them: the
    // whole row in the marker's colour ('M'), none of it ('-'), or part ('?').
    std::string MarkedLines(int lines) const
    {
        const TShot shot(*memo);
        const RECT format = memo->GetFormatRect();
        std::string marked;
        for (int line = 0; line < lines; ++line) {
            const int y = CaretRow(line);
            const int red = shot.Count(pixels::red, {0, y, memo->ClientWidth(), y + 1});
            marked += red == format.right - format.left ? 'M' : red == 0 ? '-' : '?';
        }
        return marked;
    }

    // Clicks a point of the memo's client area.
    void ClickAt(POINT point) { userinput::Click(memo, point.x, point.y); }
    // A point in the middle of a character's cell.
    POINT Inside(int position) const
    {
        const POINT cell = memo->PosFromChar(position);
        return {cell.x + 3, cell.y + cellHeight / 2};
    }
};

}  // namespace

TEST_F(MemoInput, TheCaretLineMarkerFollowsTheCaretAndLeavesNothingBehind)
{
    memo->SetText(L"\r\n\r\n\r\nword here\r\n");
    Show();
    // (Wine's control reports the rectangle it was given one pixel wider on
    // the left, top and right: the marker spans what it reports.)
    const RECT format = memo->GetFormatRect();
    EXPECT_EQ(MarkedLines(4), "M---");

    ClickAt(Inside(2));
    EXPECT_EQ(memo->CaretLine(), 2);
    EXPECT_EQ(MarkedLines(4), "--M-");
    // Its right end, where the end pixel is left out, and where it crosses
    // the word-wrap marker at 322, which erasing it draws again.
    const int y = CaretRow(2);
    EXPECT_EQ(TShot(*memo).Picture({format.right - 3, y - 1, format.right + 2, y + 2}), (TPicture{".....", "RRR..", "....."}));
    EXPECT_EQ(TShot(*memo).Picture({320, y - 1, 325, y + 2}), (TPicture{"..B..", "RRRRR", "..B.."}));
    ClickAt(Inside(1));
    EXPECT_EQ(MarkedLines(4), "-M--");
    EXPECT_EQ(TShot(*memo).Picture({320, y - 1, 325, y + 2}), (TPicture{"..B..", "..B..", "..B.."}));

    // Shift with a navigation key selects: the marker goes; a key without
    // Shift ends the selection and brings it back.
    ClickAt(Inside(3));
    EXPECT_EQ(MarkedLines(4), "---M");
    userinput::Keys({VK_SHIFT, VK_RIGHT});
    EXPECT_EQ(memo->SelLength(), 1);
    EXPECT_EQ(MarkedLines(4), "----");
    EXPECT_FALSE(memo->CaretMarkerShown());
    userinput::Keys({VK_DOWN});
    EXPECT_EQ(MarkedLines(5), "----M");
    userinput::Keys({VK_SHIFT, VK_UP});
    EXPECT_EQ(MarkedLines(5), "-----");
    userinput::Keys({VK_LEFT});
    EXPECT_EQ(MarkedLines(5), "---M-");

    // A double click selects a word: no marker while it is selected.
    userinput::MoveTo(memo, Inside(4).x, Inside(4).y);
    userinput::DoubleClick();
    EXPECT_EQ(memo->SelText(), L"word ");
    EXPECT_EQ(MarkedLines(5), "-----");

    // Selecting all takes it away too.
    ClickAt(Inside(0));
    EXPECT_EQ(MarkedLines(5), "M----");
    memo->SelectAllText();
    Application().ProcessMessages();
    EXPECT_EQ(MarkedLines(5), "-----");
    EXPECT_EQ(memo->SelLength(), memo->TextLength());
}

TEST_F(MemoInput, TheWordWrapMarkerStandsAtItsColumnAndTheCaretAtASoftWrapsEndMarksTheUpperLine)
{
    // 10 columns: the marker at 10 * 16 / 2 + 1 + 1 = 82; the words wrap.
    memo->EditArea()->SetLineLength(10);
    memo->SetText(L"aaaa bbbb cccc dddd eeee ffff\r\nx");
    Show();
    const int secondLine = memo->LineIndex(1);
    ASSERT_GT(secondLine, 0);
    ASSERT_EQ(memo->LineFromChar(memo->TextLength()), memo->LineFromChar(secondLine) + 2);
    const TShot shot(*memo);
    const int bottom = memo->ClientRect().bottom;
    EXPECT_EQ(shot.Picture({80, 0, 85, 2}), (TPicture{"..B..", "..B.."}));
    EXPECT_EQ(shot.Picture({80, bottom - 2, 85, bottom}), (TPicture{"..B..", "..B.."}));
    // Whole, but where the caret-line marker crosses it.
    EXPECT_EQ(shot.Count(pixels::blue, {82, 0, 83, bottom}), bottom - 1);
    EXPECT_EQ(shot.At(82, CaretRow(0)), pixels::red);

    // The caret after the last character of the first screen line stands at
    // its end while its position already starts the second: the marker goes
    // under the first.
    ClickAt(Inside(0));
    userinput::Keys({VK_END});
    POINT caret{};
    ASSERT_TRUE(GetCaretPos(&caret));
    ASSERT_LT(caret.y, memo->PosFromChar(secondLine).y);
    EXPECT_EQ(MarkedLines(3), "M--");
    userinput::Keys({VK_DOWN});
    EXPECT_EQ(MarkedLines(3), "-M-");
}

TEST_F(MemoInput, TypingBeforeABlankTailMovesItsMarksAndLeavesNoneBehind)
{
    memo->EditMarks()->SSp()->SetEnabled(true);
    memo->EditMarks()->SSp()->SetReversed(true);
    memo->EditMarks()->SSp()->SetColor(pixels::olive);
    memo->EditMarks()->CrLf()->SetEnabled(true);
    memo->EditMarks()->CrLf()->SetReversed(true);
    memo->EditMarks()->CrLf()->SetColor(pixels::lime);
    memo->CaretMarker()->SetEnabled(false);
    memo->SetText(L"ab  \r\nc");
    Show();
    // The spaces' and the line end's boxes, from their positions on.
    const auto expectMarks = [&](int firstSpace) {
        const TShot shot(*memo);
        const RECT first = MarkBox(firstSpace, {1, 2}, halfWidth), second = MarkBox(firstSpace + 1, {1, 2}, halfWidth);
        EXPECT_EQ(Edges(shot.Box(pixels::olive)), (std::array<LONG, 4>{first.left, first.top, second.right, first.bottom}));
        EXPECT_EQ(shot.Picture(first), (TPicture{"OOOOOOO", "OOOOOOO", "OOOOOOO", "OOOOOOO", "OOOOOOO", "OO..OOO",
                                                 "OO..OOO", "OOOOOOO", "OOOOOOO", "OOOOOOO", "OOOOOOO", "OOOOOOO",
                                                 "OOOOOOO", "OOOOOOO"}));
        EXPECT_EQ(Edges(shot.Box(pixels::lime)), Edges(MarkBox(firstSpace + 2, {2, 2}, fullWidth)));
    };
    expectMarks(2);
    memo->SetSelStart(2);
    userinput::Type(L'x');
    ASSERT_EQ(memo->Text(), L"abx  \r\nc");
    expectMarks(3);
    // In the middle of a word, and with Backspace.
    memo->SetSelStart(1);
    userinput::Type(L'y');
    expectMarks(4);
    userinput::Keys({VK_BACK});
    userinput::Keys({VK_BACK});
    ASSERT_EQ(memo->Text(), L"bx  \r\nc");
    expectMarks(2);
}

TEST_F(MemoInput, DuringALargeLoadTheMarksShowAndTypingAndPastingGoWhereTheCaretIs)
{
    memo->SetPlainText(true);
    memo->EditMarks()->SSp()->SetEnabled(true);
    memo->EditMarks()->SSp()->SetReversed(true);
    memo->EditMarks()->SSp()->SetColor(pixels::olive);
    memo->CaretMarker()->SetEnabled(false);
    // Large enough to go in over several pieces; a blank tail where the caret goes.
    std::wstring text = L"ab  \r\n";
    for (int line = 1; text.size() < 1'000'000; ++line)
        text += L"line" + std::to_wstring(line) + L"\r\n";
    // The two spaces' boxes from the first one's position on.
    const auto marksAt = [&](int firstSpace) {
        const RECT first = MarkBox(firstSpace, {1, 2}, halfWidth), second = MarkBox(firstSpace + 1, {1, 2}, halfWidth);
        return std::array<LONG, 4>{first.left, first.top, second.right, first.bottom};
    };
    Show();
    for (const bool typing : {true, false}) {
        SCOPED_TRACE(typing ? "typing" : "pasting");
        memo->SetText(text);
        memo->SetSelStart(2);
        UpdateWindow(memo->WindowHandle());
        ASSERT_TRUE(memo->Loading());
        EXPECT_EQ(Edges(TShot(*memo).Box(pixels::olive)), marksAt(2));
        const std::wstring inserted = typing ? L"x" : L"pasted";
        if (typing) {
            userinput::Type(L'x');
        } else {
            userinput::SetClipboardText(form->Handle(), inserted);
            memo->PasteText();
            // A paste's marks come with the repaint that follows it.
            platform::Application().ProcessMessages();
            UpdateWindow(memo->WindowHandle());
        }
        EXPECT_FALSE(memo->Loading());
        EXPECT_TRUE(memo->Text() == L"ab" + inserted + text.substr(2));
        EXPECT_EQ(memo->SelStart(), 2 + static_cast<int>(inserted.size()));
        EXPECT_EQ(Edges(TShot(*memo).Box(pixels::olive)), marksAt(2 + static_cast<int>(inserted.size())));
    }
}

TEST_F(MemoInput, PastingTakesOnlyTheClipboardsPlainTextInPlaceOfTheSelection)
{
    memo->SetText(L"one two three");
    Show();
    const auto putOnClipboard = [&](const std::vector<std::pair<UINT, std::string>>& formats) {
        ASSERT_TRUE(OpenClipboard(form->WindowHandle()));
        EmptyClipboard();
        for (const auto& [format, bytes] : formats) {
            HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
            std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
            GlobalUnlock(memory);
            SetClipboardData(format, memory);
        }
        CloseClipboard();
    };
    const std::string rich = "{\\rtf1\\ansi {\\b RICH} text}";
    const std::string plain("p\0l\0a\0i\0n\0\0\0", 12);  // UTF-16

    putOnClipboard({});
    EXPECT_FALSE(memo->CanPaste());
    memo->SetSelStart(4);
    memo->SetSelLength(3);
    memo->PasteText();
    EXPECT_EQ(memo->Text(), L"one two three");

    putOnClipboard({{RegisterClipboardFormatW(L"Rich Text Format"), rich + '\0'}, {CF_UNICODETEXT, plain}});
    EXPECT_TRUE(memo->CanPaste());
    for (bool plainText : {true, false}) {
        SCOPED_TRACE(plainText);
        memo->SetPlainText(plainText);
        memo->SetText(L"one two three");
        memo->SetSelStart(4);
        memo->SetSelLength(3);
        memo->PasteText();
        EXPECT_EQ(memo->Text(), L"one plain three");
    }
}

TEST_F(MemoInput, ANewWindowKeepsTheTextAndDrawsTheMarksOnItsOwnDC)
{
    memo->CaretMarker()->SetEnabled(false);
    memo->EditMarks()->SSp()->SetEnabled(true);
    memo->EditMarks()->SSp()->SetReversed(true);
    memo->EditMarks()->SSp()->SetColor(pixels::olive);
    memo->SetText(L"a b");
    Show();
    const HWND first = memo->WindowHandle();
    const auto expectMark = [&](int position) {
        EXPECT_EQ(WindowFromDC(memo->MarkCanvas().Handle()), memo->WindowHandle());
        EXPECT_EQ(memo->EditArea()->CellHeight(), cellHeight);
        EXPECT_EQ(Edges(TShot(*memo).Box(pixels::olive)), Edges(MarkBox(position, {1, 2}, halfWidth)));
    };
    expectMark(1);

    // A style change makes a new window, and so does a new text.
    memo->SetScrollBars(ssBoth);
    Application().ProcessMessages();
    const HWND second = memo->WindowHandle();
    EXPECT_NE(second, first);
    EXPECT_EQ(memo->Text(), L"a b");
    expectMark(1);
    memo->SetText(L"ab c");
    Application().ProcessMessages();
    EXPECT_NE(memo->WindowHandle(), second);
    expectMark(2);
}
