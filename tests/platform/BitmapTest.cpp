// Bitmaps: files of every pixel format read and written back byte for byte
// and drawn in their colours, direct row access, conversions between pixel
// formats, resizing, real copies, change notification, failures that leave
// the picture alone, the data of form descriptions, and GDI objects freed.
#include "../graphics/BitmapFileBytes.h"
#include "Pixels.h"

#include "Bitmap.h"
#include "Font.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using namespace platform;
using namespace bitmapfilebytes;
using namespace pixels;

namespace {

// Errors of the load pass through to the caller, which the tests of failing loads rely on.
void Load(TBitmap& bitmap, const std::string& bytes)
{
    rtl::TMemoryStream stream(bytes);
    bitmap.LoadFromStream(stream);
}

// An empty bitmap gives an empty string, not a file with headers alone.
std::string Saved(const TBitmap& bitmap)
{
    rtl::TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return stream.ToString();
}

// Draws onto a separate surface of the same size, so the result shows what Draw puts out, not what
// the bitmap stores. The ground is a near-black that is not pure black, and pixels the drawing
// misses keep it. The canvas is declared after the surface and so goes before the device context
// it draws on.
TPicture Drawn(TBitmap& bitmap)
{
    TSurface surface(bitmap.Width(), bitmap.Height(), RGB(1, 1, 1));
    TCanvas canvas(surface.DC());
    canvas.Draw(0, 0, bitmap);
    return surface.Picture();
}

// Gives "(no error)" when nothing is thrown, so a missing error fails the comparison with the
// expected text.
std::string MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const rtl::Exception& e) {
        return e.what();
    }
    return "(no error)";
}

// A 3 x 2 picture, "RGB" above "BRG", as a file of 4 bits a pixel.
std::string FourBitFile(bool topDown)
{
    // Index 1 red, 2 lime, 3 blue; two pixels a byte, rows of 4 bytes.
    const std::string top("\x12\x30\x00\x00", 4), bottom("\x31\x20\x00\x00", 4);
    // A bottom-up file stores the last row first, so swapping the rows along with the sign of the
    // height gives the same picture both ways. The bytes 12 30 are the indices 1, 2, 3 and an
    // unused half byte.
    return FileBytes({.width = 3,
                      .height = topDown ? -2 : 2,
                      .bits = 4,
                      .palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF},
                      .colorsUsed = 4,
                      .rows = topDown ? top + bottom : bottom + top});
}

}  // namespace

TEST(Bitmap, FilesOfEveryPixelFormatComeBackByteForByte)
{
    struct Case {
        TFileSpec spec;
        TPixelFormat format;
    };
    // The masks decide the format at equal bit counts: 16 bits without masks are pf15bit, with 5,
    // 6 and 5 bits pf16bit. The last case has red in the lowest byte, the reverse of the plain
    // 32-bit layout, and so is pfCustom.
    const Case cases[] = {
        {{.width = 13, .height = 3, .bits = 1, .palette = {0x000000, 0xFFFFFF}}, pf1bit},
        {{.width = 13, .height = -3, .bits = 1, .palette = {0xFF0000, 0x00FF00}}, pf1bit},
        {{.width = 5, .height = 4, .bits = 4, .palette = Gray(16), .imageSize = 16, .pixelsPerMeter = 3780}, pf4bit},
        {{.width = 5, .height = -4, .bits = 4, .palette = Gray(6), .colorsUsed = 6}, pf4bit},
        {{.width = 7, .height = 2, .bits = 8, .palette = Gray(256)}, pf8bit},
        {{.width = 7, .height = -2, .bits = 8, .palette = Gray(3), .colorsUsed = 3}, pf8bit},
        {{.width = 3, .height = 2, .bits = 16}, pf15bit},
        {{.width = 3, .height = -2, .bits = 16, .compression = bitFieldRows, .masks = {0xF800, 0x07E0, 0x001F}},
         pf16bit},
        {{.width = 5, .height = 3, .bits = 24, .imageSize = 48}, pf24bit},
        {{.width = 5, .height = -3, .bits = 24}, pf24bit},
        {{.width = 2, .height = 2, .bits = 32}, pf32bit},
        {{.width = 2, .height = -2, .bits = 32}, pf32bit},
        {{.width = 2, .height = 2, .bits = 32, .compression = bitFieldRows, .masks = {0xFF, 0xFF00, 0xFF0000}},
         pfCustom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spec.bits << " bits, height " << c.spec.height);
        const std::string bytes = FileBytes(c.spec);
        TBitmap bitmap;
        Load(bitmap, bytes);
        EXPECT_EQ(bitmap.PixelFormat(), c.format);
        EXPECT_EQ(bitmap.Width(), c.spec.width);
        EXPECT_EQ(bitmap.Height(), std::abs(c.spec.height));
        // Holds only if the bitmap keeps the row order, the colour table length and header fields
        // such as the image size from the file.
        EXPECT_EQ(Saved(bitmap), bytes);
    }

    // The same through files.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / L"tolvex-ビットマップ.bmp";
    const std::string bytes = FourBitFile(true);
    TBitmap original;
    Load(original, bytes);
    original.SaveToFile(path);
    TBitmap again;
    again.LoadFromFile(path);
    // The file is gone before the bitmap is saved, so the bitmap must hold the whole picture
    // itself by then.
    std::filesystem::remove(path);
    EXPECT_EQ(Saved(again), bytes);
}

TEST(Bitmap, APictureReadFromAFileIsDrawnInItsColoursWhicheverWayItsRowsRun)
{
    for (const bool topDown : {false, true}) {
        SCOPED_TRACE(topDown);
        TBitmap bitmap;
        Load(bitmap, FourBitFile(topDown));
        EXPECT_EQ(Drawn(bitmap), (TPicture{"RGB", "BRG"}));
        // Row 1 counts from the top for both files: the lower row is "BRG" and starts with blue.
        EXPECT_EQ(bitmap.Canvas().Pixels(0, 1), clBlue);
    }
}

TEST(Bitmap, RowsAreReachedDirectlyFromTheTop)
{
    TBitmap loaded;
    Load(loaded, FileBytes({.width = 2, .height = -2, .bits = 32}));
    TBitmap made;
    made.SetPixelFormat(pf32bit);
    made.SetSize(2, 2);
    // One bitmap has top-down rows from a file, the other was made by SetSize. Row 0 must be the
    // top one in both.
    for (TBitmap* bitmap : {&loaded, &made}) {
        bitmap->Canvas().SetPixels(0, 0, clRed);
        // In the row red is the third byte, 0xFF0000, while a GDI colour has it in the lowest. The
        // mask drops the fourth byte, whose value is left open.
        EXPECT_EQ(static_cast<std::uint32_t*>(bitmap->ScanLine(0))[0] & 0xFFFFFF, 0xFF0000u);
        // Written past the canvas and then read through it, so both must work on the same memory.
        static_cast<std::uint32_t*>(bitmap->ScanLine(1))[1] = 0x0000FF;
        EXPECT_EQ(bitmap->Canvas().Pixels(1, 1), clBlue);
    }

    const std::string range = rtl::LoadStr(rtl::SScanLineRange);
    // Row 2 is the first one past a height of 2. A new bitmap has no rows, so even row 0 is out of
    // range there.
    EXPECT_EQ(MessageOf([&] { made.ScanLine(2); }), range);
    EXPECT_EQ(MessageOf([&] { made.ScanLine(-1); }), range);
    EXPECT_EQ(MessageOf([] { TBitmap().ScanLine(0); }), range);
    // A device bitmap gives no direct access to rows, so a row within range fails as well, with a
    // message of its own.
    made.SetPixelFormat(pfDevice);
    EXPECT_EQ(MessageOf([&] { made.ScanLine(0); }), rtl::LoadStr(rtl::SScanLineDevice));
}

TEST(Bitmap, ConversionsKeepTheColoursTheFormatHas)
{
    const TPicture colours = {"RGB.", "KBGR"};
    TBitmap bitmap;
    Paint(bitmap, colours, pf24bit);
    // The same bitmap goes through all the formats in turn, so a colour lost at one step would
    // still be missing in the later ones, including the return to 24 bits.
    for (const TPixelFormat format : {pf32bit, pfDevice, pf4bit, pf8bit, pf16bit, pf15bit, pf24bit}) {
        SCOPED_TRACE(format);
        bitmap.SetPixelFormat(format);
        EXPECT_EQ(bitmap.PixelFormat(), format);
        EXPECT_EQ(Drawn(bitmap), colours);
    }

    bitmap.SetPixelFormat(pf1bit);
    EXPECT_TRUE(bitmap.Monochrome());
    TBitmap blackAndWhite;
    // Two pixels of 3 bytes and two bytes of padding, as rows end on a multiple of four.
    const std::string blackThenWhite("\0\0\0\xFF\xFF\xFF\0\0", 8);
    Load(blackAndWhite, FileBytes({.width = 2, .height = 1, .bits = 24, .rows = blackThenWhite}));
    blackAndWhite.SetPixelFormat(pf1bit);
    // The leftmost pixel is the highest bit. 0xC0 keeps the two pixels in use, and 0x40 means 0
    // for black followed by 1 for white.
    EXPECT_EQ(static_cast<unsigned char*>(blackAndWhite.ScanLine(0))[0] & 0xC0, 0x40);
}

TEST(Bitmap, ResizingKeepsWhatOverlapsAndWhitensTheRest)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Handle(), nullptr);
    bitmap.SetSize(2, 2);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect({0, 0, 2, 2});
    bitmap.SetSize(3, 1);
    EXPECT_EQ(Drawn(bitmap), (TPicture{"RR."}));
    // The second row was red before the height was cut to 1. It comes back white, so what is cut
    // off is lost.
    bitmap.SetHeight(2);
    EXPECT_EQ(Drawn(bitmap), (TPicture{"RR.", "..."}));

    bitmap.SetSize(0, 0);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Handle(), nullptr);
    EXPECT_EQ(Saved(bitmap), "");
    TSurface surface(2, 2, lime);
    TCanvas canvas(surface.DC());
    canvas.Draw(0, 0, bitmap);
    // Drawing an empty bitmap is allowed and leaves the ground as it was.
    EXPECT_EQ(surface.Picture(), (TPicture{"GG", "GG"}));
}

TEST(Bitmap, CopiesAreRealAndTakeTheTransparency)
{
    // Runs once for a device bitmap and once for one with rows in memory, since both must be
    // copied for real.
    for (const TPixelFormat format : {pfDevice, pf24bit}) {
        SCOPED_TRACE(format);
        TBitmap source;
        source.SetPixelFormat(format);
        source.SetSize(2, 1);
        source.Canvas().SetPixels(0, 0, clBlue);
        source.SetTransparent(true);
        source.SetTransparentColor(clLime);
        TBitmap copy;
        copy.CopyFrom(source);
        EXPECT_EQ(copy.PixelFormat(), format);
        EXPECT_TRUE(copy.Transparent());
        EXPECT_EQ(copy.TransparentColor(), clLime);
        // Separate handles alone do not prove separate pixels, so the copy is painted and the
        // source checked after it.
        EXPECT_NE(copy.Handle(), source.Handle());
        copy.Canvas().SetPixels(0, 0, clRed);
        EXPECT_EQ(source.Canvas().Pixels(0, 0), clBlue);
        EXPECT_EQ(copy.Canvas().Pixels(0, 0), clRed);
        // This pixel was not painted in the source: it has the white that SetSize fills in.
        EXPECT_EQ(copy.Canvas().Pixels(1, 0), clWhite);
    }
    TBitmap copy;
    copy.SetSize(1, 1);
    // Copying an empty bitmap empties the target, which had a size before.
    copy.CopyFrom(TBitmap());
    EXPECT_TRUE(copy.Empty());
    // The message names the class of the source first, then that of the target.
    EXPECT_EQ(MessageOf([&] { copy.CopyFrom(TFont()); }),
              rtl::Format(rtl::LoadStr(rtl::SAssignError), {"TFont", "TBitmap"}));
}

TEST(Bitmap, EveryChangeOfThePictureIsReportedAndNothingElse)
{
    TBitmap bitmap;
    int changes = 0;
    bitmap.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &bitmap);
        ++changes;
    };
    // Asks for at least one report, not an exact number, so an action may report more than once.
    // The count starts at zero for each action.
    const auto changed = [&](const char* what, const std::function<void()>& action) {
        SCOPED_TRACE(what);
        changes = 0;
        action();
        EXPECT_GT(changes, 0);
    };
    const auto unchanged = [&](const char* what, const std::function<void()>& action) {
        SCOPED_TRACE(what);
        changes = 0;
        action();
        EXPECT_EQ(changes, 0);
    };
    changed("load", [&] { Load(bitmap, FourBitFile(false)); });
    changed("size", [&] { bitmap.SetSize(4, 4); });
    changed("format", [&] { bitmap.SetPixelFormat(pf32bit); });
    changed("drawing", [&] { bitmap.Canvas().FillRect({0, 0, 1, 1}); });
    changed("transparency", [&] { bitmap.SetTransparent(true); });
    // Leaves the bitmap empty, which the next check relies on: 0 x 0 is then the size it already
    // has.
    changed("copy", [&] { bitmap.CopyFrom(TBitmap()); });
    unchanged("the same size", [&] { bitmap.SetSize(0, 0); });
    // Loads a picture of 4 bits again, so that pf4bit below is no change and there is something to
    // read.
    Load(bitmap, FourBitFile(false));
    unchanged("the same format", [&] { bitmap.SetPixelFormat(pf4bit); });
    unchanged("reading", [&] {
        bitmap.Canvas().Pixels(0, 0);
        Saved(bitmap);
        bitmap.Data();
        bitmap.TransparentColor();
    });
    const std::string before = Saved(bitmap);
    // The data ends after the signature. The failed load must neither report a change nor touch
    // the picture, which the comparison with the earlier save confirms.
    unchanged("a failed load", [&] { EXPECT_THROW(Load(bitmap, "BM"), rtl::EInvalidGraphic); });
    EXPECT_EQ(Saved(bitmap), before);
}

TEST(Bitmap, DescriptionsStoreTheFileAfterItsByteCount)
{
    TBitmap bitmap;
    const std::string file = FourBitFile(false);
    // The count takes four bytes, lowest first. The file has 14 + 40 + 16 + 8 = 78 bytes, so one
    // byte holds the number and the other three are zero.
    std::string data = std::string(1, static_cast<char>(file.size())) + std::string(3, '\0') + file;
    bitmap.SetData(data);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Data(), data);
    bitmap.SetData("");
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Data(), "");
    // The count now says 79 with 78 bytes present.
    data[0] = static_cast<char>(data[0] + 1);
    EXPECT_EQ(MessageOf([&] { bitmap.SetData(data); }), rtl::LoadStr(rtl::SInvalidBitmap));
    // A single byte is too short even for the count.
    EXPECT_EQ(MessageOf([&] { bitmap.SetData("\x01"); }), rtl::LoadStr(rtl::SInvalidBitmap));
}

TEST(Bitmap, TheGdiObjectsOfAPictureGoWithIt)
{
    // Declared outside the block so the handle values outlive the bitmap they came from.
    std::vector<HGDIOBJ> held;
    {
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SetSize(4, 4);
        HGDIOBJ first = bitmap.Handle();
        bitmap.Canvas().Rectangle(0, 0, 3, 3);
        bitmap.SetSize(5, 5);
        // GetObjectType returns 0 for a handle that is no longer valid: the resize must have freed
        // the old bitmap, not just replaced it.
        EXPECT_EQ(GetObjectType(first), 0u);
        bitmap.SetPixelFormat(pfDevice);
        HDC dc = bitmap.Canvas().Handle();
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap.Handle());
        // Collected after the last change of size and format, since such a change can replace the
        // bitmap handle. They are checked as alive first, or the zeros after the block would prove
        // nothing.
        held = {bitmap.Handle(), dc, bitmap.Canvas().Pen().Handle(), bitmap.Canvas().Brush().Handle()};
        for (HGDIOBJ object : held)
            EXPECT_NE(GetObjectType(object), 0u);
    }
    for (HGDIOBJ object : held)
        EXPECT_EQ(GetObjectType(object), 0u);
}
