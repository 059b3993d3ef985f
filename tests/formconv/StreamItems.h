// A binary form stream flattened into items (objects, properties, values, end
// markers), and the comparison of two such streams that names each
// difference the text form is known to cause: the binary that a text
// converts back to differs from the original only in these ways.
#pragma once

#include "formconv/Reader.h"
#include "formconv/ValueTag.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/FloatText.h"
#include "rtl/MemoryStream.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace streamitems {

using namespace formconv;

struct Item {
    enum Kind { Object, Property, End, List, Collection, CollectionItem, Integer, Float, String, Wide,
                Identifier, Binary, Set, UnknownTag };
    explicit Item(Kind kind, int tag = -1, std::string bytes = {}) : kind(kind), tag(tag), bytes(std::move(bytes)) {}

    Kind kind;
    int tag;                  // the value's tag as stored, -1 for no value
    std::string bytes;        // names, string bytes, identifier, binary block, set members
    std::u16string units;     // a wide string
    long double number = 0;   // integers, floats, the currency's scaled value
    int flags = 0;            // an object's prefix flags
    bool hasPosition = false; // child position or order value
    std::int32_t position = 0;
};

class Flattener {
public:
    // The items of the stream; after a value tag above 18 nothing more can
    // be read, and the last item is an UnknownTag.
    static std::vector<Item> Flatten(std::string_view stream)
    {
        rtl::TMemoryStream input(stream);
        TReader reader(input, 4096);
        Flattener flattener(reader);
        reader.CheckSignature();
        try {
            flattener.Object();
        } catch (const Stop&) {
        }
        return flattener.items_;
    }

private:
    struct Stop {};
    explicit Flattener(TReader& reader) : reader_(reader) {}

    void Push(Item::Kind kind, int tag = -1) { items_.push_back(Item(kind, tag)); }

    void EndMarker()
    {
        reader_.ExpectEndMarker();
        Push(Item::End);
    }

    void Object()
    {
        Item item{Item::Object};
        item.flags = reader_.TakeObjectPrefix(item.position);
        item.hasPosition = (item.flags & pfChildPos) != 0;
        item.bytes = reader_.TakeShortString() + ": " + reader_.TakeShortString();
        items_.push_back(item);
        Properties();
        while (!reader_.AtEndMarker())
            Object();
        EndMarker();
    }

    void Properties()
    {
        while (!reader_.AtEndMarker()) {
            items_.push_back(Item(Item::Property, -1, reader_.TakeShortString()));
            Value();
        }
        EndMarker();
    }

    void Value()
    {
        const TValueTag tag = reader_.PeekTag();
        Item item{Item::Float, tag};
        switch (tag) {
        case tgList:
            reader_.TakeTag();
            Push(Item::List, tag);
            while (!reader_.AtEndMarker())
                Value();
            EndMarker();
            return;
        case tgInt8:
        case tgInt16:
        case tgInt32:
            item.kind = Item::Integer;
            item.number = reader_.TakeInteger();
            break;
        case tgExtended: item.number = reader_.TakeExtended(); break;
        case tgSingle: item.number = reader_.TakeSingle(); break;
        case tgDate: item.number = reader_.TakeDate(); break;
        case tgCurrency: item.number = static_cast<long double>(reader_.TakeCurrency()); break;
        case tgString:
        case tgLongString:
            item.kind = Item::String;
            item.bytes = reader_.TakeString();
            break;
        case tgWideString:
            item.kind = Item::Wide;
            item.units = reader_.TakeWideString();
            break;
        case tgNull:
        case tgIdent:
        case tgFalse:
        case tgTrue:
        case tgNil:
            item.kind = Item::Identifier;
            item.bytes = reader_.TakeIdentifier();
            break;
        case tgBinary:
            reader_.TakeTag();
            item.kind = Item::Binary;
            item.bytes.resize(static_cast<std::size_t>(reader_.ReadInt32()));
            reader_.Read(item.bytes.data(), item.bytes.size());
            break;
        case tgSet:
            reader_.TakeTag();
            item.kind = Item::Set;
            for (std::string member; !(member = reader_.TakeShortString()).empty();)
                item.bytes += member + ",";
            break;
        case tgCollection:
            Collection();
            return;
        default:
            Push(Item::UnknownTag, tag);
            throw Stop{};
        }
        items_.push_back(item);
    }

    void Collection()
    {
        reader_.TakeTag();
        Push(Item::Collection, tgCollection);
        while (!reader_.AtEndMarker()) {
            Item item{Item::CollectionItem};
            const TValueTag tag = reader_.PeekTag();
            item.hasPosition = tag == tgInt8 || tag == tgInt16 || tag == tgInt32;
            if (item.hasPosition)
                item.position = reader_.TakeInteger();
            items_.push_back(item);
            reader_.ExpectTag(tgList);
            Properties();
        }
        EndMarker();
    }

    TReader& reader_;
    std::vector<Item> items_;
};

// The number text of a float value, as the text form shows it.
inline std::string NumberText(long double value)
{
    const rtl::DecimalSeparatorGuard dot('.');
    return rtl::FloatToText(value);
}

inline char Suffix(int tag)
{
    return tag == tgSingle ? 's' : tag == tgDate ? 'd' : tag == tgCurrency ? 'c' : 0;
}

inline bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// Why `back` may stand where `original` stood, or "" when it may not.
inline std::string DocumentedDifference(const Item& original, const Item& back)
{
    const std::string text = original.kind == Item::Float ? NumberText(original.number) : "";
    switch (original.kind) {
    case Item::Object:
        if (original.hasPosition && original.position < 0 && !back.hasPosition
            && back.flags == (original.flags & ~pfChildPos) && back.bytes == original.bytes)
            return "negative child position dropped";
        break;
    case Item::CollectionItem:
        if (original.hasPosition && original.position == -1 && !back.hasPosition)
            return "order value -1 dropped";
        break;
    case Item::Integer:
    case Item::String:
        if (back.kind == original.kind && back.number == original.number && back.bytes == original.bytes)
            return "value written with its canonical tag";
        break;
    case Item::Float:
        if (back.kind == Item::Integer && original.tag == tgExtended && text.find_first_of(".E") == std::string::npos
            && back.number == original.number)
            return "integral extended value read as an integer";
        if (back.kind == Item::Identifier && (std::isinf(original.number) || std::isnan(original.number))
            && back.bytes == text + (Suffix(original.tag) ? std::string(1, Suffix(original.tag)) : ""))
            return "INF or NAN read as an identifier";
        if (back.kind == Item::Float && back.tag == original.tag && NumberText(back.number) == text)
            return "rounded to 15 significant digits";
        break;
    case Item::Wide:
        if (back.kind == Item::String && back.bytes.size() == original.units.size()) {
            for (std::size_t i = 0; i < back.bytes.size(); ++i)
                if (original.units[i] != static_cast<unsigned char>(back.bytes[i]))
                    return "";
            return "wide string without codes above 255 read as a string";
        }
        break;
    default:
        break;
    }
    return "";
}

inline bool SameItem(const Item& a, const Item& b)
{
    return a.kind == b.kind && a.tag == b.tag && a.bytes == b.bytes && a.units == b.units
           && SameBits(a.number, b.number) && a.flags == b.flags && a.hasPosition == b.hasPosition
           && (!a.hasPosition || a.position == b.position);
}

struct Comparison {
    std::map<std::string, int> documented;  // each kind of difference, and how often
    std::string unexplained;                // the first difference that is none of them
};

inline Comparison Compare(std::string_view originalStream, std::string_view backStream)
{
    const std::vector<Item> original = Flattener::Flatten(originalStream);
    const std::vector<Item> back = Flattener::Flatten(backStream);
    Comparison result;
    std::string property;
    for (std::size_t i = 0; i < original.size() && i < back.size(); ++i) {
        if (original[i].kind == Item::Property)
            property = original[i].bytes;
        if (SameItem(original[i], back[i]))
            continue;
        const std::string why = DocumentedDifference(original[i], back[i]);
        if (why.empty()) {
            result.unexplained = "item " + std::to_string(i) + " after property " + property;
            return result;
        }
        ++result.documented[why];
    }
    if (original.size() != back.size())
        result.unexplained = "item counts " + std::to_string(original.size()) + " and " + std::to_string(back.size());
    return result;
}

}  // namespace streamitems
