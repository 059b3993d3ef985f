/*
 * Turns a stream into a TDibFormat and a string of raw rows, and writes the two back out as a
 * file. Reading only moves forward: file header, picture header, masks, colour table, rows, and
 * each step relies on fields that the step before has filled in and checked. Contradictions and
 * short data end in Invalid, while a compression that is not read gets a message of its own. No
 * state survives a call, so everything passes through the format, the rows and the stream
 * position.
 */
#include "BitmapFile.h"

#include "rtl/Exception.h"
#include "rtl/Raise.h"
#include "rtl/StringTable.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t coreHeaderSize = 12;
constexpr std::size_t infoHeaderSize = 40;
constexpr std::size_t largestHeaderSize = 124;
// Read as dibBitFields. TDibFormat has room for three masks, so an alpha mask is not kept.
constexpr std::uint32_t dibAlphaBitFields = 6;
// Rows are read a piece at a time, so that a header that claims more than
// the data holds fails when the data ends, before it costs that memory.
constexpr std::size_t rowChunk = 1 << 20;

[[noreturn]] void Invalid() { rtl::Raise<rtl::EInvalidGraphic>(rtl::SInvalidBitmap); }

// Reads exactly count bytes; a stream that ends first is an invalid bitmap.
void ReadExactly(rtl::TStream& stream, void* data, std::size_t count)
{
    if (stream.Read(data, count) != count)
        Invalid();
}

// Puts the value together byte by byte, low byte first, so neither the alignment of p nor the
// machine's byte order matters: 0x28 0x00 gives 40.
std::uint16_t Word(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t DWord(const unsigned char* p)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutWord(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

void PutDWord(std::string& out, std::uint32_t value)
{
    PutWord(out, value & 0xFFFF);
    PutWord(out, value >> 16);
}

bool ValidBitCount(std::uint16_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The fields of a 12-byte header; the colour table that follows has 3-byte entries.
void ReadCoreHeader(const unsigned char* header, TDibFormat& format)
{
    // Width and height are unsigned 16-bit values here, so topDown stays false. Compression stays
    // dibRgb and colorsUsed stays 0, which makes ReadPalette expect a full table.
    format.width = Word(header + 4);
    format.height = Word(header + 6);
    if (Word(header + 8) != 1)
        Invalid();
    format.bitCount = Word(header + 10);
}

// The fields of a 40-byte header and of the longer ones that begin like it.
void ReadInfoHeader(const unsigned char* header, std::size_t size, TDibFormat& format)
{
    format.width = static_cast<std::int32_t>(DWord(header + 4));
    // The sign of the height carries the row order: -200 becomes height 200 with topDown set. The
    // smallest 32-bit value has no positive counterpart, so it is refused before the negation
    // could overflow.
    const auto height = static_cast<std::int32_t>(DWord(header + 8));
    if (height == std::numeric_limits<std::int32_t>::min())
        Invalid();
    format.topDown = height < 0;
    format.height = height < 0 ? -height : height;
    if (Word(header + 12) != 1)
        Invalid();
    format.bitCount = Word(header + 14);
    format.compression = DWord(header + 16);
    format.imageSize = DWord(header + 20);
    format.xPixelsPerMeter = static_cast<std::int32_t>(DWord(header + 24));
    format.yPixelsPerMeter = static_cast<std::int32_t>(DWord(header + 28));
    format.colorsUsed = DWord(header + 32);
    format.colorsImportant = DWord(header + 36);
    // Has to come before the checks below, which know only the two compressions that TDibFormat
    // describes. Such a file is written back with dibBitFields.
    if (format.compression == dibAlphaBitFields)
        format.compression = dibBitFields;
    if (format.compression != dibRgb && format.compression != dibBitFields)
        rtl::Raise<rtl::EInvalidGraphic>(rtl::SBitmapCompression, static_cast<std::int64_t>(format.compression));
    if (format.compression == dibBitFields && format.bitCount != 16 && format.bitCount != 32)
        Invalid();
    // Headers longer than 40 bytes hold the masks themselves.
    if (format.compression == dibBitFields && size > infoHeaderSize)
        for (std::size_t i = 0; i < 3; ++i)
            format.masks[i] = DWord(header + infoHeaderSize + 4 * i);
}

// The colour table: entries of 1 to 8 bits, skipped (and no longer
// counted) above that, where it only suggests colours for a display.
std::size_t ReadPalette(rtl::TStream& stream, TDibFormat& format, std::size_t entrySize)
{
    // 4 bits give a full table of 16 entries, and a colorsUsed of 0 stands for that number. A
    // larger count than the pixels can address is refused before any memory is taken for it, so
    // the table never exceeds 256 entries.
    const std::size_t full = format.bitCount <= 8 ? std::size_t{1} << format.bitCount : 0;
    const std::size_t count = format.colorsUsed != 0 ? format.colorsUsed : full;
    if (format.bitCount <= 8 && count > full)
        Invalid();
    // Entries left unread here are not counted in the result either, so the caller's seek to the
    // row offset passes over them. Clearing colorsUsed keeps a file written later from announcing
    // a table that palette does not hold.
    if (format.bitCount > 8) {
        format.colorsUsed = 0;
        return 0;
    }
    std::vector<unsigned char> bytes(count * entrySize);
    ReadExactly(stream, bytes.data(), bytes.size());
    format.palette.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* entry = bytes.data() + i * entrySize;
        // The file stores blue, green, red, so the low byte first gives 0x00RRGGBB: the bytes 10
        // 20 30 (hex) become 0x302010. The fourth byte of a 4-byte entry is kept as read.
        format.palette[i] = entrySize == 4 ? DWord(entry) : entry[0] | entry[1] << 8 | entry[2] << 16;
    }
    return bytes.size();
}

void ReadRows(rtl::TStream& stream, const TDibFormat& format, std::string& rows)
{
    // A DIB holds at most 2 GiB of rows.
    const auto largest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    // Dividing the limit avoids a product of stride and height that could overflow. The height is
    // above 0 here, because ReadBitmapFile has already refused the rest.
    if (format.Stride() > largest / static_cast<std::size_t>(format.height))
        Invalid();
    const std::size_t total = format.ImageBytes();
    rows.clear();
    // 2.5 MiB of rows arrive as pieces of 1, 1 and 0.5 MiB. When the stream ends early, rows is
    // left partly filled, so a caller must not use it after a failure.
    while (rows.size() < total) {
        const std::size_t piece = std::min(rowChunk, total - rows.size());
        const std::size_t start = rows.size();
        rows.resize(start + piece);
        ReadExactly(stream, rows.data() + start, piece);
    }
}

}  // namespace

std::size_t TDibFormat::Stride() const
{
    // Rounds the bits up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32
    // is 8 words, so 32 bytes for 30 bytes of pixels.
    return (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
}

TDibFormat ReadBitmapFile(rtl::TStream& stream, std::string& rows)
{
    unsigned char fileHeader[fileHeaderSize];
    ReadExactly(stream, fileHeader, sizeof fileHeader);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M')
        Invalid();
    const std::uint32_t rowsOffset = DWord(fileHeader + 10);

    unsigned char header[largestHeaderSize];
    // The header's first field is its own size, which decides how much more to read and how to
    // read it.
    ReadExactly(stream, header, 4);
    const std::uint32_t headerSize = DWord(header);
    const bool core = headerSize == coreHeaderSize;
    // Besides choosing the formats, this list bounds the next read: 124 is the largest size let
    // through and exactly what header holds.
    if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        Invalid();
    ReadExactly(stream, header + 4, headerSize - 4);
    TDibFormat format;
    if (core)
        ReadCoreHeader(header, format);
    else
        ReadInfoHeader(header, headerSize, format);
    // Must stand before the colour table and the rows are read: ReadPalette shifts by the bit
    // count and ReadRows divides by the height.
    if (format.width <= 0 || format.height <= 0 || !ValidBitCount(format.bitCount))
        Invalid();

    // Bytes taken since the start of the file, to be compared with rowsOffset. Masks inside a
    // longer header are already part of headerSize; only those after a 40-byte header are added
    // below.
    std::size_t consumed = fileHeaderSize + headerSize;
    if (format.compression == dibBitFields && headerSize == infoHeaderSize) {
        unsigned char masks[12];
        ReadExactly(stream, masks, sizeof masks);
        for (std::size_t i = 0; i < 3; ++i)
            format.masks[i] = DWord(masks + 4 * i);
        consumed += sizeof masks;
    }
    // Also true for a dibRgb picture, whose masks all stay 0, so it means something only together
    // with dibBitFields.
    const bool emptyMask = std::find(format.masks.begin(), format.masks.end(), 0u) != format.masks.end();
    if (format.compression == dibBitFields && emptyMask)
        Invalid();
    consumed += ReadPalette(stream, format, core ? 3 : 4);
    // The rows begin where the file header says; a file that says less than
    // what came before them has them right after the colour table.
    if (rowsOffset > consumed)
        stream.Seek(rowsOffset - consumed, rtl::SeekOrigin::Current);
    ReadRows(stream, format, rows);
    return format;
}

void WriteBitmapFile(rtl::TStream& stream, const TDibFormat& format, const void* rows)
{
    const bool bitFields = format.compression == dibBitFields;
    // An 8-bit picture with 256 colours has its rows at 14 + 40 + 1024 = 1078, a 32-bit one with
    // masks at 14 + 40 + 12 = 66.
    const std::size_t rowsOffset = fileHeaderSize + infoHeaderSize + (bitFields ? 12 : 0) + 4 * format.palette.size();
    std::string head;
    head += "BM";
    PutDWord(head, static_cast<std::uint32_t>(rowsOffset + format.ImageBytes()));
    PutDWord(head, 0);
    PutDWord(head, static_cast<std::uint32_t>(rowsOffset));
    // The header written has 40 bytes whatever size was read, so masks that came inside a longer
    // header now follow it.
    PutDWord(head, infoHeaderSize);
    PutDWord(head, static_cast<std::uint32_t>(format.width));
    PutDWord(head, static_cast<std::uint32_t>(format.topDown ? -format.height : format.height));
    PutWord(head, 1);
    PutWord(head, format.bitCount);
    PutDWord(head, format.compression);
    PutDWord(head, format.imageSize);
    PutDWord(head, static_cast<std::uint32_t>(format.xPixelsPerMeter));
    PutDWord(head, static_cast<std::uint32_t>(format.yPixelsPerMeter));
    // The table below is as long as palette, not as this count says. The two must agree, with 0
    // standing for a full table, or a reader will look for the wrong number of entries.
    PutDWord(head, format.colorsUsed);
    PutDWord(head, format.colorsImportant);
    if (bitFields)
        for (std::uint32_t mask : format.masks)
            PutDWord(head, mask);
    for (std::uint32_t color : format.palette)
        PutDWord(head, color);
    stream.WriteBuffer(head.data(), head.size());
    stream.WriteBuffer(rows, format.ImageBytes());
}

}  // namespace platform
