#include "Colors.h"

#include "rtl/AsciiCase.h"

#include <array>
#include <string>

namespace formpicture {
namespace {

// Indexed by the system colour's number.
constexpr std::array<std::uint32_t, 31> SystemColors = {
    0xC0C0C0,  // 0 scroll bar
    0x008080,  // 1 desktop
    0x000080,  // 2 active caption
    0x808080,  // 3 inactive caption
    0xC0C0C0,  // 4 menu
    0xFFFFFF,  // 5 window
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xC0C0C0,  // 10 active border
    0xC0C0C0,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x000080,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC0C0C0,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC0C0C0,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x000000,  // 21 3-D dark shadow
    0xC0C0C0,  // 22 3-D light
    0x000000,  // 23 info text
    0xFFFFE1,  // 24 info background
    0xB5B5B5,  // 25 (unused)
    0x0000FF,  // 26 hot light
    0x1084D0,  // 27 active caption gradient
    0xB5B5B5,  // 28 inactive caption gradient
    0x000080,  // 29 menu highlight
    0xC0C0C0,  // 30 menu bar
};

struct NamedColor {
    const char* name;
    std::int64_t number;
};

constexpr std::int64_t System(int index) { return 0x80000000LL + index; }

const NamedColor NamedColors[] = {
    {"clBlack", 0x000000},       {"clMaroon", 0x000080},      {"clGreen", 0x008000},
    {"clOlive", 0x008080},       {"clNavy", 0x800000},        {"clPurple", 0x800080},
    {"clTeal", 0x808000},        {"clGray", 0x808080},        {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},         {"clLime", 0x00FF00},        {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},        {"clFuchsia", 0xFF00FF},     {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},       {"clLtGray", 0xC0C0C0},      {"clDkGray", 0x808080},
    {"clMoneyGreen", 0xC0DCC0},  {"clSkyBlue", 0xF0CAA6},     {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},     {"clScrollBar", System(0)},  {"clBackground", System(1)},
    {"clActiveCaption", System(2)},       {"clInactiveCaption", System(3)},
    {"clMenu", System(4)},                {"clWindow", System(5)},
    {"clWindowFrame", System(6)},         {"clMenuText", System(7)},
    {"clWindowText", System(8)},          {"clCaptionText", System(9)},
    {"clActiveBorder", System(10)},       {"clInactiveBorder", System(11)},
    {"clAppWorkSpace", System(12)},       {"clHighlight", System(13)},
    {"clHighlightText", System(14)},      {"clBtnFace", System(15)},
    {"clBtnShadow", System(16)},          {"clGrayText", System(17)},
    {"clBtnText", System(18)},            {"clInactiveCaptionText", System(19)},
    {"clBtnHighlight", System(20)},       {"cl3DDkShadow", System(21)},
    {"cl3DLight", System(22)},            {"clInfoText", System(23)},
    {"clInfoBk", System(24)},             {"clHotLight", System(26)},
    {"clGradientActiveCaption", System(27)}, {"clGradientInactiveCaption", System(28)},
    {"clMenuHighlight", System(29)},      {"clMenuBar", System(30)},
};

}  // namespace

std::optional<TRgb> ColorOfNumber(std::int64_t number)
{
    const auto bits = static_cast<std::uint32_t>(number);
    const std::uint32_t top = bits >> 24;
    if (top == 0x80 || top == 0xFF) {
        const std::uint32_t index = bits & 0xFF;
        if (index < SystemColors.size())
            return TRgb{SystemColors[index]};
        return std::nullopt;
    }
    if (top != 0 && top != 2)
        return std::nullopt;  // clNone, clDefault and other special values
    const std::uint32_t bgr = bits & 0xFFFFFF;
    return TRgb{((bgr & 0xFF) << 16) | (bgr & 0xFF00) | (bgr >> 16)};
}

std::optional<TRgb> ColorOfName(std::string_view name)
{
    for (const auto& named : NamedColors) {
        if (rtl::SameTextAscii(name, named.name))
            return ColorOfNumber(named.number);
    }
    return std::nullopt;
}

std::optional<TRgb> ColorOfValue(const formconv::TFormValue& value)
{
    if (value.IsInteger())
        return ColorOfNumber(value.AsInteger());
    if (value.Tag() == formconv::tgIdent)
        return ColorOfName(value.Word());
    return std::nullopt;
}

}  // namespace formpicture
