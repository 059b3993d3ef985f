// The picture of a form as SVG: well-formed and self-contained (images
// embedded), each object one group whose id is its path, with its class and
// its rectangle in the form's client coordinates as data attributes.
#pragma once

#include "FormLayout.h"
#include "PictureSurface.h"

#include <string>

namespace formpicture {

class TSvgSurface : public TPictureSurface {
public:
    // Appends to the text.
    explicit TSvgSurface(std::string& out) : out_(out) {}

    void BeginObject(const TLaidObject& object) override;
    void EndObject() override;
    void BeginClip(const TRect& rect) override;
    void EndClip() override;
    void FillRect(const TRect& rect, TRgb color) override;
    void Line(int x1, int y1, int x2, int y2, TRgb color) override;
    void Ellipse(const TRect& rect, std::optional<TRgb> fill, std::optional<TRgb> pen, int penWidth) override;
    void Polygon(const int (*points)[2], int count, TRgb fill) override;
    int TextWidth(std::string_view text, const TFontDescription& font) override;
    void Text(const TRect& box, std::string_view text, const TFontDescription& font,
              const TTextPlacement& placement) override;
    void Image(const TRect& rect, const TEmbeddedImage& image) override;

private:
    void Number(int value);
    void Color(TRgb color);
    void Escaped(std::string_view text);
    void FontAttributes(const TFontDescription& font);

    std::string& out_;
    int clips_ = 0;
};

// Text for XML's content and attributes, escaped and well-formed UTF-8.
void AppendXmlText(std::string_view text, std::string& out);

// The whole document.
std::string RenderSvg(const TFormLayout& layout);

}  // namespace formpicture
