// The language of tolvexc's messages: English, unless the user's settings
// ask for a language whose catalogue the program holds.
#pragma once

#include <string>
#include <string_view>

namespace tolvexc {

// The language part of a locale name: "ja_JP" of "ja_JP.UTF-8@x"; empty
// for "C", "POSIX" and the empty name, which ask for no language.
std::string LanguageOfLocale(std::string_view locale);

// The language the user's settings ask for: natively that of the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty; on Windows the
// user's interface language. Empty for none.
std::string UserLanguage();

// Makes the run speak the language: its catalogue's, or English when the
// program holds none for it. Called before any worker starts.
void UseLanguage(std::string_view language);

// The English text in the language of the run.
std::string_view Translate(std::string_view english);

}  // namespace tolvexc
