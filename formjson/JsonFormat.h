// The JSON form of a form: the document's keys and the one-key objects that
// give a value its kind where a plain JSON value would be read as another.
//
//   {"format": "tolvex-form", "version": 1, "style": "classic",
//    "codepage": 932, "form": OBJECT}
//   OBJECT: {"class": "TForm1", "name": "Form1", ["inherited": true,]
//            ["inline": true,] ["position": 2,] ["otherFlags": 8,]
//            "properties": {NAME: VALUE, ...}, "objects": [OBJECT, ...]}
//   VALUE: a plain number, string, true, false, null (nil) or array (a
//          list), or {KIND: ..., ["bytes": HEX]}
#pragma once

#include <string_view>

namespace formjson {

inline constexpr std::string_view FormatName = "tolvex-form";
inline constexpr int FormatVersion = 1;

namespace key {
inline constexpr std::string_view Format = "format";
inline constexpr std::string_view Version = "version";
inline constexpr std::string_view Style = "style";
inline constexpr std::string_view CodePage = "codepage";
inline constexpr std::string_view Form = "form";
inline constexpr std::string_view Class = "class";
inline constexpr std::string_view Name = "name";
inline constexpr std::string_view Inherited = "inherited";
inline constexpr std::string_view Inline = "inline";
inline constexpr std::string_view Position = "position";
inline constexpr std::string_view OtherFlags = "otherFlags";
inline constexpr std::string_view Properties = "properties";
inline constexpr std::string_view Objects = "objects";
inline constexpr std::string_view Order = "order";
// Beside a kind: the value's bytes as stored, in hexadecimal, where its
// text or number cannot say them exactly. They stand as long as the text or
// number beside them is the one written with them.
inline constexpr std::string_view Bytes = "bytes";
}  // namespace key

namespace kind {
inline constexpr std::string_view Int8 = "int8";
inline constexpr std::string_view Int16 = "int16";
inline constexpr std::string_view Int32 = "int32";
inline constexpr std::string_view Int64 = "int64";
inline constexpr std::string_view Extended = "extended";
inline constexpr std::string_view Single = "single";
inline constexpr std::string_view Currency = "currency";
inline constexpr std::string_view Date = "date";
inline constexpr std::string_view Double = "double";
inline constexpr std::string_view String = "string";
inline constexpr std::string_view LongString = "longstring";
inline constexpr std::string_view WideString = "widestring";
inline constexpr std::string_view Utf8String = "utf8string";
inline constexpr std::string_view Ident = "ident";
inline constexpr std::string_view Set = "set";
inline constexpr std::string_view Collection = "collection";
inline constexpr std::string_view Binary = "binary";
}  // namespace kind

inline constexpr std::string_view ClassicStyle = "classic";
inline constexpr std::string_view UnicodeStyle = "unicode";

}  // namespace formjson
