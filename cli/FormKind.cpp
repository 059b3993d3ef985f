/*
 * Classifies a form by trying the exact binary signatures first, then JSON, with text as the
 * fallback.
 */
#include "FormKind.h"

#include "formjson/FormJson.h"

namespace tolvexc {

FormKind DetectFormKind(std::string_view firstBytes)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the trailing zero byte in the comparison.
    if (firstBytes.starts_with("\xFF\x0A\x00"sv))
        return FormKind::ResourceFile;
    if (firstBytes.starts_with("TPF0"sv))
        return FormKind::BareStream;
    if (formjson::LooksLikeJson(firstBytes))
        return FormKind::Json;
    return FormKind::Text;
}

}  // namespace tolvexc
