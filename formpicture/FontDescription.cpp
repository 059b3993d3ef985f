/*
 * Works out an object's font by copying its parent's and replacing what the object stores in a
 * usable form, so unset properties pass down the tree. The parent's height is already in pixels of
 * the picture and is not scaled again; a stored height or size goes through Scaled.
 */
#include "FontDescription.h"

#include "Colors.h"

#include <algorithm>

#include <cmath>

namespace formpicture {
namespace {

int CharsetOf(const formconv::TFormValue& value, int fallback)
{
    if (value.IsInteger())
        return static_cast<int>(value.AsInteger() & 0xFF);
    if (value.Tag() != formconv::tgIdent)
        return fallback;
    struct Named {
        std::string_view name;
        int charset;
    };
    static constexpr Named Charsets[] = {
        {"ANSI_CHARSET", 0},       {"DEFAULT_CHARSET", 1},  {"SYMBOL_CHARSET", 2},     {"SHIFTJIS_CHARSET", 128},
        {"HANGEUL_CHARSET", 129},  {"GB2312_CHARSET", 134}, {"CHINESEBIG5_CHARSET", 136}, {"OEM_CHARSET", 255},
        {"JOHAB_CHARSET", 130},    {"HEBREW_CHARSET", 177}, {"ARABIC_CHARSET", 178},  {"GREEK_CHARSET", 161},
        {"TURKISH_CHARSET", 162},  {"VIETNAMESE_CHARSET", 163}, {"THAI_CHARSET", 222}, {"EASTEUROPE_CHARSET", 238},
        {"RUSSIAN_CHARSET", 204},  {"MAC_CHARSET", 77},     {"BALTIC_CHARSET", 186},
    };
    for (const auto& named : Charsets) {
        if (value.Word() == named.name)
            return named.charset;
    }
    // An unknown name keeps the inherited charset, as does a value that is neither a number nor an
    // identifier.
    return fallback;
}

int Scaled(double pixels, double scale)
{
    // Rounds to the nearest pixel and keeps at least 1, so that a small scale does not make text
    // vanish.
    return std::max(1, static_cast<int>(std::lround(pixels * scale)));
}

}  // namespace

bool TFontDescription::Japanese() const
{
    if (charset == 128)
        return true;
    // Japanese face names are not ASCII; "MS Gothic" and its kin are.
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return name.find("Gothic") != std::string::npos || name.find("Mincho") != std::string::npos;
}

TFontDescription FontOf(const TObjectProperties& properties, const TFontDescription& parent, int pixelsPerInch, double scale)
{
    TFontDescription font = parent;
    if (auto name = properties.Text("Font.Name"))
        font.name = std::move(*name);
    if (const formconv::TFormValue* charset = properties.Value("Font.Charset"))
        font.charset = CharsetOf(*charset, font.charset);
    if (const formconv::TFormValue* color = properties.Value("Font.Color")) {
        if (auto rgb = ColorOfValue(*color))
            font.color = *rgb;
    }
    // A positive height is the cell's, of which the em is about five sixths.
    if (const auto height = properties.Integer("Font.Height")) {
        // A negative height is the em itself: -11 at scale 1.5 gives 17. A positive 13 at scale 1
        // gives 10.83, so 11. Zero or an out-of-range height keeps the parent's, and Font.Size is
        // then not consulted.
        if (*height < 0 && *height > -2000)
            font.height = Scaled(static_cast<double>(-*height), scale);
        else if (*height > 0 && *height < 2000)
            font.height = Scaled(static_cast<double>(*height) * 5 / 6, scale);
    } else if (const auto size = properties.Integer("Font.Size")) {
        // A point is 1/72 inch: size 8 at 96 pixels per inch gives 10.67, so 11.
        if (*size > 0 && *size < 2000)
            font.height = Scaled(static_cast<double>(*size) * pixelsPerInch / 72, scale);
    }
    // A stored set replaces the four styles together, so an empty one turns off an inherited bold.
    if (properties.Has("Font.Style")) {
        font.bold = properties.SetHas("Font.Style", "fsBold");
        font.italic = properties.SetHas("Font.Style", "fsItalic");
        font.underline = properties.SetHas("Font.Style", "fsUnderline");
        font.strikeOut = properties.SetHas("Font.Style", "fsStrikeOut");
    }
    return font;
}

}  // namespace formpicture
