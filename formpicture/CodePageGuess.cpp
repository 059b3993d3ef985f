/*
 * Guesses the code page of a form's byte strings from the fonts it stores. The tree is searched
 * for a font charset or face that points to one of four Far-East code pages, and the first hit
 * decides. Only without a hit is the caller's fallback tried, and it must decode every string that
 * the check reaches. The result 0 means that no code page was found.
 */
#include "CodePageGuess.h"

#include "rtl/CodePage.h"

#include <string_view>

namespace formpicture {
namespace {

// A charset may be stored by name or by number. Others than these give nothing, and the search
// goes on to the next property.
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

// The Japanese faces under their ASCII names, and a face named in the
// designer's own code page: the first Far-East one its bytes are text of.
std::optional<unsigned> CodePageOfFace(const formconv::TFormValue& value)
{
    if (!value.IsString())
        return std::nullopt;
    const std::string_view name = value.Bytes();
    if (name.find("Gothic") != std::string_view::npos || name.find("Mincho") != std::string_view::npos)
        return 932;
    bool ascii = true;
    // Where char is signed, bytes from 0x80 up are negative and would pass for ASCII without the
    // cast.
    for (const char c : name)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // ASCII bytes read alike in the four code pages and would make the first one win. An empty
    // name ends here too.
    if (ascii)
        return std::nullopt;
    // The order decides where the bytes are text in more than one: 932 is then taken.
    for (const unsigned number : {932u, 936u, 949u, 950u}) {
        if (rtl::CodePage::FromNumber(number).ToUtf16(name))
            return number;
    }
    return std::nullopt;
}

// An object's own properties come before its children. Within an object the property stored first
// wins, be it charset or face. Matching the end of the name also takes in fonts such as
// "TitleFont.Name".
std::optional<unsigned> Guess(const formconv::TFormObject& object)
{
    for (const auto& property : object.properties) {
        const std::string_view name = property.name.View();
        if (name.ends_with("Font.Charset")) {
            if (auto codePage = CodePageOfCharset(property.value))
                return codePage;
        } else if (name.ends_with("Font.Name")) {
            if (auto codePage = CodePageOfFace(property.value))
                return codePage;
        }
    }
    for (const auto& child : object.children) {
        if (auto codePage = Guess(child))
            return codePage;
    }
    return std::nullopt;
}

// Looks into lists and the properties of collection items as well; one string that cannot be
// decoded refuses the code page. Values that hold no strings pass.
bool StringsAreText(const formconv::TFormValue& value, const rtl::CodePage& codePage)
{
    if (value.IsString())
        return codePage.ToUtf16(value.Bytes()).has_value();
    if (value.Tag() == formconv::tgList) {
        for (const auto& element : value.Elements()) {
            if (!StringsAreText(element, codePage))
                return false;
        }
    }
    if (value.Tag() == formconv::tgCollection) {
        for (const auto& item : value.Items()) {
            for (const auto& property : item.properties) {
                if (!StringsAreText(property.value, codePage))
                    return false;
            }
        }
    }
    return true;
}

bool StringsAreText(const formconv::TFormObject& object, const rtl::CodePage& codePage)
{
    for (const auto& property : object.properties) {
        if (!StringsAreText(property.value, codePage))
            return false;
    }
    for (const auto& child : object.children) {
        if (!StringsAreText(child, codePage))
            return false;
    }
    return true;
}

}  // namespace

unsigned GuessCodePage(const formconv::TFormObject& root, unsigned fallback)
{
    if (auto codePage = Guess(root))
        return *codePage;
    // A fallback of 0 means there is none. A form without strings passes the test and gets the
    // fallback.
    if (fallback != 0 && StringsAreText(root, rtl::CodePage::FromNumber(fallback)))
        return fallback;
    return 0;
}

}  // namespace formpicture
