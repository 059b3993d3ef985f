/*
 * Draws the edges, arrow buttons, scroll bars and text of the classic look as fills, triangles and
 * text calls on a surface, keeping no state between calls. The edges and frames come down to Edge
 * with other colours and insets, and a scroll bar is two arrow buttons on a filled track. Later
 * drawing covers earlier, so the order of calls decides what is seen. TextLines cuts text by
 * widths measured in a font, and TextBlock stacks such lines by the font's line height.
 */
#include "Edges.h"

#include "Colors.h"

#include <algorithm>

namespace formpicture {

void Edge(TPictureSurface& surface, const TRect& rect, TRgb topLeft, TRgb bottomRight)
{
    if (rect.Empty())
        return;
    surface.FillRect({rect.x, rect.y, rect.width, 1}, topLeft);
    surface.FillRect({rect.x, rect.y, 1, rect.height}, topLeft);
    // The bottom and right sides come last and win the shared corners: in a 10 by 10 rectangle at
    // the origin, pixels (9, 0) and (0, 9) end in the second colour.
    surface.FillRect({rect.x, rect.Bottom() - 1, rect.width, 1}, bottomRight);
    surface.FillRect({rect.Right() - 1, rect.y, 1, rect.height}, bottomRight);
}

void Frame(TPictureSurface& surface, const TRect& rect, TRgb color)
{
    Edge(surface, rect, color, color);
}

void RaisedEdge(TPictureSurface& surface, const TRect& rect)
{
    Edge(surface, rect, classic::BtnHighlight, classic::DkShadow);
    Edge(surface, rect.Inset(1), classic::BtnFace, classic::BtnShadow);
}

void SunkenEdge(TPictureSurface& surface, const TRect& rect)
{
    Edge(surface, rect, classic::BtnShadow, classic::BtnHighlight);
    Edge(surface, rect.Inset(1), classic::DkShadow, classic::BtnFace);
}

void EtchedFrame(TPictureSurface& surface, const TRect& rect)
{
    Frame(surface, rect.Inset(1, 1, 0, 0), classic::BtnHighlight);
    // Drawn second, because the dark frame has to cover the light one where the two cross near the
    // corners.
    Frame(surface, rect.Inset(0, 0, 1, 1), classic::BtnShadow);
}

void ArrowButton(TPictureSurface& surface, const TRect& rect, TArrow arrow)
{
    surface.FillRect(rect, classic::BtnFace);
    RaisedEdge(surface, rect);
    const int cx = rect.x + rect.width / 2;
    const int cy = rect.y + rect.height / 2;
    // Half the triangle's base, at least 2 so that a tiny button still shows one. A 16 by 16
    // button at the origin gives 4, and the down arrow's corners are (4, 6), (12, 6) and (8, 11).
    const int s = std::max(2, std::min(rect.width, rect.height) / 4);
    int points[3][2];
    switch (arrow) {
    case TArrow::Down:
        points[0][0] = cx - s; points[0][1] = cy - s / 2;
        points[1][0] = cx + s; points[1][1] = cy - s / 2;
        points[2][0] = cx;     points[2][1] = cy + s / 2 + 1;
        break;
    case TArrow::Up:
        points[0][0] = cx - s; points[0][1] = cy + s / 2;
        points[1][0] = cx + s; points[1][1] = cy + s / 2;
        points[2][0] = cx;     points[2][1] = cy - s / 2 - 1;
        break;
    case TArrow::Left:
        points[0][0] = cx + s / 2; points[0][1] = cy - s;
        points[1][0] = cx + s / 2; points[1][1] = cy + s;
        points[2][0] = cx - s / 2 - 1; points[2][1] = cy;
        break;
    case TArrow::Right:
        points[0][0] = cx - s / 2; points[0][1] = cy - s;
        points[1][0] = cx - s / 2; points[1][1] = cy + s;
        points[2][0] = cx + s / 2 + 1; points[2][1] = cy;
        break;
    }
    surface.Polygon(points, 3, classic::WindowText);
}

void ScrollBar(TPictureSurface& surface, const TRect& rect)
{
    if (rect.Empty())
        return;
    surface.FillRect(rect, TRgb{0xE0E0E0});
    if (rect.height >= rect.width) {
        // At most half the bar, so that the two buttons do not overlap: a bar 16 wide and 20 high
        // gets two of 10.
        const int button = std::min(rect.width, rect.height / 2);
        ArrowButton(surface, {rect.x, rect.y, rect.width, button}, TArrow::Up);
        ArrowButton(surface, {rect.x, rect.Bottom() - button, rect.width, button}, TArrow::Down);
    } else {
        const int button = std::min(rect.height, rect.width / 2);
        ArrowButton(surface, {rect.x, rect.y, button, rect.height}, TArrow::Left);
        ArrowButton(surface, {rect.Right() - button, rect.y, button, rect.height}, TArrow::Right);
    }
}

namespace {

// Steps over one UTF-8 character by skipping its continuation bytes, so that a cut does not split
// it. The position must lie before the text's end.
std::size_t CharacterEnd(std::string_view text, std::size_t at)
{
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

void WrapLine(TPictureSurface& surface, std::string_view line, const TFontDescription& font, int width,
              std::vector<std::string>& lines)
{
    while (!line.empty()) {
        std::size_t fit = 0;
        std::size_t blank = std::string_view::npos;
        for (std::size_t end = CharacterEnd(line, 0);; end = CharacterEnd(line, end)) {
            if (surface.TextWidth(line.substr(0, end), font) > width)
                break;
            fit = end;
            if (end < line.size() && line[end] == ' ')
                blank = end;
            if (end >= line.size())
                break;
        }
        if (fit >= line.size()) {
            lines.emplace_back(line);
            return;
        }
        // The last blank with fitting text before it wins: where "ab c" fits but "ab cd" does not,
        // the lines are "ab" and "cd". Without a blank the cut follows the last character that
        // fits, and takes at least one character, or a very small width would loop forever.
        std::size_t cut = blank != std::string_view::npos ? blank : std::max(fit, CharacterEnd(line, 0));
        lines.emplace_back(line.substr(0, cut));
        while (cut < line.size() && line[cut] == ' ')
            ++cut;
        line.remove_prefix(cut);
    }
}

}  // namespace

std::vector<std::string> TextLines(TPictureSurface& surface, std::string_view text, const TFontDescription& font,
                                   int width, bool wrap)
{
    std::vector<std::string> lines;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        // WrapLine adds nothing for an empty line, so blank lines take the other branch and keep
        // their place.
        if (wrap && !line.empty())
            WrapLine(surface, line, font, width, lines);
        else
            lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        // A carriage return with its line feed is one break; either alone is also one.
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
    return lines;
}

void TextBlock(TPictureSurface& surface, const TRect& box, const std::vector<std::string>& lines,
               const TFontDescription& font, const TTextPlacement& placement)
{
    const int lineHeight = font.LineHeight();
    const int total = lineHeight * static_cast<int>(lines.size());
    int y = box.y;
    if (placement.vertical == TVertical::Middle)
        y += (box.height - total) / 2;
    else if (placement.vertical == TVertical::Bottom)
        y += box.height - total;
    TTextPlacement line = placement;
    line.vertical = TVertical::Top;
    for (const auto& text : lines) {
        // A line that starts inside the box is still drawn, even if it reaches below the bottom.
        if (y >= box.Bottom())
            break;
        if (!text.empty())
            surface.Text({box.x, y, box.width, lineHeight}, text, font, line);
        y += lineHeight;
    }
}

void DisabledText(TPictureSurface& surface, const TRect& box, std::string_view text, const TFontDescription& font,
                  const TTextPlacement& placement)
{
    TFontDescription light = font;
    light.color = classic::BtnHighlight;
    surface.Text(box.Moved(1, 1), text, light, placement);
    light.color = classic::BtnShadow;
    surface.Text(box, text, light, placement);
}

}  // namespace formpicture
