// Drawing on a device context with a pen, a brush and a font of the
// canvas's own. The DC is set from outside (a window's, one a control keeps,
// a bitmap's memory DC); the canvas selects its objects into it as drawing
// needs them and puts back what was there when it lets go of the DC.
// Colours are resolved when drawn, so system colours follow the system.
#pragma once

#include "Brush.h"
#include "Color.h"
#include "Font.h"
#include "GdiObject.h"
#include "Pen.h"
#include "Persistent.h"

#include <span>
#include <string_view>
#include <windows.h>

namespace platform {

class TBitmap;

class TCanvas : public TPersistent {
    PLATFORM_CLASS(TCanvas, TPersistent)
public:
    TCanvas();
    explicit TCanvas(HDC dc);
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // The DC, made first by CreateHandle when the canvas has none, with the
    // pen, brush and font selected, the text colour taken from the font and
    // the background colour and mode from the brush. Those colours are set
    // again only when the canvas's settings change, so a caller may change
    // them on the DC for a raw GDI call of its own.
    HDC Handle();
    bool HandleAllocated() const { return dc_ != nullptr; }
    // Lets go of the DC it has, restoring the objects and state it found
    // there, and takes dc (none: nullptr). The canvas never frees a DC.
    void SetHandle(HDC dc);

    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    TFont& Font() { return font_; }
    // The raster operation of Draw, StretchDraw and CopyRect (SRCCOPY at first).
    DWORD CopyMode() const { return copyMode_; }
    void SetCopyMode(DWORD copyMode) { copyMode_ = copyMode; }

    // Lines in the pen, from the pen position up to, but not including, the end point.
    POINT PenPos();
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(std::span<const POINT> points);
    // The brush over the rectangle, without an outline; right and bottom excluded.
    void FillRect(const RECT& rect);
    // A one-pixel frame in the brush just inside the rectangle.
    void FrameRect(const RECT& rect);
    // The outline in the pen, the inside in the brush; right and bottom excluded.
    void Rectangle(const RECT& rect);
    void Rectangle(int left, int top, int right, int bottom) { Rectangle(RECT{left, top, right, bottom}); }
    // The ellipse that fits the rectangle: the outline in the pen, the
    // inside in the brush; right and bottom excluded.
    void Ellipse(const RECT& rect);
    // The closed figure through the points: the outline in the pen, the
    // inside in the brush.
    void Polygon(std::span<const POINT> points);
    // Drawing stays inside the rectangle (right and bottom excluded) and
    // inside the clip the DC had when the canvas took it, until another clip
    // is set or the clip is removed; the DC gets its own clip back when the
    // canvas lets go of it.
    void SetClipRect(const RECT& rect);
    void RemoveClip();
    // A pixel's colour; clNone outside the DC's drawing area.
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);

    // Text in the font's colour, on the brush colour when the brush is
    // solid and on what is there when it is bsClear. Byte strings are text of
    // the code page given (CP_ACP, 932, ...; CP_SYMBOL for a symbol font,
    // whose glyphs the bytes name).
    void TextOut(int x, int y, std::wstring_view text);
    void TextOut(int x, int y, std::string_view bytes, UINT codePage);
    // TextOut clipped to rect; a solid brush fills all of rect first.
    void TextRect(const RECT& rect, int x, int y, std::wstring_view text);
    void TextRect(const RECT& rect, int x, int y, std::string_view bytes, UINT codePage);
    // DrawTextW with its format flags; returns the text's height. With
    // DT_CALCRECT it draws nothing and sets rect to the text's extent.
    int DrawText(std::wstring_view text, RECT& rect, UINT format);
    int DrawText(std::string_view bytes, UINT codePage, RECT& rect, UINT format);
    SIZE TextExtent(std::wstring_view text);
    SIZE TextExtent(std::string_view bytes, UINT codePage);
    int TextWidth(std::wstring_view text) { return TextExtent(text).cx; }
    int TextHeight(std::wstring_view text) { return TextExtent(text).cy; }

    // The bitmap at (x, y), or scaled into rect (colour on colour: the
    // nearest pixel, never a blend), with CopyMode. A transparent bitmap
    // leaves out every pixel of its transparent colour; a monochrome one is
    // drawn in the font's colour (its black pixels) and the brush colour
    // (its white ones).
    void Draw(int x, int y, TBitmap& bitmap);
    void StretchDraw(const RECT& rect, TBitmap& bitmap);
    // A rectangle of source scaled into dest with CopyMode.
    void CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect);
    // BitBlt with any raster operation; the brush is the pattern. A
    // monochrome source takes the DC's text and background colours.
    void BitBlt(int x, int y, int width, int height, TCanvas& source, int sourceX, int sourceY, DWORD rop);

    // Called after every drawing operation.
    TNotifyEvent OnChange;

protected:
    // Override these functions as required.
    // Called when a DC is needed and the canvas has none: a canvas that
    // makes its own DC sets it here. Drawing without one fails.
    virtual void CreateHandle();

private:
    enum TPart { ptPen, ptBrush, ptFont, ptCount };
    // What the canvas's settings make of the DC's own state.
    struct TDcState {
        COLORREF text;
        COLORREF background;
        int backgroundMode;
        int rop2;
        bool operator==(const TDcState&) const = default;
    };

    HDC RequiredHandle();
    // The DC with the objects of the parts (a bit per TPart) selected.
    HDC Use(unsigned parts);
    // The same, with the DC's colours and modes set from the canvas's settings.
    HDC Prepared(unsigned parts);
    void Select(TPart part, HGDIOBJ object);
    void LetGo(TPart part);
    TDcState WantedState();
    void SetState(const TDcState& state);
    void DrawMonochrome(HDC dc, const RECT& rect, TBitmap& bitmap);
    void Changed();

    HDC dc_ = nullptr;
    int savedState_ = 0;
    TRegionHandle ownClip_;
    HGDIOBJ selected_[ptCount] = {};
    bool stateSet_ = false;
    TDcState state_{};
    DWORD copyMode_ = SRCCOPY;
    TPen pen_;
    TBrush brush_;
    TFont font_;
};

}  // namespace platform
