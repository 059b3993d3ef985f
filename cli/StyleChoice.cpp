#include "StyleChoice.h"

#include "formconv/ResourceHeader.h"
#include "rtl/Utf8.h"

#include <optional>
#include <string_view>

namespace tolvexc {
namespace {

// The style of a form of the newer designers: of a text with a UTF-8
// byte-order mark, or a binary form with names beyond ASCII, the UTF-8 one;
// of a binary form with values only they write, the Unicode one.
std::optional<formconv::TFormStyle> NewerStyleOf(rtl::TStream& input, FormKind kind)
{
    if (kind == FormKind::Text) {
        char head[3] = {};
        const bool utf8 = input.Read(head, sizeof head) == sizeof head
                          && std::string_view(head, sizeof head) == rtl::Utf8ByteOrderMark;
        return utf8 ? std::optional(formconv::TFormStyle::Utf8) : std::nullopt;
    }
    if (kind == FormKind::ResourceFile)
        formconv::SkipResourceHeader(input);
    const formconv::TNewerFeatures newer = formconv::NewerFeaturesOf(input);
    if (newer.utf8Names)
        return formconv::TFormStyle::Utf8;
    if (newer.values)
        return formconv::TFormStyle::Unicode;
    return std::nullopt;
}

}  // namespace

bool ChoosesStyleFromInput(const Options& options)
{
    return !options.unicode && !options.utf8
           && (options.command == Command::Convert || options.command == Command::Check
               || options.command == Command::ToJson);
}

formconv::TFormStyle ChooseStyle(const Options& options, rtl::TStream& input, FormKind kind)
{
    if (options.utf8)
        return formconv::TFormStyle::Utf8;
    if (options.unicode)
        return formconv::TFormStyle::Unicode;
    if (!ChoosesStyleFromInput(options) || kind == FormKind::Json)
        return formconv::TFormStyle::Classic;
    const std::int64_t start = input.Position();
    const std::optional<formconv::TFormStyle> newer = NewerStyleOf(input, kind);
    input.Seek(start, rtl::SeekOrigin::Begin);
    return newer.value_or(formconv::TFormStyle::Classic);
}

}  // namespace tolvexc
