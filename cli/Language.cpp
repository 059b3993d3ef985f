/*
 * Picks the catalogue that messages are translated with and looks texts up in it. UseLanguage
 * stores the catalogue in one unlocked pointer that Translate reads on each call, so the pointer
 * has to be set before other threads translate.
 */
#include "Language.h"

#include "Catalogue.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tolvexc {
namespace {

const Catalogue* current = nullptr;

}  // namespace

std::string LanguageOfLocale(std::string_view locale)
{
    // With neither mark present the search gives npos and the whole name stays: "de_DE" is kept,
    // while "C.UTF-8" is cut to "C" and then counts as no language.
    const std::string_view language = locale.substr(0, locale.find_first_of(".@"));
    if (language == "C" || language == "POSIX")
        return {};
    return std::string(language);
}

#ifdef _WIN32

std::string UserLanguage()
{
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    char language[16] = {};
    char country[16] = {};
    if (GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, language, sizeof language) == 0)
        return {};
    if (GetLocaleInfoA(locale, LOCALE_SISO3166CTRYNAME, country, sizeof country) == 0)
        return language;
    return std::string(language) + "_" + country;
}

#else

std::string UserLanguage()
{
    // The first variable that is not empty decides, even when it asks for no language: LC_ALL=C
    // beside LANG=ja_JP gives an empty result.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return LanguageOfLocale(value);
    return {};
}

#endif

void UseLanguage(std::string_view language)
{
    current = Catalogue::BuiltIn(language);
}

std::string_view Translate(std::string_view english)
{
    return current != nullptr ? current->Translate(english) : english;
}

}  // namespace tolvexc
