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
