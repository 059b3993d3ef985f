/*
 * Keeps the settings of a font, publishes them by name and builds the GDI font from them. Setters
 * store a value and notify the owner when ChangeProperty reports a change; they leave the GDI font
 * alone. Handle later describes the current settings in a LOGFONTW and lets MadeHandle decide
 * whether the font it made before still fits. Size has no field of its own and is worked out from
 * the height and the pixel density.
 */
#include "Font.h"

#include "ChangeProperty.h"
#include "Publisher.h"

namespace platform {

namespace {

const TIdent charsetIdents[] = {
    {"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET},
    {"SYMBOL_CHARSET", SYMBOL_CHARSET}, {"MAC_CHARSET", MAC_CHARSET},
    {"SHIFTJIS_CHARSET", SHIFTJIS_CHARSET}, {"HANGEUL_CHARSET", HANGEUL_CHARSET},
    {"JOHAB_CHARSET", JOHAB_CHARSET}, {"GB2312_CHARSET", GB2312_CHARSET},
    {"CHINESEBIG5_CHARSET", CHINESEBIG5_CHARSET}, {"GREEK_CHARSET", GREEK_CHARSET},
    {"TURKISH_CHARSET", TURKISH_CHARSET}, {"VIETNAMESE_CHARSET", VIETNAMESE_CHARSET},
    {"HEBREW_CHARSET", HEBREW_CHARSET}, {"ARABIC_CHARSET", ARABIC_CHARSET},
    {"BALTIC_CHARSET", BALTIC_CHARSET}, {"RUSSIAN_CHARSET", RUSSIAN_CHARSET},
    {"THAI_CHARSET", THAI_CHARSET}, {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET},
    {"OEM_CHARSET", OEM_CHARSET},
};
// These are bit positions, not the masks of TFontStyle: fsUnderline is 2 here and 1 << 2 = 4
// there. A new style needs both.
const TIdent styleIdents[] = {{"fsBold", 0}, {"fsItalic", 1}, {"fsUnderline", 2}, {"fsStrikeOut", 3}};
const TIdent pitchIdents[] = {{"fpDefault", fpDefault}, {"fpVariable", fpVariable}, {"fpFixed", fpFixed}};

int ScreenPixelsPerInch()
{
    // A null window gives the DC of the whole screen. The vertical density is read because it
    // converts heights.
    const TClientDC screen(nullptr);
    return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

}  // namespace

const TClassInfo& TFont::StaticClass()
{
    // Size is marked as not stored because it follows from Height, which is published as well.
    return DefineClass<TFont>([](TPublisher<TFont>& p) {
        p.Integer("Charset", &TFont::Charset, &TFont::SetCharset, charsetIdents)
            .Color("Color", &TFont::Color, &TFont::SetColor, ColorIdents())
            .Integer("Height", &TFont::Height, &TFont::SetHeight)
            .String("Name", &TFont::Name, &TFont::SetName)
            .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, pitchIdents).Default(fpDefault)
            .Integer("Size", &TFont::Size, &TFont::SetSize).Stored(false)
            .Set("Style", &TFont::Style, &TFont::SetStyle, FontStyleIdents());
    });
}

TFont::TFont() : height_(-12), pixelsPerInch_(ScreenPixelsPerInch())
{
    // The face of the system's default GUI font.
    LOGFONTW log{};
    // Only the face name is taken from the stock font; the height stays at the -12 set above.
    if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof log, &log) != 0)
        name_ = log.lfFaceName;
    else
        name_ = L"MS Shell Dlg";
}

void TFont::SetName(const std::wstring& name)
{
    if (ChangeProperty(name_, name))
        Changed();
}

void TFont::SetHeight(int height)
{
    if (ChangeProperty(height_, height))
        Changed();
}

// The sign is turned because a character height is negative: -12 at 96 pixels per inch gives 12 *
// 72 / 96 = 9 points. A positive cell height therefore reads as a negative size.
int TFont::Size() const { return MulDiv(-height_, 72, pixelsPerInch_); }

// Goes through SetHeight, so the owner is told only if the height in pixels changes. MulDiv rounds
// to the nearest: 10 points at 96 pixels per inch is 13.33, stored as -13.
void TFont::SetSize(int size) { SetHeight(-MulDiv(size, pixelsPerInch_, 72)); }

void TFont::SetCharset(int charset)
{
    if (ChangeProperty(charset_, charset))
        Changed();
}

void TFont::SetColor(TColor color)
{
    if (ChangeProperty(color_, color))
        Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (ChangeProperty(style_, style))
        Changed();
}

void TFont::SetPitch(TFontPitch pitch)
{
    if (ChangeProperty(pitch_, pitch))
        Changed();
}

HFONT TFont::Handle()
{
    // Zeroed in full because MadeHandle compares the whole structure byte by byte; stray bytes in
    // unset fields or after the face name would make it build a new font each time.
    LOGFONTW wanted{};
    wanted.lfHeight = height_;
    wanted.lfWeight = (style_ & fsBold) != 0 ? FW_BOLD : FW_NORMAL;
    wanted.lfItalic = (style_ & fsItalic) != 0;
    wanted.lfUnderline = (style_ & fsUnderline) != 0;
    wanted.lfStrikeOut = (style_ & fsStrikeOut) != 0;
    wanted.lfCharSet = static_cast<BYTE>(charset_);
    wanted.lfQuality = DEFAULT_QUALITY;
    wanted.lfPitchAndFamily = pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    // Cuts the name to 31 characters and a terminator, the room LOGFONTW has; name_ keeps its full
    // length.
    lstrcpynW(wanted.lfFaceName, name_.c_str(), LF_FACESIZE);
    return MadeHandle(handle_, madeFrom_, wanted, CreateFontIndirectW, "CreateFontIndirectW");
}

TIdentTable FontStyleIdents() { return styleIdents; }

bool TFont::CopyStep(const TPersistent& source)
{
    const auto* font = dynamic_cast<const TFont*>(&source);
    if (font == nullptr)
        return TGraphicsObject::CopyStep(source);
    // Fields are assigned directly rather than through the setters, so the owner gets one
    // notification for the whole copy, even if nothing differs. The GDI font is not copied, as
    // each object deletes its own; the next Handle call compares descriptions and remakes it if
    // needed.
    name_ = font->name_;
    height_ = font->height_;
    pixelsPerInch_ = font->pixelsPerInch_;
    charset_ = font->charset_;
    color_ = font->color_;
    style_ = font->style_;
    pitch_ = font->pitch_;
    Changed();
    return true;
}

}  // namespace platform
