// Bitmap files read into their format and rows and written back: every bit
// count and both row orders come back byte for byte, the older and newer
// headers are understood, and every way a file can be wrong is a clear
// error that costs no more memory than the data present.
#include "BitmapFile.h"
#include "BitmapFileBytes.h"

#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using namespace platform;
using namespace bitmapfilebytes;

namespace {

// Runs a whole file given as bytes through the reader: the format comes back as the result and the
// stored rows land in rows. Errors pass through, so ReadError can catch them, and Written takes
// the same two values to complete a round trip.
TDibFormat Read(const std::string& bytes, std::string& rows)
{
    rtl::TMemoryStream stream(bytes);
    return ReadBitmapFile(stream, rows);
}

// No length goes along with rows.data(), so rows must hold as many bytes as the width, bit count
// and height of the format call for.
std::string Written(const TDibFormat& format, const std::string& rows)
{
    rtl::TMemoryStream stream;
    WriteBitmapFile(stream, format, rows.data());
    return stream.ToString();
}

// Returns "(read)" when the file is accepted, so a wrong file that slips through shows up as a
// mismatch in the comparison. Exceptions other than EInvalidGraphic are not caught here and fail
// the test.
std::string ReadError(const std::string& bytes)
{
    std::string rows;
    try {
        Read(bytes, rows);
    } catch (const rtl::EInvalidGraphic& e) {
        return e.what();
    }
    return "(read)";
}

// Loaded during static initialisation, so LoadStr has to work before the tests start.
const std::string invalid = rtl::LoadStr(rtl::SInvalidBitmap);

}  // namespace

TEST(BitmapFile, EveryBitCountAndRowOrderComesBackByteForByte)
{
    // Zero and filled-in header fields are mixed on purpose of the byte comparison below: 5 pixels
    // of 24 bits take 16 bytes a row, so 3 rows give the image size 48, while the next case leaves
    // it 0. A colour table shorter than the bit count allows needs its length in colorsUsed.
    const TFileSpec specs[] = {
        {.width = 13, .height = 3, .bits = 1, .palette = {0x000000, 0xFFFFFF}},
        {.width = 13, .height = -3, .bits = 1, .palette = {0x0000FF, 0x00FF00}},
        {.width = 5, .height = 4, .bits = 4, .palette = Gray(16), .imageSize = 16, .pixelsPerMeter = 3780},
        {.width = 5, .height = -4, .bits = 4, .palette = Gray(6), .colorsUsed = 6},
        {.width = 7, .height = 2, .bits = 8, .palette = Gray(256)},
        {.width = 7, .height = -2, .bits = 8, .palette = Gray(3), .colorsUsed = 3},
        {.width = 3, .height = 2, .bits = 16},
        {.width = 3, .height = -2, .bits = 16, .compression = dibBitFields, .masks = {0xF800, 0x07E0, 0x001F}},
        {.width = 5, .height = 3, .bits = 24, .imageSize = 48},
        {.width = 5, .height = -3, .bits = 24},
        {.width = 2, .height = 2, .bits = 32},
        {.width = 2, .height = -2, .bits = 32, .compression = dibBitFields, .masks = {0xFF0000, 0xFF00, 0xFF}},
    };
    for (const TFileSpec& spec : specs) {
        SCOPED_TRACE(testing::Message() << spec.bits << " bits, height " << spec.height);
        const std::string bytes = FileBytes(spec);
        std::string rows;
        const TDibFormat format = Read(bytes, rows);
        EXPECT_EQ(format.width, spec.width);
        // The sign of the stored height moves into topDown: -3 is read as height 3 with topDown
        // set.
        EXPECT_EQ(format.height, std::abs(spec.height));
        EXPECT_EQ(format.topDown, spec.height < 0);
        EXPECT_EQ(format.bitCount, spec.bits);
        EXPECT_EQ(format.palette, spec.palette);
        // Without bit fields the masks of the spec are zero, so the reader must report zero masks
        // for plain 16 and 32 bits too, not default ones.
        EXPECT_EQ(format.masks, spec.masks);
        // Rows are handed over in the order of the file, not turned round for bottom-up files. The
        // pattern depends just on the byte index, so calling Rows again gives the same bytes.
        EXPECT_EQ(rows, Rows(spec));
        // Also covers fields not checked above, such as image size, resolution and colorsUsed.
        EXPECT_EQ(Written(format, rows), bytes);
    }
}

TEST(BitmapFile, RowsStartWhereTheFileHeaderSays)
{
    const TFileSpec spec{.width = 3, .height = 2, .bits = 8, .palette = Gray(4), .colorsUsed = 4, .gap = 10};
    std::string rows;
    const TDibFormat format = Read(FileBytes(spec), rows);
    // The colour table ends at 14 + 40 + 16 = 70, but the file header puts the rows at 80. A
    // reader that went on straight after the table would return ten 0x5A bytes first.
    EXPECT_EQ(rows, Rows(spec));
    EXPECT_EQ(format.palette, Gray(4));
}

TEST(BitmapFile, OlderAndNewerHeadersAreReadAndWrittenAsTheCommonOne)
{
    // A 12-byte header: 16-bit sizes and 3-byte colour table entries.
    std::string core = "BM";
    // File header, info header, two colours of 3 bytes and two rows of 4 bytes: 40 bytes in all,
    // with the rows at 32.
    Put(core, 14 + 12 + 6 + 8, 4);
    Put(core, 0, 4);
    Put(core, 14 + 12 + 6, 4);
    Put(core, 12, 4);
    Put(core, 9, 2);
    Put(core, 2, 2);
    Put(core, 1, 2);
    Put(core, 1, 2);
    // Entries are stored blue, green, red, so 10 20 30 becomes 0x302010.
    core += std::string("\x10\x20\x30\xF0\xE0\xD0", 6);
    // Nine pixels of one bit need two bytes, padded to four. The explicit length keeps the zero
    // bytes, at which the literal would otherwise end.
    core += std::string("\xAA\x80\x00\x00\x55\x00\x00\x00", 8);
    std::string rows;
    TDibFormat format = Read(core, rows);
    EXPECT_EQ(format.width, 9);
    EXPECT_EQ(format.height, 2);
    EXPECT_EQ(format.palette, (std::vector<std::uint32_t>{0x302010, 0xD0E0F0}));
    EXPECT_EQ(rows, std::string("\xAA\x80\x00\x00\x55\x00\x00\x00", 8));
    const std::string written = Written(format, rows);
    // Byte 14 starts the info header with its own size, here 40 instead of the 12 that was read.
    // The bytes therefore differ from the source, and a second read compares the contents instead.
    EXPECT_EQ(written.substr(14, 4), std::string("\x28\x00\x00\x00", 4));
    std::string again;
    EXPECT_EQ(Read(written, again).palette, format.palette);
    EXPECT_EQ(again, rows);

    // A 124-byte header holds the masks itself.
    std::string v5 = "BM";
    Put(v5, 14 + 124 + 8, 4);
    Put(v5, 0, 4);
    Put(v5, 14 + 124, 4);
    Put(v5, 124, 4);
    Put(v5, 2, 4);
    // Height -1 in two's complement: a single top-down row of two 32-bit pixels, 8 bytes.
    Put(v5, static_cast<std::uint32_t>(-1), 4);
    Put(v5, 1, 2);
    Put(v5, 32, 2);
    Put(v5, dibBitFields, 4);
    // Image size, two resolutions and two colour counts, all zero, which brings the header to 40
    // bytes. The four masks take it to 56.
    v5 += std::string(20, '\0');
    for (std::uint32_t mask : {0x0000FF00u, 0x00FF0000u, 0xFF000000u, 0x000000FFu})
        Put(v5, mask, 4);
    v5 += std::string(124 - 56, '\0');
    v5 += "ABCDEFGH";
    format = Read(v5, rows);
    EXPECT_TRUE(format.topDown);
    // The fourth mask, for alpha, is not kept.
    EXPECT_EQ(format.masks, (std::array<std::uint32_t, 3>{0xFF00, 0xFF0000, 0xFF000000}));
    EXPECT_EQ(rows, "ABCDEFGH");
    EXPECT_EQ(Read(Written(format, rows), again).masks, format.masks);
}

TEST(BitmapFile, AColourTableBeyondEightBitsIsSkipped)
{
    const TFileSpec spec{.width = 2, .height = 2, .bits = 24, .palette = Gray(2), .colorsUsed = 2};
    std::string rows;
    const TDibFormat format = Read(FileBytes(spec), rows);
    EXPECT_TRUE(format.palette.empty());
    // The count is cleared with the table, so that the format does not claim colours it no longer
    // has.
    EXPECT_EQ(format.colorsUsed, 0u);
    EXPECT_EQ(rows, Rows(spec));
}

TEST(BitmapFile, AFileCutAnywhereIsAnInvalidBitmap)
{
    const std::string bytes = FileBytes({.width = 3, .height = 2, .bits = 4, .palette = Gray(16)});
    // Stops one byte short of the full 126, which would be read. Cuts in the headers, the colour
    // table and the rows must all give the same error.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(ReadError(bytes.substr(0, size)), invalid);
    }
}

TEST(BitmapFile, WhatABitmapCannotBeIsAClearError)
{
    // Overwrites one field of a good file at its offset from the start of the file, keeping the
    // length, so each case built with it has a single fault.
    const auto with = [](std::size_t offset, std::uint32_t value, int bytes) {
        std::string file = FileBytes({.width = 2, .height = 2, .bits = 8, .palette = Gray(4), .colorsUsed = 4});
        std::string patch;
        Put(patch, value, bytes);
        return file.replace(offset, static_cast<std::size_t>(bytes), patch);
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;
    };
    // Put writes the low byte first, so the first patch spells "BN". The lowest height has no
    // positive counterpart in 32 bits. Compressions 1 and 5 get a message that names the number,
    // unlike the other faults.
    const Case cases[] = {
        {"signature", with(0, 'B' | 'N' << 8, 2), invalid},
        {"header size", with(14, 20, 4), invalid},
        {"width 0", with(18, 0, 4), invalid},
        {"negative width", with(18, static_cast<std::uint32_t>(-2), 4), invalid},
        {"height 0", with(22, 0, 4), invalid},
        {"lowest height", with(22, 0x80000000u, 4), invalid},
        {"planes", with(26, 2, 2), invalid},
        {"bit count", with(28, 2, 2), invalid},
        {"bit fields of 8 bits", with(30, dibBitFields, 4), invalid},
        {"colour table too long", with(46, 257, 4), invalid},
        {"run lengths", with(30, 1, 4), rtl::Format(rtl::LoadStr(rtl::SBitmapCompression), {1})},
        {"embedded picture", with(30, 5, 4), rtl::Format(rtl::LoadStr(rtl::SBitmapCompression), {5})},
        {"a mask of nothing",
         FileBytes({.width = 1, .height = 1, .bits = 16, .compression = dibBitFields, .masks = {0x7C00, 0, 0x1F}}),
         invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadError(c.bytes), c.error);
    }
}

TEST(BitmapFile, AHeaderThatClaimsMoreThanTheDataFailsWithoutTakingThatMemory)
{
    // 32768 x 8192 pixels of 32 bits would be 1 GiB; the file holds 4 bytes of them.
    std::string bytes = FileBytes({.width = 1, .height = 1, .bits = 32});
    std::string size;
    Put(size, 32768, 4);
    Put(size, 8192, 4);
    // Width at 18 and height at 22 are neighbours, so eight bytes replace both.
    bytes.replace(18, 8, size);
    std::string rows;
    rtl::TMemoryStream stream(bytes);
    EXPECT_THROW(ReadBitmapFile(stream, rows), rtl::EInvalidGraphic);
    // Capacity is checked, not size, because memory once reserved would still count after the
    // string was shortened.
    EXPECT_LT(rows.capacity(), std::size_t{4} << 20);

    // Rows beyond what a DIB can hold are refused before any is read.
    Put(size.erase(), 0x7FFFFFFF, 4);
    // The erase above emptied the string, so it again holds a width and a height. Their product at
    // 4 bytes a pixel comes close to 2^64, far past what 32-bit arithmetic can hold.
    Put(size, 0x7FFFFFFF, 4);
    bytes.replace(18, 8, size);
    EXPECT_EQ(ReadError(bytes), invalid);
}
