/*
 * Reads a form of whichever kind into one tree type. The path overload only opens the source and
 * passes it on; the stream overload buffers everything in memory, detects the kind from the front
 * and hands the same buffer to the matching parser.
 */
#include "FormTreeInput.h"

#include "FormKind.h"
#include "PathText.h"
#include "StandardStream.h"

#include "formconv/FormTree.h"
#include "formjson/FormJson.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"

#include <memory>

namespace tolvexc {

formconv::TFormObject ReadFormTree(rtl::TStream& input, const rtl::CodePage& codePage, bool unicode)
{
    rtl::TMemoryStream whole;
    whole.CopyFrom(input);
    // Copying leaves the position past the data, so rewind before a parser reads it.
    whole.SetPosition(0);
    const std::string_view bytes = whole.View();
    switch (DetectFormKind(bytes.substr(0, FormKindBytes))) {
    case FormKind::ResourceFile:
        return formconv::ResourceFormToTree(whole);
    case FormKind::BareStream:
        return formconv::BinaryFormToTree(whole);
    case FormKind::Json: {
        const formconv::TFormStyle style = unicode ? formconv::TFormStyle::Unicode : formconv::TFormStyle::Classic;
        return formjson::JsonToTree(bytes, {codePage, style}).root;
    }
    case FormKind::Text:
        break;
    }
    // A mark alone selects the Unicode style even when unicode is false; it stays in the stream
    // handed to the parser.
    const bool utf8 = bytes.starts_with("\xEF\xBB\xBF");
    return formconv::TextFormToTree(whole, codePage,
                                    unicode || utf8 ? formconv::TFormStyle::Unicode : formconv::TFormStyle::Classic);
}

formconv::TFormObject ReadFormTree(const std::string& path, const rtl::CodePage& codePage, bool unicode)
{
    std::unique_ptr<rtl::TStream> input;
    if (path == "-")
        input = std::make_unique<TStandardStream>(StandardHandle::Input);
    else
        input = std::make_unique<rtl::TFileStream>(PathFromUtf8(path), rtl::FileMode::OpenRead);
    return ReadFormTree(*input, codePage, unicode);
}

}  // namespace tolvexc
