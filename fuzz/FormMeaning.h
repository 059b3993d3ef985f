// The meaning of a binary form stream as far as the text form carries it:
// what a conversion to text and back has to keep. It is a line per object,
// property and value, with the differences the text form cannot show taken
// out:
// - a float means its number text (15 significant digits) and suffix, so
//   rounding to 15 digits does not count;
// - an extended value whose number text has neither "." nor "E" means that
//   integer, and "INF" and "NAN" (with their suffix) mean identifiers;
// - a string means its units, so a wide string whose units all fit in a byte
//   means the plain string of those bytes.
#pragma once

#include "formconv/Reader.h"
#include "formconv/ValueTag.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/Exception.h"
#include "rtl/FloatText.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringTable.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

class TFormMeaning {
public:
    // Reads the whole stream; a stream that does not read fails with the
    // reader's errors.
    explicit TFormMeaning(std::string_view binary)
    {
        rtl::TMemoryStream input(binary);
        formconv::TReader reader(input, 4096);
        const rtl::DecimalSeparatorGuard separator('.');
        reader.CheckSignature();
        Object(reader);
    }

    const std::string& Text() const { return text_; }

    // Whether the stream holds something its text does not read back as: an
    // extended value written as an integer beyond the 32-bit range, or a name
    // cut at 255 bytes right after a dot.
    bool BeyondTextForm() const { return beyond_; }

private:
    void Object(formconv::TReader& reader)
    {
        std::int32_t position = -1;
        const formconv::TPrefixFlags flags = reader.TakeObjectPrefix(position);
        text_ += "object " + std::to_string(flags) + " " + std::to_string(position);
        Name(reader.TakeShortString());
        Name(reader.TakeShortString());
        text_ += '\n';
        while (!reader.AtEndMarker())
            Property(reader);
        reader.ExpectEndMarker();
        while (!reader.AtEndMarker())
            Object(reader);
        reader.ExpectEndMarker();
        text_ += "end\n";
    }

    void Property(formconv::TReader& reader)
    {
        Name(reader.TakeShortString());
        text_ += " =";
        Value(reader);
        text_ += '\n';
    }

    void Name(const std::string& name)
    {
        beyond_ = beyond_ || (name.size() == 255 && name.back() == '.');
        text_ += ' ';
        text_ += name;
    }

    void Value(formconv::TReader& reader)
    {
        using namespace formconv;
        switch (reader.PeekTag()) {
        case tgList:
            reader.TakeTag();
            text_ += " (";
            while (!reader.AtEndMarker())
                Value(reader);
            reader.ExpectEndMarker();
            text_ += " )";
            break;
        case tgInt8:
        case tgInt16:
        case tgInt32:
            text_ += " int " + std::to_string(reader.TakeInteger());
            break;
        case tgExtended:
            Number(reader.TakeExtended(), 0);
            break;
        case tgSingle:
            Number(reader.TakeSingle(), 's');
            break;
        case tgCurrency:
            Number(static_cast<long double>(reader.TakeCurrency()), 'c');
            break;
        case tgDate:
            Number(reader.TakeDate(), 'd');
            break;
        case tgString:
        case tgLongString:
            Units(std::u16string(), reader.TakeString());
            break;
        case tgWideString:
            Units(reader.TakeWideString(), {});
            break;
        case tgBinary:
            Binary(reader);
            break;
        case tgSet:
            reader.TakeTag();
            text_ += " [";
            for (std::string member = reader.TakeShortString(); !member.empty(); member = reader.TakeShortString())
                Name(member);
            text_ += " ]";
            break;
        case tgCollection:
            Collection(reader);
            break;
        case tgNull:
        case tgIdent:
        case tgFalse:
        case tgTrue:
        case tgNil:
            text_ += " ident";
            Name(reader.TakeIdentifier());
            break;
        default:
            throw rtl::EReadError(rtl::LoadStr(rtl::SInvalidPropertyValue));
        }
    }

    void Number(long double value, char suffix)
    {
        std::string number = rtl::FloatToText(value);
        if (suffix)
            number += suffix;
        if (number.starts_with("INF") || number.starts_with("NAN")) {
            text_ += " ident " + number;
        } else if (suffix == 0 && number.find_first_of(".E") == std::string::npos) {
            // At most 15 digits: always within 64 bits.
            const long long integer = std::stoll(number);
            using Limits = std::numeric_limits<std::int32_t>;
            beyond_ = beyond_ || integer < Limits::min() || integer > Limits::max();
            text_ += " int " + number;
        } else {
            text_ += " float " + number;
        }
    }

    // Either the wide units or the bytes, each as its code; "wide" only when
    // a unit does not fit in a byte.
    void Units(const std::u16string& wide, const std::string& bytes)
    {
        bool wideUnits = false;
        for (const char16_t unit : wide)
            wideUnits = wideUnits || unit > 255;
        text_ += wideUnits ? " wide" : " string";
        for (const char16_t unit : wide)
            text_ += " " + std::to_string(unit);
        for (const char byte : bytes)
            text_ += " " + std::to_string(static_cast<unsigned char>(byte));
    }

    void Binary(formconv::TReader& reader)
    {
        reader.TakeTag();
        const std::int32_t count = reader.ReadInt32();
        text_ += " binary";
        for (std::int32_t i = 0; i < count; ++i) {
            unsigned char byte;
            reader.Read(&byte, 1);
            text_ += " " + std::to_string(byte);
        }
    }

    void Collection(formconv::TReader& reader)
    {
        reader.TakeTag();
        text_ += " <\n";
        while (!reader.AtEndMarker()) {
            text_ += "item";
            const formconv::TValueTag tag = reader.PeekTag();
            if (tag == formconv::tgInt8 || tag == formconv::tgInt16 || tag == formconv::tgInt32)
                text_ += " " + std::to_string(reader.TakeInteger());
            text_ += '\n';
            reader.ExpectTag(formconv::tgList);
            while (!reader.AtEndMarker())
                Property(reader);
            reader.ExpectEndMarker();
            text_ += "end\n";
        }
        reader.ExpectEndMarker();
        text_ += ">";
    }

    std::string text_;
    bool beyond_ = false;
};
