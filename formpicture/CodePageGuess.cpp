#include "CodePageGuess.h"

#include <string_view>

namespace formpicture {
namespace {

std::optional<unsigned> CodePageOfCharset(const formconv::TFormValue& value)
{
    if (value.Tag() == formconv::tgIdent) {
        const std::string_view name = value.Word();
        if (name == "SHIFTJIS_CHARSET")
            return 932;
        if (name == "GB2312_CHARSET")
            return 936;
        if (name == "HANGEUL_CHARSET" || name == "JOHAB_CHARSET")
            return 949;
        if (name == "CHINESEBIG5_CHARSET")
            return 950;
    } else if (value.IsInteger()) {
        switch (value.AsInteger()) {
        case 128: return 932;
        case 134: return 936;
        case 129:
        case 130: return 949;
        case 136: return 950;
        }
    }
    return std::nullopt;
}

// The Japanese faces under their ASCII names.
bool JapaneseFace(const formconv::TFormValue& value)
{
    if (!value.IsString())
        return false;
    const std::string_view name = value.Bytes();
    return name.find("Gothic") != std::string_view::npos || name.find("Mincho") != std::string_view::npos;
}

std::optional<unsigned> Guess(const formconv::TFormObject& object)
{
    for (const auto& property : object.properties) {
        const std::string_view name = property.name.View();
        if (name.ends_with("Font.Charset")) {
            if (auto codePage = CodePageOfCharset(property.value))
                return codePage;
        } else if (name.ends_with("Font.Name") && JapaneseFace(property.value)) {
            return 932;
        }
    }
    for (const auto& child : object.children) {
        if (auto codePage = Guess(child))
            return codePage;
    }
    return std::nullopt;
}

}  // namespace

std::optional<unsigned> GuessCodePage(const formconv::TFormObject& root)
{
    return Guess(root);
}

}  // namespace formpicture
