/*
 * Loads a form as bytes plus tree and can write another tree back in the same kind and style. Read
 * gathers the bytes and FromBytes derives kind, tree and style from them; Written then follows
 * kind and style, and WithOwnLineEnds looks again at the original bytes, so these must stay with
 * the version.
 */
#include "FormVersion.h"

#include "FormTreeInput.h"
#include "PathText.h"
#include "StandardStream.h"

#include "formconv/FormTree.h"
#include "formconv/TextLines.h"
#include "formjson/FormJson.h"
#include "rtl/BufferedWriter.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"
#include "rtl/Utf8.h"

#include <memory>

namespace tolvexc {
namespace {

std::string ReadBytes(const std::string& path)
{
    std::unique_ptr<rtl::TStream> input;
    if (path == "-")
        input = std::make_unique<TStandardStream>(StandardHandle::Input);
    else
        input = std::make_unique<rtl::TFileStream>(PathFromUtf8(path), rtl::FileMode::OpenRead);
    rtl::TMemoryStream whole;
    whole.CopyFrom(*input);
    return whole.ToString();
}

}  // namespace

FormVersion FormVersion::Read(const std::string& path, const rtl::CodePage& codePage, bool unicode)
{
    try {
        return FromBytes(ReadBytes(path), codePage, unicode);
    } catch (const rtl::Exception& e) {
        // Throws a plain rtl::Exception, so a more specific type caught here is lost to the
        // caller.
        throw rtl::Exception(path + ": " + e.Message());
    }
}

FormVersion FormVersion::FromBytes(std::string bytes, const rtl::CodePage& codePage, bool unicode)
{
    FormVersion version;
    version.bytes = std::move(bytes);
    version.kind = DetectFormKind(std::string_view(version.bytes).substr(0, FormKindBytes));
    rtl::TMemoryStream input(version.bytes);
    version.tree = ReadFormTree(input, codePage, unicode);
    const formconv::TNewerFeatures newer = formconv::NewerFeaturesOf(version.tree);
    // The mark wins over the unicode flag, so such a text is written back as Utf8; otherwise the
    // flag or newer features select Unicode.
    if (version.kind == FormKind::Text && version.bytes.starts_with(rtl::Utf8ByteOrderMark))
        version.style = formconv::TFormStyle::Utf8;
    else if (unicode || newer.values || newer.utf8Names)
        version.style = formconv::TFormStyle::Unicode;
    return version;
}

std::string FormVersion::Written(const formconv::TFormObject& tree, const rtl::CodePage& codePage) const
{
    rtl::TMemoryStream output;
    if (kind == FormKind::ResourceFile) {
        formconv::TreeToResourceForm(tree, output);
        return output.ToString();
    }
    rtl::TBufferedWriter writer(output, formconv::MinTextBuffer);
    if (kind == FormKind::BareStream)
        formconv::TreeToBinaryForm(tree, writer);
    else if (kind == FormKind::Json)
        formjson::TreeToJson(tree, writer, {codePage, style});
    else
        formconv::TreeToTextForm(tree, writer, codePage, style);
    // The writer may still hold bytes, which output.ToString() would miss without this.
    writer.Flush();
    return kind == FormKind::Text ? WithOwnLineEnds(output.ToString()) : output.ToString();
}

std::string FormVersion::WithOwnLineEnds(std::string text) const
{
    // The first line feed decides for the whole text: bytes "a\r\nb" keep CR LF, "a\nb" drop every
    // CR, and bytes without a line feed leave the text as it came.
    const std::size_t lineEnd = bytes.find('\n');
    if (kind != FormKind::Text || lineEnd == std::string::npos || (lineEnd > 0 && bytes[lineEnd - 1] == '\r'))
        return text;
    // Strings hold line ends as codes, so every CR of the text ends a line.
    std::erase(text, '\r');
    return text;
}

}  // namespace tolvexc
