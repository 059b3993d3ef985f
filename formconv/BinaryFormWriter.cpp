#include "BinaryFormWriter.h"

#include "ClassName.h"

#include "rtl/AsciiCase.h"
#include "rtl/Raise.h"


namespace formconv {

// The stream keeps a name in a length byte; a longer one would be cut and
// read back as another name.
void TBinaryFormWriter::PutName(std::string_view name)
{
    if (name.size() > 255)
        rtl::Raise<rtl::EWriteError>(rtl::SWriteError);
    writer_.PutShortString(name);
}

void TBinaryFormWriter::CloseProperties()
{
    if (!propertiesClosed_.empty() && !propertiesClosed_.back()) {
        writer_.PutEndMarker();
        propertiesClosed_.back() = true;
    }
}

void TBinaryFormWriter::ObjectBegin(TPrefixFlags flags, std::int32_t childPosition, std::string_view className,
                                    std::string_view objectName)
{
    CheckClassName(className, MaxClassNameLength);
    if (!signed_) {
        writer_.PutSignature();
        signed_ = true;
    }
    CloseProperties();
    writer_.PutObjectPrefix(flags, childPosition);
    writer_.PutShortString(className);
    PutName(objectName);
    propertiesClosed_.push_back(false);
}

void TBinaryFormWriter::ObjectEnd()
{
    CloseProperties();
    writer_.PutEndMarker();
    propertiesClosed_.pop_back();
}

// An empty name would read back as the end of the properties.
void TBinaryFormWriter::PropertyBegin(std::string_view name)
{
    if (name.empty())
        rtl::Raise<rtl::EWriteError>(rtl::SInvalidPropertyValue);
    PutName(name);
}

void TBinaryFormWriter::Integer(std::int64_t value, TValueTag tag)
{
    writer_.PutInteger(value, tag);
}

// A currency value comes as its stored integer, which a long double holds
// exactly.
void TBinaryFormWriter::Float(long double value, TValueTag tag)
{
    switch (tag) {
    case tgSingle:
        writer_.PutSingle(static_cast<float>(value));
        break;
    case tgCurrency:
        writer_.PutCurrency(static_cast<std::int64_t>(value));
        break;
    case tgDate:
        writer_.PutDate(static_cast<double>(value));
        break;
    case tgDouble:
        writer_.PutDouble(static_cast<double>(value));
        break;
    default:
        writer_.PutExtended(value);
    }
}

void TBinaryFormWriter::String(std::string_view bytes, TValueTag tag)
{
    writer_.PutString(bytes, bytes.size() > 255 ? tgLongString : tag);
}

void TBinaryFormWriter::WideString(std::u16string_view units, TValueTag tag)
{
    if (tag == tgUtf8String)
        writer_.PutUtf8String(units);
    else
        writer_.PutWideString(units);
}

// Null would end the list it stands in.
void TBinaryFormWriter::Identifier(std::string_view text)
{
    if (!inList_.empty() && inList_.back() && rtl::SameTextAscii(text, "Null"))
        rtl::Raise<rtl::EWriteError>(rtl::SInvalidPropertyValue);
    writer_.PutIdentifier(text);
}

void TBinaryFormWriter::ListBegin()
{
    writer_.PutListBegin();
    inList_.push_back(true);
}

void TBinaryFormWriter::ListElement()
{
}

void TBinaryFormWriter::ListEnd()
{
    inList_.pop_back();
    writer_.PutEndMarker();
}

void TBinaryFormWriter::SetBegin()
{
    writer_.PutTag(tgSet);
}

// An empty member would read back as the end of the set.
void TBinaryFormWriter::SetMember(std::string_view member)
{
    if (member.empty())
        rtl::Raise<rtl::EWriteError>(rtl::SInvalidPropertyValue);
    PutName(member);
}

void TBinaryFormWriter::SetEnd()
{
    writer_.PutShortString({});
}

// The values of an item's properties are no list elements.
void TBinaryFormWriter::CollectionBegin()
{
    writer_.PutTag(tgCollection);
    inList_.push_back(false);
}

void TBinaryFormWriter::ItemBegin(std::optional<std::int32_t> order)
{
    if (order)
        writer_.PutInteger(*order);
    writer_.PutListBegin();
}

void TBinaryFormWriter::ItemEnd()
{
    writer_.PutEndMarker();
}

void TBinaryFormWriter::CollectionEnd()
{
    inList_.pop_back();
    writer_.PutEndMarker();
}

void TBinaryFormWriter::BinaryBegin(std::size_t count)
{
    writer_.PutBinaryBegin(count);
}

void TBinaryFormWriter::BinaryBytes(const unsigned char* bytes, std::size_t count)
{
    writer_.PutBytes(bytes, count);
}

}  // namespace formconv
