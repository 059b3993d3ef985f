/*
 * Turns the form painter's calls into drawing on a canvas: a shape is moved by origin_, the pen,
 * brush or font it needs is set, and the canvas draws it. Those tools belong to the canvas and
 * keep their last setting from call to call, so a method sets the ones it uses before it draws.
 * Clips form a stack, so BeginClip and EndClip have to come in pairs.
 */
#include "CanvasSurface.h"

#include "Bitmap.h"
#include "Text.h"
#include "formpicture/Colors.h"
#include "formpicture/Edges.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

#include <algorithm>
#include <utility>

using namespace formpicture;
using namespace platform;

TColor CanvasColor(TRgb color) { return RGB(color.Red(), color.Green(), color.Blue()); }

TCanvasSurface::~TCanvasSurface()
{
    // Clips still open here, as when drawing ended in an exception, would otherwise go on limiting
    // the canvas, which outlives this surface.
    if (!clips_.empty())
        canvas_.RemoveClip();
}

RECT TCanvasSurface::OnCanvas(const TRect& rect) const
{
    return {origin_.x + rect.x, origin_.y + rect.y, origin_.x + rect.Right(), origin_.y + rect.Bottom()};
}

// Groups only matter to a picture that keeps its objects apart.
void TCanvasSurface::BeginObject(const TLaidObject&) {}

void TCanvasSurface::EndObject() {}

void TCanvasSurface::BeginClip(const TRect& rect)
{
    // The stack holds canvas coordinates already cut to the clip outside them, so EndClip can put
    // an outer clip back just by setting it again. An outer clip from 0 to 100 and an inner one
    // from 80 to 150 give 80 to 100.
    RECT clip = OnCanvas(rect);
    if (!clips_.empty()) {
        const RECT& outer = clips_.back();
        clip = {std::max(clip.left, outer.left), std::max(clip.top, outer.top), std::min(clip.right, outer.right),
                std::min(clip.bottom, outer.bottom)};
        // Clips that do not meet give a right edge left of the left one: 0 to 50 and 80 to 120
        // give 80 to 50. Raising the right edge to 80 makes that an empty clip, not a reversed
        // one.
        clip.right = std::max(clip.left, clip.right);
        clip.bottom = std::max(clip.top, clip.bottom);
    }
    clips_.push_back(clip);
    canvas_.SetClipRect(clip);
}

void TCanvasSurface::EndClip()
{
    // Needs an open clip: pop_back on an empty vector is undefined.
    clips_.pop_back();
    if (clips_.empty())
        canvas_.RemoveClip();
    else
        canvas_.SetClipRect(clips_.back());
}

void TCanvasSurface::FillRect(const TRect& rect, TRgb color)
{
    if (rect.Empty())
        return;
    canvas_.Brush().SetStyle(bsSolid);
    canvas_.Brush().SetColor(CanvasColor(color));
    canvas_.FillRect(OnCanvas(rect));
}

void TCanvasSurface::UsePen(TRgb color, int width)
{
    // A wide pen is centred on the outline and would reach outside the shape's rectangle;
    // psInsideFrame keeps all of its width within.
    canvas_.Pen().SetStyle(width > 1 ? psInsideFrame : psSolid);
    canvas_.Pen().SetWidth(width);
    canvas_.Pen().SetColor(CanvasColor(color));
}

void TCanvasSurface::Line(int x1, int y1, int x2, int y2, TRgb color)
{
    UsePen(color, 1);
    canvas_.MoveTo(origin_.x + x1, origin_.y + y1);
    canvas_.LineTo(origin_.x + x2, origin_.y + y2);
}

void TCanvasSurface::Ellipse(const TRect& rect, std::optional<TRgb> fill, std::optional<TRgb> pen, int penWidth)
{
    if (rect.Empty())
        return;
    if (pen) {
        UsePen(*pen, std::max(1, penWidth));
    } else {
        canvas_.Pen().SetStyle(psClear);
    }
    canvas_.Brush().SetStyle(fill ? bsSolid : bsClear);
    if (fill)
        canvas_.Brush().SetColor(CanvasColor(*fill));
    // Without an outline the ellipse still covers the rectangle's last row
    // and column, as a filled one with an outline does.
    RECT r = OnCanvas(rect);
    if (!pen) {
        ++r.right;
        ++r.bottom;
    }
    canvas_.Ellipse(r);
}

void TCanvasSurface::Polygon(const int (*points)[2], int count, TRgb fill)
{
    std::vector<POINT> corners;
    for (int i = 0; i < count; ++i)
        corners.push_back({origin_.x + points[i][0], origin_.y + points[i][1]});
    // The outline in the same colour covers the edge pixels the fill leaves out.
    UsePen(fill, 1);
    canvas_.Brush().SetStyle(bsSolid);
    canvas_.Brush().SetColor(CanvasColor(fill));
    canvas_.Polygon(corners);
}

void TCanvasSurface::UseFont(const TFontDescription& font)
{
    TFont& canvasFont = canvas_.Font();
    canvasFont.SetName(Utf8ToWide(font.name));
    // A negative height asks for characters of that height, a positive one for a whole line cell,
    // which includes the space above the letters.
    canvasFont.SetHeight(-font.height);
    canvasFont.SetCharset(font.charset);
    TFontStyles style = 0;
    for (const auto& [on, flag] : {std::pair{font.bold, fsBold}, std::pair{font.italic, fsItalic},
                                   std::pair{font.underline, fsUnderline}, std::pair{font.strikeOut, fsStrikeOut}})
        style |= on ? flag : 0u;
    canvasFont.SetStyle(style);
    canvasFont.SetColor(CanvasColor(font.color));
}

int TCanvasSurface::TextWidth(std::string_view text, const TFontDescription& font)
{
    // Measures with the same font set-up as Text, so the widths match what is drawn; the canvas
    // keeps this font afterwards.
    UseFont(font);
    return canvas_.TextWidth(Utf8ToWide(text));
}

void TCanvasSurface::Text(const TRect& box, std::string_view text, const TFontDescription& font,
                          const TTextPlacement& placement)
{
    if (box.Empty())
        return;
    UseFont(font);
    canvas_.Brush().SetStyle(bsClear);
    // Windows honours the vertical placement flags for single-line text only. DT_NOPREFIX shows an
    // "&" as itself instead of underlining the letter after it.
    UINT format = DT_SINGLELINE | (placement.accelerators ? 0 : DT_NOPREFIX);
    format |= placement.horizontal == THorizontal::Center  ? DT_CENTER
              : placement.horizontal == THorizontal::Right ? DT_RIGHT
                                                           : DT_LEFT;
    format |= placement.vertical == TVertical::Middle   ? DT_VCENTER
              : placement.vertical == TVertical::Bottom ? DT_BOTTOM
                                                        : DT_TOP;
    RECT r = OnCanvas(box);
    canvas_.DrawText(Utf8ToWide(text), r, format);
}

void TCanvasSurface::Image(const TRect& rect, const TEmbeddedImage& image)
{
    if (rect.Empty())
        return;
    if (image.mime == "image/bmp") {
        TBitmap bitmap;
        rtl::TMemoryStream bytes(image.bytes);
        try {
            bitmap.LoadFromStream(bytes);
            canvas_.StretchDraw(OnCanvas(rect), bitmap);
            // Leaves only when the bitmap was drawn; after a failed read control goes on to the
            // framed box below.
            return;
        } catch (const rtl::Exception&) {
            // A bitmap file the class library cannot read is drawn as its place.
        }
    }
    // Pictures other than bitmaps have no reader here: their place, named.
    Frame(*this, rect, classic::BtnShadow);
    TFontDescription font;
    font.color = classic::GrayText;
    Text(rect.Inset(2), image.kind.empty() ? image.mime : image.kind + " (" + image.mime + ")", font,
         {THorizontal::Center, TVertical::Middle, false});
}
