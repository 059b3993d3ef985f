// A font description (name, height, charset, colour, style, pitch) with the
// GDI font made from it on demand, and a change notification for its owner.
// The colour is the text colour, set when text is drawn; it is no part of
// the GDI font.
#pragma once

#include "Color.h"
#include "GraphicsObject.h"

#include <string>

namespace platform {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

class TFont : public TGraphicsObject {
    PLATFORM_CLASS(TFont, TGraphicsObject)
public:
    TFont();

    const std::wstring& Name() const { return name_; }
    void SetName(const std::wstring& name);
    // Negative: character height in pixels; positive: cell height.
    int Height() const { return height_; }
    void SetHeight(int height);
    // In points: the character height at PixelsPerInch.
    int Size() const;
    void SetSize(int size);
    // The pixel density that Size converts with; the screen's to begin with.
    // Changing it keeps Height (and so the font) and changes Size.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
    int Charset() const { return charset_; }
    void SetCharset(int charset);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);

    // The GDI font, made on first use and kept until a setting other than
    // the colour changes.
    HFONT Handle();

protected:
    // Takes every setting of another font, PixelsPerInch included.
    bool CopyStep(const TPersistent& source) override;

private:
    std::wstring name_;
    int height_;
    int pixelsPerInch_;
    int charset_ = DEFAULT_CHARSET;
    TColor color_ = clWindowText;
    TFontStyles style_ = 0;
    TFontPitch pitch_ = fpDefault;
    TFontHandle handle_;
    LOGFONTW madeFrom_{};
};

// The names of the font styles as a description writes a set of them ("[fsBold]").
TIdentTable FontStyleIdents();

}  // namespace platform
