// The meaning of a binary form stream as far as the text form carries it:
// what a conversion to text and back has to keep. It is a line per item of
// the stream (the tests' own decoder, which shares no code with the reader
// under test), with the differences the text form cannot show taken out:
// - a float means its number text (15 significant digits) and suffix, so
//   rounding to 15 digits does not count, and a double means what an
//   extended value of the same number means;
// - an extended value whose number text has neither "." nor "E" means that
//   integer, and "INF" and "NAN" (with their suffix) mean identifiers;
// - an integer means its value, whatever its width;
// - a string means its units, so a wide string whose units all fit in a byte
//   means the plain string of those bytes, and a UTF-8 string means the
//   UTF-16 string of its characters;
// - an object means the keyword that shows it ("inline" before "inherited")
//   and its child position.
#pragma once

#include "tests/formconv/StreamItems.h"

#include "formconv/ValueTag.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/FloatText.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

class TFormMeaning {
public:
    // Reads the whole stream; a stream that does not read fails with
    // runtime_error.
    explicit TFormMeaning(std::string_view binary)
    {
        const rtl::DecimalSeparatorGuard separator('.');
        for (const streamitems::Item& item : streamitems::Flattener::Flatten(binary))
            Add(item);
    }

    const std::string& Text() const { return text_; }

    // Whether the stream holds something its text does not read back as: an
    // extended value written as an integer beyond the 32-bit range.
    bool BeyondTextForm() const { return beyond_; }

private:
    void Add(const streamitems::Item& item)
    {
        using streamitems::Item;
        using namespace formconv;
        switch (item.kind) {
        case Item::Object: {
            const int shown = item.flags & pfInline ? pfInline : item.flags & pfInherited;
            text_ += "object " + std::to_string(shown) + " "
                     + (item.hasPosition ? std::to_string(item.position) : std::string("-1"));
            Name(item.bytes);
            break;
        }
        case Item::Property:
            Name(item.bytes);
            text_ += " =";
            break;
        case Item::End:
            text_ += "end";
            break;
        case Item::List:
            text_ += "(";
            break;
        case Item::Collection:
            text_ += "<";
            break;
        case Item::CollectionItem:
            text_ += "item" + (item.hasPosition ? " " + std::to_string(item.position) : std::string());
            break;
        case Item::Integer:
            text_ += "int " + std::to_string(static_cast<long long>(item.number));
            break;
        case Item::Float:
            Number(item.number, item.tag == tgSingle ? 's' : item.tag == tgDate ? 'd' : item.tag == tgCurrency ? 'c' : 0);
            break;
        case Item::String: {
            std::u16string units;
            for (const char byte : item.bytes)
                units += static_cast<unsigned char>(byte);
            Units(units);
            break;
        }
        case Item::Wide:
            Units(item.units);
            break;
        case Item::Identifier:
            text_ += "ident";
            Name(item.bytes);
            break;
        case Item::Binary:
            text_ += "binary";
            for (const char byte : item.bytes)
                text_ += " " + std::to_string(static_cast<unsigned char>(byte));
            break;
        case Item::Set:
            text_ += "set " + item.bytes;
            break;
        case Item::UnknownTag:
            text_ += "tag " + std::to_string(item.tag);
            break;
        }
        text_ += '\n';
    }

    void Name(const std::string& name)
    {
        text_ += ' ';
        text_ += name;
    }

    void Number(long double value, char suffix)
    {
        std::string number = rtl::FloatToText(value);
        if (suffix)
            number += suffix;
        if (number.starts_with("INF") || number.starts_with("NAN")) {
            text_ += "ident " + number;
        } else if (suffix == 0 && number.find_first_of(".E") == std::string::npos) {
            // At most 15 digits: always within 64 bits.
            const long long integer = std::stoll(number);
            using Limits = std::numeric_limits<std::int32_t>;
            beyond_ = beyond_ || integer < Limits::min() || integer > Limits::max();
            text_ += "int " + number;
        } else {
            text_ += "float " + number;
        }
    }

    // Each unit as its code; "wide" only when a unit does not fit in a byte.
    void Units(const std::u16string& units)
    {
        bool wideUnits = false;
        for (const char16_t unit : units)
            wideUnits = wideUnits || unit > 255;
        text_ += wideUnits ? "wide" : "string";
        for (const char16_t unit : units)
            text_ += " " + std::to_string(unit);
    }

    std::string text_;
    bool beyond_ = false;
};
