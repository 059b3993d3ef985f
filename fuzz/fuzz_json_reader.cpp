// Whatever JSON the reader accepts as a form gives a tree that the binary
// writer takes whole: the reader refuses what a binary form cannot hold. The
// one-pass reader accepts and refuses the same documents and writes the same
// binary b1 as the tree. That binary b1 written as JSON, in the document's own style and code
// page, reads back as b1 byte for byte.
#include "FuzzJson.h"

#include <optional>
#include <string>

namespace {

// The one-pass reader's binary form, or nothing where it refuses the document.
std::optional<std::string> StreamedBinaryOf(std::string_view json, const formjson::TJsonSettings& settings)
{
    rtl::TMemoryStream output;
    if (!Converts([&] { formjson::JsonToBinaryForm(formjson::TJsonDocument(json), settings, output); }))
        return std::nullopt;
    return output.ToString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const formconv::TFormStyle style : FuzzStyles) {
        const formjson::TJsonSettings defaults{FuzzCodePage(), style};
        std::optional<formjson::TJsonForm> form;
        const std::optional<std::string> streamed = StreamedBinaryOf(FuzzBytes(data, size), defaults);
        if (!Converts([&] { form = formjson::JsonToTree(FuzzBytes(data, size), defaults); })) {
            if (streamed)
                Fail("the one-pass reader accepted a document the tree refused");
            continue;
        }
        std::string first;
        if (!Converts([&] { first = BinaryOf(form->root); }))
            Fail("the binary writer refused a tree the JSON reader accepted");
        if (streamed != first)
            Fail("the one-pass reader and the tree differ");
        std::string json;
        if (!Converts([&] { json = JsonOf(first, form->settings); }))
            Fail("the JSON writer refused the binary form of an accepted document");
        std::string second;
        if (!Converts([&] { second = BinaryOf(formjson::JsonToTree(json, form->settings).root); }))
            Fail("the JSON reader refused what the JSON writer wrote");
        if (second != first)
            Fail("the binary form does not come back through its JSON");
    }
    return 0;
}
