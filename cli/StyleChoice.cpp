#include "StyleChoice.h"

#include "formconv/ResourceHeader.h"

#include <string_view>

namespace tolvexc {
namespace {

bool IsNewerForm(rtl::TStream& input, FormKind kind)
{
    if (kind == FormKind::Text) {
        char head[3] = {};
        return input.Read(head, sizeof head) == sizeof head && std::string_view(head, sizeof head) == "\xEF\xBB\xBF";
    }
    if (kind == FormKind::ResourceFile)
        formconv::SkipResourceHeader(input);
    return formconv::UsesNewerValues(input);
}

}  // namespace

bool ChoosesStyleFromInput(const Options& options)
{
    return !options.unicode && (options.command == Command::Convert || options.command == Command::Check ||
                                options.command == Command::ToJson);
}

formconv::TFormStyle ChooseStyle(const Options& options, rtl::TStream& input, FormKind kind)
{
    if (options.unicode)
        return formconv::TFormStyle::Unicode;
    if (!ChoosesStyleFromInput(options) || kind == FormKind::Json)
        return formconv::TFormStyle::Classic;
    const std::int64_t start = input.Position();
    const bool newer = IsNewerForm(input, kind);
    input.Seek(start, rtl::SeekOrigin::Begin);
    return newer ? formconv::TFormStyle::Unicode : formconv::TFormStyle::Classic;
}

}  // namespace tolvexc
