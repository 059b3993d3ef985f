// A font description (name, height, charset, colour, style, pitch) with the
// GDI font made from it on demand, and a change notification for its owner.
#pragma once

#include "Color.h"
#include "GdiObject.h"
#include "Persistent.h"

#include <functional>
#include <string>

namespace platform {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

class TFont : public TPersistent {
    PLATFORM_CLASS(TFont, TPersistent)
public:
    TFont();

    const std::wstring& Name() const { return name_; }
    void SetName(const std::wstring& name);
    // Negative: character height in pixels; positive: cell height.
    int Height() const { return height_; }
    void SetHeight(int height);
    // In points at the screen's pixel density.
    int Size() const;
    void SetSize(int size);
    int Charset() const { return charset_; }
    void SetCharset(int charset);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);

    // The GDI font, made on first use and kept until a setting changes.
    HFONT Handle();

    // Installed by the owner; called after every change.
    TNotifyEvent OnChange;

protected:
    bool CopyStep(const TPersistent& source) override;

private:
    void Changed();

    std::wstring name_;
    int height_;
    int charset_ = DEFAULT_CHARSET;
    TColor color_ = clWindowText;
    TFontStyles style_ = 0;
    TFontPitch pitch_ = fpDefault;
    TFontHandle handle_;
};

}  // namespace platform
