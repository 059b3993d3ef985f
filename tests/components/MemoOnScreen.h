// A memo on the screen for the tests of its overlay: a white memo in a
// Japanese Gothic font of 15 pixels on a form, what its client area shows
// read back with GetDIBits, and where a mark's box and the caret-line
// marker's row stand.
#pragma once

#include "../platform/Pixels.h"
#include "../platform/UserInput.h"
#include "ExtMemo/ExtMemo.h"

#include "Application.h"
#include "Form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace memoscreen {

using pixels::TPicture;

inline const COLORREF teal = RGB(0, 128, 128), purple = RGB(128, 0, 128);
inline const pixels::TLegend legend = {{'.', pixels::white}, {'K', pixels::black}, {'R', pixels::red},
                                       {'G', pixels::lime},  {'B', pixels::blue},  {'O', pixels::olive},
                                       {'T', teal},          {'P', purple}};

// IPAGothic at 15 pixels: a full-width box measures 16, so the cell is 16
// and the marks' font 14 pixels high; a half-width mark is 7 pixels wide, a
// full-width one 14.
constexpr int cellHeight = 16;
constexpr int markHeight = 14;
constexpr int halfWidth = 7;
constexpr int fullWidth = 14;

// What the client area shows, for colours and pictures of its parts.
class TShot {
public:
    // Taken with the blinking text caret hidden.
    explicit TShot(components::TExtMemo& memo) : area_(memo.ClientRect())
    {
        const bool hidden = HideCaret(memo.WindowHandle()) != FALSE;
        pixels::TSurface surface(memo.WindowHandle(), area_);
        if (hidden)
            ShowCaret(memo.WindowHandle());
        colors_ = surface.Colors();
    }

    COLORREF At(int x, int y) const { return colors_[static_cast<std::size_t>(y * area_.right + x)]; }

    // The smallest rectangle that holds every pixel of the colour; empty when none has it.
    RECT Box(COLORREF color) const
    {
        RECT box{area_.right, area_.bottom, 0, 0};
        for (int y = 0; y < area_.bottom; ++y)
            for (int x = 0; x < area_.right; ++x)
                if (At(x, y) == color)
                    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                           std::max<LONG>(box.bottom, y + 1)};
        return box.right > 0 ? box : RECT{};
    }

    int Count(COLORREF color, const RECT& part) const
    {
        int count = 0;
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                count += At(x, y) == color;
        return count;
    }

    int Count(COLORREF color) const { return Count(color, area_); }

    TPicture Picture(const RECT& part) const
    {
        TPicture rows;
        for (int y = part.top; y < part.bottom; ++y) {
            std::string row;
            for (int x = part.left; x < part.right; ++x) {
                const auto it = std::find_if(legend.begin(), legend.end(),
                                             [&](const auto& entry) { return entry.second == At(x, y); });
                row += it != legend.end() ? it->first : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

private:
    RECT area_;
    std::vector<COLORREF> colors_;
};

// A rectangle's edges, to compare and print.
inline std::array<LONG, 4> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class TMemoOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Application().Initialize();
        form = std::make_unique<platform::TForm>(nullptr);
        form->SetBounds(100, 100, 520, 320);
        memo = new components::TExtMemo(form.get());
        memo->SetParent(form.get());
        memo->SetBounds(10, 10, 440, 240);
        memo->SetColor(platform::clWhite);
        memo->Font()->SetName(L"IPAGothic");
        memo->Font()->SetHeight(-15);
        memo->Font()->SetColor(platform::clBlack);
    }

    void Show()
    {
        userinput::ShowForm(*form);
        memo->SetFocus();
        platform::Application().ProcessMessages();
    }

    // The mark's box: width by the marks' height at its offset from the cell.
    RECT MarkBox(int position, POINT offset, int width) const
    {
        const POINT cell = memo->PosFromChar(position);
        return {cell.x + offset.x, cell.y + offset.y, cell.x + offset.x + width, cell.y + offset.y + markHeight};
    }

    // The row of the line under a text line: its cell's last row.
    int CaretRow(int line) const { return memo->PosFromChar(memo->LineIndex(line)).y + cellHeight - 1; }

    std::unique_ptr<platform::TForm> form;
    components::TExtMemo* memo = nullptr;
};

}  // namespace memoscreen
