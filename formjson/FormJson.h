// The JSON form of a form (JsonFormat.h): one UTF-8 document a form, written
// from a binary form in one pass or from a form tree, and read into a form
// tree. Values keep their kinds: where a plain JSON value would read back as
// another kind, the value says its kind, so binary to JSON to binary gives
// the same bytes.
#pragma once

#include "JsonDocument.h"

#include "formconv/FormConversion.h"
#include "formconv/FormObject.h"
#include "rtl/BufferedWriter.h"
#include "rtl/CodePage.h"
#include "rtl/MemoryStream.h"
#include "rtl/Stream.h"

#include <string_view>

namespace formjson {

// How plain values of a document read: the style's rules, and the code page
// of narrow strings.
struct TJsonSettings {
    rtl::CodePage codePage;
    formconv::TFormStyle style;
};

// A bare binary form stream ("TPF0" ...) to JSON, through the caller's
// writer. On failure the output holds part of the document.
void BinaryFormToJson(rtl::TStream& input, rtl::TBufferedWriter& output, const TJsonSettings& settings);
// A binary form file (resource header and stream) to JSON.
void ResourceFormToJson(rtl::TStream& input, rtl::TBufferedWriter& output, const TJsonSettings& settings);
void TreeToJson(const formconv::TFormObject& root, rtl::TBufferedWriter& output, const TJsonSettings& settings);

struct TJsonForm {
    formconv::TFormObject root;
    // The document's own, or the defaults where it names none.
    TJsonSettings settings;
};

// A JSON document of a form; fails with EJsonError naming the path of what
// is wrong (".form.objects[3].properties.Left"). The document's style and
// code page stand over the defaults.
TJsonForm JsonToTree(std::string_view json, const TJsonSettings& defaults);

// A JSON document of a form as a bare binary form stream ("TPF0" ...),
// written at the output's position, in one pass where the document tells
// each object's header before its properties and its properties before its
// children (as tolvexc writes it). Fails as JsonToTree fails, the output
// then holding part of the stream. Returns the document's settings.
TJsonSettings JsonToBinaryForm(const TJsonDocument& json, const TJsonSettings& defaults, rtl::TMemoryStream& output);

// Whether the bytes begin as a JSON document does: "{" after blanks.
bool LooksLikeJson(std::string_view firstBytes);

}  // namespace formjson
