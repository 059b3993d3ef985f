// JSON text written through a buffered writer: each member of an object and
// each element of an array on a line of its own, two blanks a level, and
// values that are objects of a kind on one line ({"ident":"alClient"}).
// The writer escapes what JSON strings must escape; the caller hands it
// UTF-8.
#pragma once

#include "rtl/BufferedWriter.h"

#include <string_view>
#include <vector>

namespace formjson {

// Whether a JSON string holds the text as it is and the text is ASCII:
// every byte from the blank to the tilde but the quote and the backslash.
bool IsPlainAscii(std::string_view text);

class TJsonText {
public:
    explicit TJsonText(rtl::TBufferedWriter& out) : out_(out) {}

    // An object or array as the next value; an inline one is written on one
    // line with everything in it.
    void BeginObject(bool inlined = false) { Open('{', inlined); }
    void EndObject() { Close('}'); }
    void BeginArray(bool inlined = false) { Open('[', inlined); }
    void EndArray() { Close(']'); }
    // The next member's name; its value follows.
    void Key(std::string_view name);
    void String(std::string_view utf8);
    // A name or string with nothing to escape (the format's own names, or
    // ones IsPlainAscii).
    void PlainKey(std::string_view name);
    void PlainString(std::string_view text);
    // A number, true, false or null, as its text.
    void Raw(std::string_view text);
    // A value of a kind with nothing more in it, on one line:
    // {"ident":"alClient"}, {"date":45000.25}.
    void KindString(std::string_view kind, std::string_view utf8);
    void PlainKindString(std::string_view kind, std::string_view text) { KindValue(kind, text, true); }
    void KindRaw(std::string_view kind, std::string_view text) { KindValue(kind, text, false); }
    // A string of two hexadecimal digits a byte, written as the bytes come.
    void BeginHex();
    void Hex(const void* bytes, std::size_t count);
    void EndHex() { out_.Write('"'); }
    // The line end after the document.
    void Finish() { out_.Write('\n'); }

private:
    struct Level {
        bool inlined;
        bool empty = true;
    };

    void Open(char bracket, bool inlined);
    void Close(char bracket);
    // What comes before a value, written at `at`: nothing after a key; in an
    // array or object a comma after the one before, and the line break and
    // indentation. Returns its end.
    char* Prefix(char* at);
    char* NewLine(char* at) const;
    // The most a prefix takes.
    std::size_t PrefixRoom() const;
    // Whether a prefix and count bytes fit in one room of the writer.
    bool FitsInPlace(std::size_t count) const;
    // The prefix written in a room with count bytes left after it for the
    // value; returns where the value goes, to be committed.
    char* ValueAt(std::size_t count);
    static char* Quoted(char* at, std::string_view text);
    // A value of a kind whose text has nothing to escape, as a string or
    // not.
    void KindValue(std::string_view kind, std::string_view text, bool quoted);
    void EscapedKey(std::string_view name);
    void WriteEscaped(std::string_view utf8);

    rtl::TBufferedWriter& out_;
    std::vector<Level> levels_;
    // Two blanks a level.
    std::size_t indent_ = 0;
    bool afterKey_ = false;
};

}  // namespace formjson
