// A form's picture drawn with the class library's canvas: the surface the
// preview window paints on, the same looks the SVG picture has. Bitmaps are
// drawn; other picture kinds (PNG, JPEG, GIF) have no reader in the class
// library and show as a framed box naming the kind. A control that is not
// visible but shown dimmed is drawn at full strength: the preview does not
// ask for hidden controls.
#pragma once

#include "Canvas.h"

#include "formpicture/PictureSurface.h"

#include <vector>
#include <windows.h>

class TCanvasSurface : public formpicture::TPictureSurface {
public:
    // The picture's point (0, 0), the form's client area's top-left, is
    // drawn at origin of the canvas.
    TCanvasSurface(platform::TCanvas& canvas, POINT origin) : canvas_(canvas), origin_(origin) {}
    ~TCanvasSurface() override;
    TCanvasSurface(const TCanvasSurface&) = delete;
    TCanvasSurface& operator=(const TCanvasSurface&) = delete;

    void BeginObject(const formpicture::TLaidObject& object) override;
    void EndObject() override;
    void BeginClip(const formpicture::TRect& rect) override;
    void EndClip() override;
    void FillRect(const formpicture::TRect& rect, formpicture::TRgb color) override;
    void Line(int x1, int y1, int x2, int y2, formpicture::TRgb color) override;
    void Ellipse(const formpicture::TRect& rect, std::optional<formpicture::TRgb> fill,
                 std::optional<formpicture::TRgb> pen, int penWidth) override;
    void Polygon(const int (*points)[2], int count, formpicture::TRgb fill) override;
    int TextWidth(std::string_view text, const formpicture::TFontDescription& font) override;
    void Text(const formpicture::TRect& box, std::string_view text, const formpicture::TFontDescription& font,
              const formpicture::TTextPlacement& placement) override;
    void Image(const formpicture::TRect& rect, const formpicture::TEmbeddedImage& image) override;

private:
    RECT OnCanvas(const formpicture::TRect& rect) const;
    void UseFont(const formpicture::TFontDescription& font);
    void UsePen(formpicture::TRgb color, int width);

    platform::TCanvas& canvas_;
    POINT origin_;
    // The clips in force, each inside the one before, on the canvas.
    std::vector<RECT> clips_;
};

// The canvas's colour of a picture's colour.
platform::TColor CanvasColor(formpicture::TRgb color);
