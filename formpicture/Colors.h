// Colours as forms store them: a name (clRed, clBtnFace) or a number, either
// 0x00BBGGRR or a system colour (0x80000000 plus its index). System colours
// take the classic Windows scheme's values, so a picture looks the same on
// every machine.
#pragma once

#include "Geometry.h"

#include "formconv/FormValue.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace formpicture {

// Nothing for clNone, clDefault, an unknown name or a value of another kind.
std::optional<TRgb> ColorOfValue(const formconv::TFormValue& value);
std::optional<TRgb> ColorOfName(std::string_view name);
std::optional<TRgb> ColorOfNumber(std::int64_t number);

// The classic scheme's colours the looks use by name.
namespace classic {
constexpr TRgb BtnFace{0xC0C0C0};
constexpr TRgb BtnShadow{0x808080};
constexpr TRgb BtnHighlight{0xFFFFFF};
constexpr TRgb DkShadow{0x000000};
constexpr TRgb Window{0xFFFFFF};
constexpr TRgb WindowText{0x000000};
constexpr TRgb GrayText{0x808080};
constexpr TRgb ActiveCaption{0x000080};
constexpr TRgb GradientActiveCaption{0x1084D0};
constexpr TRgb CaptionText{0xFFFFFF};
constexpr TRgb Highlight{0x000080};
constexpr TRgb AppWorkSpace{0x808080};
}  // namespace classic

}  // namespace formpicture
