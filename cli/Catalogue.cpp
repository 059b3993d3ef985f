#include "Catalogue.h"

#include "rtl/Exception.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tolvexc {
namespace {

// A compiled catalogue begins with its magic number, a revision, the count
// of its texts and the offsets of two tables (the English texts, their
// translations) of a length and an offset for each text.
constexpr std::uint32_t Magic = 0x950412de;
constexpr std::size_t CountAt = 8;
constexpr std::size_t OriginalsAt = 12;
constexpr std::size_t TranslationsAt = 16;

class MoBytes {
public:
    explicit MoBytes(std::string_view bytes) : bytes_(bytes) {}

    std::uint32_t Word(std::size_t at) const
    {
        if (at > bytes_.size() || bytes_.size() - at < 4)
            Fail();
        std::uint32_t word;
        std::memcpy(&word, bytes_.data() + at, 4);
        return word;
    }
    // The text that entry i of the table at tableAt describes.
    std::string_view Text(std::uint32_t tableAt, std::uint32_t i) const
    {
        const std::size_t entry = tableAt + std::size_t{8} * i;
        const std::uint32_t length = Word(entry);
        const std::uint32_t offset = Word(entry + 4);
        if (offset > bytes_.size() || bytes_.size() - offset < length)
            Fail();
        return bytes_.substr(offset, length);
    }
    [[noreturn]] static void Fail() { throw rtl::Exception("not a compiled message catalogue"); }

private:
    std::string_view bytes_;
};

}  // namespace

Catalogue::Catalogue(std::string_view bytes)
{
    const MoBytes mo(bytes);
    if (mo.Word(0) != Magic)
        MoBytes::Fail();
    const std::uint32_t count = mo.Word(CountAt);
    const std::uint32_t originals = mo.Word(OriginalsAt);
    const std::uint32_t translations = mo.Word(TranslationsAt);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string_view english = mo.Text(originals, i);
        // The empty text holds the catalogue's header.
        if (!english.empty())
            translations_.emplace(english, mo.Text(translations, i));
    }
}

const Catalogue* Catalogue::BuiltIn(std::string_view language)
{
    static const std::vector<std::unique_ptr<const Catalogue>> catalogues = [] {
        std::vector<std::unique_ptr<const Catalogue>> all;
        for (std::size_t i = 0; i < BuiltInCatalogueCount; ++i) {
            const auto& built = BuiltInCatalogues[i];
            all.push_back(std::make_unique<const Catalogue>(
                std::string_view(reinterpret_cast<const char*>(built.bytes), built.size)));
        }
        return all;
    }();
    for (const std::string_view name : {language, language.substr(0, language.find('_'))})
        for (std::size_t i = 0; i < BuiltInCatalogueCount; ++i)
            if (!name.empty() && name == BuiltInCatalogues[i].language)
                return catalogues[i].get();
    return nullptr;
}

std::string_view Catalogue::Translate(std::string_view english) const
{
    const auto found = translations_.find(english);
    return found != translations_.end() ? found->second : english;
}

}  // namespace tolvexc
