// The memo's marks on a real window, read back from its client area: each
// kind at its offset from its character's cell, in its colours, reversed,
// and erased without a trace; no marks inside the selection; the end-of-text
// mark; the margins cleared.
#include "MemoOnScreen.h"

using namespace platform;
using namespace components;
using namespace memoscreen;

namespace {

class MemoMarks : public TMemoOnScreen {};

struct TMarkCase {
    const char* name;
    TEditMark* (TEditMarks::*mark)();
    COLORREF color;
    int position;
    POINT offset;
    int width;
};

}  // namespace

TEST_F(MemoMarks, EachKindStandsAtItsOffsetInItsColoursAndErasingLeavesNone)
{
    // a tab b, a full-width space, c space d, control 0x01, 0x7F, e, line end, end of text.
    memo->SetText(L"a\tb\x3000" L"c d\x01\x7F" L"e\r\n");
    const TMarkCase cases[] = {
        {"tab", &TEditMarks::Tab, teal, 1, {1, 1}, halfWidth},
        {"full-width space", &TEditMarks::DSp, pixels::blue, 3, {0, 1}, fullWidth},
        {"half-width space", &TEditMarks::SSp, pixels::olive, 5, {1, 2}, halfWidth},
        {"control character", &TEditMarks::Ctrl, pixels::lime, 7, {0, 1}, halfWidth},
        {"line end", &TEditMarks::CrLf, pixels::red, 10, {2, 2}, fullWidth},
        {"end of text", &TEditMarks::Eot, purple, 11, {2, 0}, fullWidth},
    };
    for (const TMarkCase& c : cases) {
        TEditMark& mark = *(memo->EditMarks()->*c.mark)();
        mark.SetEnabled(true);
        mark.SetColor(c.color);
        mark.SetReversed(true);
    }
    Show();
    {
        const TShot shot(*memo);
        for (const TMarkCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(Edges(shot.Box(c.color)), Edges(MarkBox(c.position, c.offset, c.width)));
        }
        // The tab's box in its colour, the glyph in the memo's.
        const RECT tab = MarkBox(1, {1, 1}, halfWidth);
        EXPECT_EQ(shot.Picture(tab), (TPicture{"TTTTTTT", "T.TTTTT", "TT.TTTT", "TTT.TTT", "TTTT.TT", "TTTTT.T",
                                               "TTTTT.T", "TTTT.TT", "TTT.TTT", "TT.TTTT", "T.TTTTT", "TTTTTTT",
                                               "TTTTTTT", "TTTTTTT"}));
    }

    // Not reversed: the glyph in the mark's colour on the memo's.
    for (const TMarkCase& c : cases)
        (memo->EditMarks()->*c.mark)()->SetReversed(false);
    {
        const TShot shot(*memo);
        for (const TMarkCase& c : cases) {
            SCOPED_TRACE(c.name);
            const RECT box = MarkBox(c.position, c.offset, c.width);
            const RECT glyph = shot.Box(c.color);
            RECT inside{};
            IntersectRect(&inside, &box, &glyph);
            EXPECT_EQ(Edges(inside), Edges(glyph));
            EXPECT_GT(shot.Count(pixels::white, box), shot.Count(c.color, box));
        }
        EXPECT_EQ(shot.Picture(MarkBox(1, {1, 1}, halfWidth)),
                  (TPicture{".......", ".T.....", "..T....", "...T...", "....T..", ".....T.", ".....T.", "....T..",
                            "...T...", "..T....", ".T.....", ".......", ".......", "......."}));
    }

    // Erased: nothing of any mark is left.
    memo->PaintMarks(0, memo->TextLength(), true);
    const TShot erased(*memo);
    for (const TMarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(erased.Count(c.color), 0);
    }
}

TEST_F(MemoMarks, TheSelectionHidesItsMarksAndTheEndOfTextMarkOnlyWhenItReachesTheEnd)
{
    memo->SetText(L"a     b");  // spaces at 1 to 5, the end at 7
    memo->EditMarks()->SSp()->SetEnabled(true);
    memo->EditMarks()->SSp()->SetReversed(true);
    memo->EditMarks()->SSp()->SetColor(clRed);
    memo->EditMarks()->Eot()->SetEnabled(true);
    memo->EditMarks()->Eot()->SetReversed(true);
    memo->EditMarks()->Eot()->SetColor(clBlue);
    memo->SetHideSelection(false);
    Show();
    const auto marked = [&] {
        const TShot shot(*memo);
        std::string seen;
        for (int position = 1; position <= 5; ++position)
            seen += shot.Count(pixels::red, MarkBox(position, {1, 2}, 1)) > 0 ? 'M' : '-';
        seen += shot.Count(pixels::blue, MarkBox(7, {2, 0}, fullWidth)) > 0 ? 'E' : '-';
        return seen;
    };
    EXPECT_EQ(marked(), "MMMMME");
    memo->SetSelStart(2);
    memo->SetSelLength(3);
    Application().ProcessMessages();
    EXPECT_EQ(marked(), "M---ME");
    memo->SetSelLength(5);
    Application().ProcessMessages();
    EXPECT_EQ(marked(), "M-----");
    // The marks the selection hid come back when it goes.
    memo->SetSelStart(0);
    Application().ProcessMessages();
    EXPECT_EQ(marked(), "MMMMME");
}

TEST_F(MemoMarks, TheEndOfTextMarkStandsLeftOfTheRectanglesEdgeAndOnlyDrawingClearsTheMargins)
{
    memo->EditMarks()->Eot()->SetEnabled(true);
    memo->EditMarks()->Eot()->SetReversed(true);
    memo->EditMarks()->Eot()->SetColor(clBlue);
    Show();
    memo->EditArea()->Margin()->SetTop(20);
    Application().ProcessMessages();
    const RECT top{0, 0, memo->ClientWidth(), memo->GetFormatRect().top};
    ASSERT_GT(top.bottom, 0);
    // (Under the hidden caret, which may still stand in the margin.)
    const auto paintMargin = [&] {
        HideCaret(memo->WindowHandle());
        {
            const TClientDC dc(memo->WindowHandle());
            const TBrushHandle brush(CreateSolidBrush(pixels::lime));
            FillRect(dc.Get(), &top, brush.Get());
        }
        ShowCaret(memo->WindowHandle());
    };

    // An empty text: the mark alone, the margins left as they are.
    paintMargin();
    memo->PaintMarks(0, 0, false);
    TShot shot(*memo);
    EXPECT_EQ(Edges(shot.Box(pixels::blue)), Edges(MarkBox(0, {2, 0}, fullWidth)));
    EXPECT_EQ(shot.Count(pixels::lime, top), top.right * top.bottom);

    // With a character to mark, drawing clears them.
    memo->EditMarks()->SSp()->SetEnabled(true);
    memo->SetText(L"x y");
    Application().ProcessMessages();
    paintMargin();
    memo->PaintMarks(0, 3, false);
    EXPECT_EQ(TShot(*memo).Count(pixels::white, top), top.right * top.bottom);

    // A line that runs past the rectangle's right edge (inside the client
    // area) ends without a mark.
    // (A new text gets a new window: the rectangle is set after it.)
    memo->SetWordWrap(false);
    memo->SetText(std::wstring(30, L'w'));
    memo->SetFormatRect({1, 1, 200, 200});
    Application().ProcessMessages();
    const int end = memo->PosFromChar(30).x;
    ASSERT_GE(end, memo->GetFormatRect().right);
    ASSERT_LT(end + 2 + fullWidth, memo->ClientWidth());
    memo->PaintMarks(30, 30, false);
    EXPECT_EQ(TShot(*memo).Count(pixels::blue), 0);
    memo->SetText(L"w");
    Application().ProcessMessages();
    EXPECT_GT(TShot(*memo).Count(pixels::blue), 0);
}
