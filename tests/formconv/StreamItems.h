// A binary form stream flattened into items (objects, properties, values, end
// markers), and the comparison of two such streams that names each
// difference the text form is known to cause: the binary that a text
// converts back to differs from the original only in these ways.
//
// The decoder here is the tests' and the fuzz targets' own, written from the
// format and sharing no code with the reader it checks.
#pragma once

#include "formconv/ValueTag.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/FloatText.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace streamitems {

using namespace formconv;

// A single flat record serves all kinds: a field the kind does not use keeps its default, so
// SameItem can compare two items without a switch by kind.
struct Item {
    enum Kind { Object, Property, End, List, Collection, CollectionItem, Integer, Float, String, Wide,
                Identifier, Binary, Set, UnknownTag };
    explicit Item(Kind kind, int tag = -1, std::string bytes = {}) : kind(kind), tag(tag), bytes(std::move(bytes)) {}

    Kind kind;
    int tag;                  // the value's tag as stored, -1 for no value
    // For an object this is its two strings joined by ": ". For a UTF-8 value it keeps the stored
    // bytes beside the decoded units.
    std::string bytes;        // names, string bytes, identifier, binary block, set members
    std::u16string units;     // a wide or UTF-8 string, as UTF-16
    // With a 64-bit significand a long double holds any 64-bit integer exactly, so comparing an
    // integer with a float here loses nothing.
    long double number = 0;   // integers, floats, the currency's scaled value
    int flags = 0;            // an object's prefix flags
    bool hasPosition = false; // child position or order value
    std::int32_t position = 0;
};

// The x87 extended format of the stream is the host's long double in both builds.
static_assert(std::numeric_limits<long double>::digits == 64);

// Recursive descent over one cursor. Each parsing method expects at_ on its first byte and leaves
// it just past its last one, so the order of the reads is the format itself. Items are pushed in
// stream order, a container before its contents.
class Flattener {
public:
    // The items of the stream; after a value tag beyond the format nothing
    // more can be read, and the last item is an UnknownTag. A stream that
    // ends early or holds bytes no value can have fails with runtime_error.
    static std::vector<Item> Flatten(std::string_view stream)
    {
        Flattener flattener(stream);
        if (flattener.Take(4) != "TPF0")
            throw std::runtime_error("no signature");
        // Stop unwinds however many nested calls are open, and the items pushed so far remain. The
        // End items of containers still open are then absent.
        try {
            flattener.Object();
        } catch (const Stop&) {
        }
        return flattener.items_;
    }

private:
    // Not a runtime_error, so a tag beyond the format stays distinct from malformed input, which
    // propagates to the caller.
    struct Stop {};
    explicit Flattener(std::string_view stream) : stream_(stream) {}

    std::string_view Take(std::size_t count)
    {
        // Comparing with the bytes left, instead of computing at_ + count, avoids wrapping for a
        // huge count. The subtraction cannot go below zero because at_ never passes the end.
        if (stream_.size() - at_ < count)
            throw std::runtime_error("the stream ends early");
        at_ += count;
        return stream_.substr(at_ - count, count);
    }
    int Byte() { return static_cast<unsigned char>(Take(1)[0]); }
    // Peeks without moving. The end of the stream gives -1, not 0, so a loop waiting for a zero
    // byte enters its body once more and the next read there throws.
    int Next() const { return at_ < stream_.size() ? static_cast<unsigned char>(stream_[at_]) : -1; }
    std::uint64_t Unsigned(std::size_t size)
    {
        const std::string_view bytes = Take(size);
        std::uint64_t value = 0;
        // Starts from the last byte, the most significant: 34 12 gives 0x12, then 0x1234.
        for (std::size_t i = size; i-- > 0;)
            value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    }
    std::int64_t Signed(std::size_t size)
    {
        const std::uint64_t value = Unsigned(size);
        const std::uint64_t sign = std::uint64_t{1} << (8 * size - 1);
        // Sign extension without a branch. For one byte, 0xFF ^ 0x80 = 0x7F, and minus 0x80 that
        // is -1; 0x7F becomes 0xFF, and minus 0x80 it is 0x7F again.
        return static_cast<std::int64_t>((value ^ sign) - sign);
    }
    std::string Short() { return std::string(Take(static_cast<std::size_t>(Byte()))); }
    std::string Long()
    {
        const std::int64_t length = Signed(4);
        if (length < 0)
            throw std::runtime_error("a negative length");
        return std::string(Take(static_cast<std::size_t>(length)));
    }
    // The size is passed explicitly for the extended format, whose 10 bytes are fewer than
    // sizeof(long double); the rest is padding that SameBits leaves out.
    template <class Float>
    Float Bits(std::size_t size = sizeof(Float))
    {
        Float value{};
        std::memcpy(&value, Take(size).data(), size);
        return value;
    }

    void Push(Item::Kind kind, int tag = -1) { items_.push_back(Item(kind, tag)); }

    void EndMarker()
    {
        if (Byte() != 0)
            throw std::runtime_error("no end marker");
        Push(Item::End);
    }

    // The tags Int accepts. The 64-bit tag is left out because positions are kept in 32 bits.
    static bool IsInteger(int tag) { return tag == tgInt8 || tag == tgInt16 || tag == tgInt32; }

    std::int32_t Int()
    {
        const int tag = Byte();
        if (!IsInteger(tag))
            throw std::runtime_error("no integer");
        return static_cast<std::int32_t>(Signed(tag == tgInt8 ? 1 : tag == tgInt16 ? 2 : 4));
    }

    // Reads an optional prefix, two short strings, the properties up to a zero byte, then child
    // objects up to another. An object therefore yields two End items, which Compare relies on.
    void Object()
    {
        Item item{Item::Object};
        // A high nibble of F marks a prefix, and the low nibble holds the flags: 0xF1 gives flags
        // 1. A lower byte is already the length of the first string. The position follows only
        // when its flag is set.
        if (Next() >= 0xF0) {
            item.flags = Byte() & 0x0F;
            item.hasPosition = (item.flags & pfChildPos) != 0;
            if (item.hasPosition)
                item.position = Int();
        }
        item.bytes = Short();
        item.bytes += ": " + Short();
        items_.push_back(item);
        Properties();
        while (Next() != 0)
            Object();
        EndMarker();
    }

    // A name starts with its length byte, so a zero there can only be the end marker. Objects and
    // collection items share this layout.
    void Properties()
    {
        while (Next() != 0) {
            items_.push_back(Item(Item::Property, -1, Short()));
            Value();
        }
        EndMarker();
    }

    // Scalars fill one item that is pushed at the bottom. Lists and collections push their own
    // items and return early. Float is the preset kind, so the float cases set just the number.
    void Value()
    {
        const int tag = Byte();
        Item item{Item::Float, tag};
        switch (tag) {
        case tgList:
            Push(Item::List, tag);
            while (Next() != 0)
                Value();
            EndMarker();
            return;
        case tgInt8: item.kind = Item::Integer; item.number = Signed(1); break;
        case tgInt16: item.kind = Item::Integer; item.number = Signed(2); break;
        case tgInt32: item.kind = Item::Integer; item.number = Signed(4); break;
        case tgInt64: item.kind = Item::Integer; item.number = static_cast<long double>(Signed(8)); break;
        case tgExtended: item.number = Bits<long double>(10); break;
        case tgSingle: item.number = Bits<float>(); break;
        // Both are stored as 8-byte doubles; the tag in the item keeps them apart.
        case tgDate:
        case tgDouble: item.number = Bits<double>(); break;
        case tgCurrency: item.number = static_cast<long double>(Signed(8)); break;
        case tgString: item.kind = Item::String; item.bytes = Short(); break;
        case tgLongString: item.kind = Item::String; item.bytes = Long(); break;
        case tgWideString:
            item.kind = Item::Wide;
            // The count is in 16-bit units, not bytes. Zero or a negative count gives an empty
            // string.
            for (std::int64_t count = Signed(4); count > 0; --count)
                item.units += static_cast<char16_t>(Unsigned(2));
            break;
        case tgUtf8String:
            item.kind = Item::Wide;
            item.bytes = Long();
            item.units = Utf16(item.bytes);
            break;
        // Tags without a payload get a spelled-out name, while the tag still tells them from a
        // tgIdent with the same text.
        case tgNull: item.kind = Item::Identifier; item.bytes = "Null"; break;
        case tgIdent: item.kind = Item::Identifier; item.bytes = Short(); break;
        case tgFalse: item.kind = Item::Identifier; item.bytes = "False"; break;
        case tgTrue: item.kind = Item::Identifier; item.bytes = "True"; break;
        case tgNil: item.kind = Item::Identifier; item.bytes = "nil"; break;
        case tgBinary: {
            item.kind = Item::Binary;
            const std::int64_t count = Signed(4);
            item.bytes = Take(count > 0 ? static_cast<std::size_t>(count) : 0);
            break;
        }
        case tgSet:
            item.kind = Item::Set;
            // An empty string ends the set and is consumed here, so no End item follows. Members a
            // and b become "a,b,".
            for (std::string member; !(member = Short()).empty();)
                item.bytes += member + ",";
            break;
        case tgCollection:
            Collection();
            return;
        default:
            // The length of an unknown value cannot be known, so there is no way to skip it and go
            // on.
            Push(Item::UnknownTag, tag);
            throw Stop{};
        }
        items_.push_back(item);
    }

    void Collection()
    {
        Push(Item::Collection, tgCollection);
        while (Next() != 0) {
            Item item{Item::CollectionItem};
            // An order value is optional, and peeking at the tag decides: an integer tag means one
            // is present, otherwise the list tag must come next.
            item.hasPosition = IsInteger(Next());
            if (item.hasPosition)
                item.position = Int();
            items_.push_back(item);
            // This tag pushes no List item; the CollectionItem stands for it, and the End pushed
            // by Properties closes it.
            if (Byte() != tgList)
                throw std::runtime_error("no list opens a collection item");
            Properties();
        }
        EndMarker();
    }

    // Well-formed UTF-8 to UTF-16; anything else fails.
    static std::u16string Utf16(std::string_view bytes)
    {
        // The lowest code allowed for 0 to 3 continuation bytes. It rejects overlong forms: C0 80
        // decodes to 0, which is below 0x80.
        static constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        std::u16string units;
        for (std::size_t i = 0; i < bytes.size();) {
            const auto lead = static_cast<unsigned char>(bytes[i++]);
            if ((lead >= 0x80 && lead < 0xC0) || lead >= 0xF5)
                throw std::runtime_error("no UTF-8");
            const std::size_t more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
            // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
            // three more bytes.
            std::uint32_t code = more == 0 ? lead : lead & (0x3F >> more);
            for (std::size_t k = 0; k < more; ++k) {
                if (i == bytes.size() || (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
                    throw std::runtime_error("no UTF-8");
                code = code << 6 | (static_cast<unsigned char>(bytes[i++]) & 0x3F);
            }
            if (code < smallest[more] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
                throw std::runtime_error("no UTF-8");
            // Surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D, and
            // the low ten bits 0x200 give DE00. The low bits need no subtraction, as 0x10000 is a
            // multiple of 0x400.
            if (code >= 0x10000) {
                units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
            } else {
                units += static_cast<char16_t>(code);
            }
        }
        return units;
    }

    // A view of the caller's bytes, which must outlive the flattening; the items own copies.
    std::string_view stream_;
    std::size_t at_ = 0;
    std::vector<Item> items_;
};

// The number text of a float value, as the text form shows it.
inline std::string NumberText(long double value)
{
    // DocumentedDifference searches the text for '.', so the separator is fixed while the text is
    // made.
    const rtl::DecimalSeparatorGuard dot('.');
    return rtl::FloatToText(value);
}

// Zero means no suffix, and the caller tests for it before appending.
inline char Suffix(int tag)
{
    return tag == tgSingle ? 's' : tag == tgDate ? 'd' : tag == tgCurrency ? 'c' : 0;
}

inline bool SameBits(long double a, long double b)
{
    // Ten bytes are the value and the rest is padding. Unlike ==, this tells -0 from 0 and lets a
    // NaN equal itself.
    return std::memcmp(&a, &b, 10) == 0;
}

// Why `back` may stand where `original` stood, or "" when it may not. Some
// writers store the strings of a list as UTF-8 whatever their length, which
// no rule can repeat: inList tells those apart.
inline std::string DocumentedDifference(const Item& original, const Item& back, bool inList)
{
    const std::string text = original.kind == Item::Float ? NumberText(original.number) : "";
    // Compare calls this only for items that SameItem found different, so some rules leave the tag
    // unchecked. The first rule that fits names the difference.
    switch (original.kind) {
    case Item::Object: {
        if (original.hasPosition && original.position < 0 && !back.hasPosition
            && back.flags == (original.flags & ~pfChildPos) && back.bytes == original.bytes)
            return "negative child position dropped";
        // One keyword shows the object: "inline" before "inherited".
        const int shown = original.flags & (original.flags & pfInline ? pfInline | pfChildPos : pfInherited | pfChildPos);
        // An original with both inline and inherited set must come back with inline alone, and
        // with the child position flag and value unchanged.
        if (back.flags == shown && back.hasPosition == original.hasPosition && back.position == original.position
            && back.bytes == original.bytes)
            return "prefix bits the text cannot show dropped";
        break;
    }
    case Item::CollectionItem:
        if (original.hasPosition && original.position == -1 && !back.hasPosition)
            return "order value -1 dropped";
        break;
    case Item::Integer:
        if (back.kind == Item::Float && back.tag == tgExtended && back.number == original.number)
            return "64-bit integer read as an extended value";
        [[fallthrough]];
    case Item::String:
        // Covers both kinds, since the unused field, bytes or number, is at its default on both
        // sides. The tag may differ: 5 stored in four bytes may return in one.
        if (back.kind == original.kind && back.number == original.number && back.bytes == original.bytes)
            return "value written with its canonical tag";
        break;
    case Item::Float:
        // A text such as "3" reads back as an integer, "1.5" does not. The numbers must also be
        // equal, so a value changed by rounding does not pass here.
        if (back.kind == Item::Integer && (original.tag == tgExtended || original.tag == tgDouble)
            && text.find_first_of(".E") == std::string::npos && back.number == original.number)
            return "integral extended value read as an integer";
        // Texts are compared because the numbers may differ: 0.1 as a double and 0.1 parsed as an
        // extended value have different bits but the same text.
        if (back.kind == Item::Float && original.tag == tgDouble && back.tag == tgExtended
            && NumberText(back.number) == text)
            return "double read as an extended value";
        if (back.kind == Item::Identifier && (std::isinf(original.number) || std::isnan(original.number))
            && back.bytes == text + (Suffix(original.tag) ? std::string(1, Suffix(original.tag)) : ""))
            return "INF or NAN read as an identifier";
        if (back.kind == Item::Float && back.tag == original.tag && NumberText(back.number) == text)
            return "rounded to 15 significant digits";
        break;
    case Item::Wide:
        // Each unit must equal one byte: 0041 00E9 matches 41 E9, while 20AC matches none. The
        // unsigned cast below keeps E9 from turning negative where char is signed.
        if (back.kind == Item::String && back.bytes.size() == original.units.size()) {
            for (std::size_t i = 0; i < back.bytes.size(); ++i)
                if (original.units[i] != static_cast<unsigned char>(back.bytes[i]))
                    return "";
            return "wide string without codes above 255 read as a string";
        }
        // Only the units are compared, because a UTF-16 item has no bytes.
        if (back.kind == Item::Wide && back.units == original.units && original.tag == tgUtf8String)
            return inList ? "UTF-8 string of a list written as UTF-16" : "UTF-8 string written as UTF-16";
        if (back.kind == Item::Wide && back.units == original.units)
            return "UTF-16 string written as UTF-8";
        break;
    // The remaining kinds, such as property names, sets, binary blocks and identifiers, may not
    // differ at all.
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

// The streams agree up to documented differences exactly when unexplained is empty.
struct Comparison {
    std::map<std::string, int> documented;  // each kind of difference, and how often
    std::string unexplained;                // the first difference that is none of them
};

// Walks both item sequences in step and stops at the first unexplained difference. A malformed
// stream on either side throws out of Flatten.
inline Comparison Compare(std::string_view originalStream, std::string_view backStream)
{
    const std::vector<Item> original = Flattener::Flatten(originalStream);
    const std::vector<Item> back = Flattener::Flatten(backStream);
    Comparison result;
    std::string property;
    // What each end marker to come closes: an object has two (its properties,
    // its children), a list, a collection and each of its items one.
    std::string open;
    for (std::size_t i = 0; i < original.size() && i < back.size(); ++i) {
        // Taken before the switch changes the nesting, so it describes what encloses this item.
        // Only the innermost container counts: a property value of a collection item is not in a
        // list.
        const bool inList = !open.empty() && open.back() == 'l';
        switch (original[i].kind) {
        case Item::Property: property = original[i].bytes; break;
        case Item::Object: open += "oo"; break;
        case Item::List: open += 'l'; break;
        case Item::Collection: open += 'c'; break;
        case Item::CollectionItem: open += 'i'; break;
        // Never empty here, as the Flattener pushes an End only for a container whose opening item
        // came earlier. Tracking the original suffices because no documented difference changes a
        // container's kind.
        case Item::End: open.pop_back(); break;
        default: break;
        }
        if (SameItem(original[i], back[i]))
            continue;
        const std::string why = DocumentedDifference(original[i], back[i], inList);
        if (why.empty()) {
            result.unexplained = "item " + std::to_string(i) + " after property " + property;
            return result;
        }
        ++result.documented[why];
    }
    // Reached when the shared part holds no unexplained difference; one sequence may still be
    // longer.
    if (original.size() != back.size())
        result.unexplained = "item counts " + std::to_string(original.size()) + " and " + std::to_string(back.size());
    return result;
}

}  // namespace streamitems
