// A catalogue of translations as gettext's msgfmt compiles a .po file: the
// English texts of the messages, each with its translation. The program
// holds one for each file of cli/po, built in when it is built.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace tolvexc {

class Catalogue {
public:
    // Reads the bytes of a compiled catalogue (a .mo file), which must
    // outlive it; bytes that are not one fail with an Exception.
    explicit Catalogue(std::string_view bytes);

    // The catalogue built in for a language: "pt_BR" is looked for as it
    // is, then as "pt"; nothing when there is none.
    static const Catalogue* BuiltIn(std::string_view language);

    // The translation, or the English text itself when there is none.
    std::string_view Translate(std::string_view english) const;
    std::size_t Size() const { return translations_.size(); }

private:
    std::unordered_map<std::string_view, std::string_view> translations_;
};

// What the build makes of the catalogues (BuiltInCatalogues.cpp).
struct BuiltInCatalogue {
    const char* language;
    const unsigned char* bytes;
    std::size_t size;
};
extern const BuiltInCatalogue BuiltInCatalogues[];
extern const std::size_t BuiltInCatalogueCount;

}  // namespace tolvexc
