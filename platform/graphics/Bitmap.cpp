/*
 * Holds one picture either as a DIB section, whose pixels lie in memory at image_.bits, or as a
 * device bitmap, where bits is null; most operations branch on that. A change of size, format or
 * content builds the new image first and then hands it to Replace, so a failure on the way leaves
 * the old picture in place. Drawing goes through a canvas made on demand: Attach selects the image
 * into a memory DC, and Detach takes it out before the image is freed or its rows are read with
 * GetDIBits. Files and the published Data property share one stream format.
 */
#include "Bitmap.h"

#include "OSError.h"
#include "Publisher.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"
#include "rtl/Raise.h"
#include "rtl/StringTable.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr std::uint32_t red555 = 0x7C00, green555 = 0x03E0, blue555 = 0x001F;
constexpr std::uint32_t red565 = 0xF800, green565 = 0x07E0, blue565 = 0x001F;
constexpr std::uint32_t red888 = 0xFF0000, green888 = 0x00FF00, blue888 = 0x0000FF;

bool HasMasks(const TDibFormat& format, std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return format.compression == dibBitFields && format.masks == std::array<std::uint32_t, 3>{red, green, blue};
}

// Names the layout of a DIB that already exists. Without masks, 16 bits mean 5-5-5, as GDI defines
// it; 5-6-5 is recognised only by its masks. Masks that match no known set give pfCustom.
TPixelFormat PixelFormatOf(const TDibFormat& format)
{
    const bool plain = format.compression == dibRgb;
    switch (format.bitCount) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16:
        return plain || HasMasks(format, red555, green555, blue555) ? pf15bit
               : HasMasks(format, red565, green565, blue565)        ? pf16bit
                                                                     : pfCustom;
    case 24: return pf24bit;
    default: return plain || HasMasks(format, red888, green888, blue888) ? pf32bit : pfCustom;
    }
}

// BITMAPINFO of a format: the header, then the masks or the colour table.
std::vector<unsigned char> BitmapInfo(const TDibFormat& format)
{
    const bool bitFields = format.compression == dibBitFields;
    // Three masks of 4 bytes or 4 bytes per colour follow the 40-byte header: 52 bytes for a 5-6-5
    // format, 40 + 4 * 256 = 1064 for 8 bits with a full table.
    std::vector<unsigned char> info(sizeof(BITMAPINFOHEADER) + (bitFields ? 12 : 4 * format.palette.size()));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = format.width;
    // A negative height is how GDI is told that the first row in memory is the top one.
    header.biHeight = format.topDown ? -format.height : format.height;
    header.biPlanes = 1;
    header.biBitCount = format.bitCount;
    header.biCompression = format.compression;
    header.biSizeImage = format.imageSize;
    header.biXPelsPerMeter = format.xPixelsPerMeter;
    header.biYPelsPerMeter = format.yPixelsPerMeter;
    header.biClrUsed = format.colorsUsed;
    header.biClrImportant = format.colorsImportant;
    std::memcpy(info.data(), &header, sizeof header);
    if (bitFields)
        std::memcpy(info.data() + sizeof header, format.masks.data(), 12);
    else if (!format.palette.empty())
        std::memcpy(info.data() + sizeof header, format.palette.data(), 4 * format.palette.size());
    return info;
}

const BITMAPINFO* AsInfo(const std::vector<unsigned char>& info)
{
    return reinterpret_cast<const BITMAPINFO*>(info.data());
}

BITMAPINFO* AsInfo(std::vector<unsigned char>& info) { return reinterpret_cast<BITMAPINFO*>(info.data()); }

// The format of a new DIB of a pixel format. Its colour table, from 1 to 8
// bits, is left to fill.
TDibFormat DibFormat(TPixelFormat pixelFormat, int width, int height)
{
    // Indexed by the pixel format, so the order must follow the enumeration. Both 16-bit formats
    // share a count and differ only by the masks set below.
    static const std::uint16_t bitCounts[] = {0, 1, 4, 8, 16, 16, 24, 32};
    TDibFormat format;
    format.width = width;
    format.height = height;
    format.bitCount = bitCounts[pixelFormat];
    if (pixelFormat == pf16bit) {
        format.compression = dibBitFields;
        format.masks = {red565, green565, blue565};
    }
    format.imageSize = static_cast<std::uint32_t>(format.ImageBytes());
    return format;
}

// Rows of format taken from a bitmap (which no DC may have selected), in
// that format; the colour table of 1 to 8 bits is the one GDI chooses for
// the conversion, and goes into format.
std::string RowsOf(HBITMAP bitmap, TDibFormat& format)
{
    // The table needs its full size before BitmapInfo runs, because GetDIBits writes the colours
    // into the space that info reserves for them. With 4 bits that is 1 << 4 = 16 entries.
    if (format.bitCount <= 8)
        format.palette.assign(std::size_t{1} << format.bitCount, 0);
    std::vector<unsigned char> info = BitmapInfo(format);
    std::string rows(format.ImageBytes(), '\0');
    const TClientDC screen(nullptr);
    if (GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(format.height), rows.data(), AsInfo(info),
                  DIB_RGB_COLORS) == 0)
        RaiseLastOSError("GetDIBits");
    // The colours GDI chose stand behind the header in info and are copied back, so that rows and
    // format belong together.
    if (format.bitCount <= 8)
        std::memcpy(format.palette.data(), AsInfo(info)->bmiColors, 4 * format.palette.size());
    return rows;
}

}  // namespace

// The bitmap's canvas makes its DC when drawing first needs one, and tells
// the bitmap of every drawing.
class TBitmap::TBitmapCanvas final : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap)
    {
        // Drawing on the canvas thus raises the bitmap's own OnChange.
        OnChange = [&bitmap](TObject*) { bitmap.Changed(); };
    }

protected:
    void CreateHandle() override { bitmap_.Attach(); }

private:
    TBitmap& bitmap_;
};

const TClassInfo& TBitmap::StaticClass()
{
    // Data and SetData are the two directions of one binary property, which carries the whole
    // picture.
    return DefineClass<TBitmap>([](TPublisher<TBitmap>& p) { p.Binary("Data", &TBitmap::Data, &TBitmap::SetData); });
}

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

// Makes an image of the given size without setting its pixels; Redrawn fills it. pfDevice gives a
// bitmap compatible with the screen, any other format a DIB section. pfCustom names no layout and
// must not come here.
TBitmap::TImage TBitmap::MakeImage(TPixelFormat pixelFormat, int width, int height)
{
    if (pixelFormat != pfDevice) {
        TDibFormat format = DibFormat(pixelFormat, width, height);
        if (format.bitCount <= 8) {
            // The colour table GDI gives pictures of that many bits.
            const TClientDC screen(nullptr);
            // Converting a single pixel is enough, since only the colour table that GetDIBits
            // fills in is wanted; the row itself is dropped.
            const TBitmapHandle pixel(CreateCompatibleBitmap(screen.Get(), 1, 1));
            TDibFormat one = DibFormat(pixelFormat, 1, 1);
            RowsOf(pixel.Get(), one);
            format.palette = one.palette;
        }
        return MakeDib(format);
    }
    const TClientDC screen(nullptr);
    TImage image;
    // The screen DC matters here: a fresh memory DC holds a monochrome bitmap, and one compatible
    // with it would be monochrome too.
    image.handle.Reset(CreateCompatibleBitmap(screen.Get(), width, height));
    if (!image.handle)
        RaiseLastOSError("CreateCompatibleBitmap");
    return image;
}

TBitmap::TImage TBitmap::MakeDib(const TDibFormat& format)
{
    const std::vector<unsigned char> info = BitmapInfo(format);
    TImage image;
    // The pixel memory belongs to the section and goes with its handle, so bits is valid only as
    // long as the handle lives.
    image.handle.Reset(CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, &image.bits, nullptr, 0));
    if (!image.handle)
        RaiseLastOSError("CreateDIBSection");
    image.format = format;
    return image;
}

void TBitmap::SetSize(int width, int height)
{
    if (width == width_ && height == height_)
        return;
    // Redrawn has to run while width_ and height_ still hold the old size, as it copies the part
    // that both sizes share. Going from 10 x 10 to 20 x 5 keeps 10 x 5 pixels and leaves the rest
    // white. A side of zero or less gives no image at all.
    TImage made = width > 0 && height > 0 ? Redrawn(Blank(width, height), width, height) : TImage{};
    width_ = width;
    height_ = height;
    // The format passed here counts only when the new image has no pixel memory. An emptied bitmap
    // has lost the layout behind pfCustom, so it remembers pf32bit, which a later SetSize can
    // build.
    Replace(std::move(made), pixelFormat_ == pfCustom ? pf32bit : pixelFormat_);
    Changed();
}

TBitmap::TImage TBitmap::Blank(int width, int height)
{
    if (image_.bits == nullptr)
        return MakeImage(pixelFormat_, width, height);
    // A DIB keeps its layout: colour table, masks and the order of its rows.
    TDibFormat format = image_.format;
    format.width = width;
    format.height = height;
    // The image size follows from width, height and bit count, so the value copied from the old
    // format no longer holds.
    format.imageSize = static_cast<std::uint32_t>(format.ImageBytes());
    return MakeDib(format);
}

void TBitmap::SetPixelFormat(TPixelFormat pixelFormat)
{
    // pfCustom describes what a loaded file contained and cannot be asked for, so the request is
    // ignored.
    if (pixelFormat == pixelFormat_ || pixelFormat == pfCustom)
        return;
    // With no picture to convert, the format is just remembered for the image that the next
    // SetSize makes.
    if (Empty())
        pixelFormat_ = pixelFormat;
    else
        Replace(Redrawn(MakeImage(pixelFormat, width_, height_), width_, height_), pixelFormat);
    Changed();
}

// Takes ownership of made, whitens it, copies the current picture into its top left corner and
// gives it back. GDI converts the colours during the copy, which is how SetPixelFormat changes
// formats. The bitmap itself is not replaced.
TBitmap::TImage TBitmap::Redrawn(TImage made, int width, int height)
{
    const TMemoryDC dc;
    // Declared after dc, so the image is deselected before the DC is deleted.
    const TSelectObject selected(dc.Get(), made.handle.Get());
    PatBlt(dc.Get(), 0, 0, width, height, WHITENESS);
    if (!Empty())
        ::BitBlt(dc.Get(), 0, 0, std::min(width, width_), std::min(height, height_), Canvas().Handle(), 0, 0, SRCCOPY);
    return made;
}

bool TBitmap::Monochrome() const
{
    const std::vector<std::uint32_t>& palette = image_.format.palette;
    // Two colours are not enough: entry 0 must be black and entry 1 white. The mask drops the
    // unused top byte of each entry.
    return pixelFormat_ == pf1bit && !Empty() && palette.size() == 2 && (palette[0] & 0xFFFFFF) == 0 &&
           (palette[1] & 0xFFFFFF) == 0xFFFFFF;
}

void* TBitmap::ScanLine(int row)
{
    // A device bitmap has no pixel memory to point into; a DIB has to be made first, for example
    // through SetPixelFormat.
    if (image_.bits == nullptr && !Empty())
        rtl::Raise<rtl::Exception>(rtl::SScanLineDevice);
    if (Empty() || row < 0 || row >= height_)
        rtl::Raise<rtl::Exception>(rtl::SScanLineRange);
    // Drawing that GDI still holds back lands before the caller reads.
    GdiFlush();
    // Rows count from the top, while a bottom-up DIB stores the last one first: with a height of
    // 10, row 0 is found at index 9. The pointer is good until the image is replaced.
    const std::size_t index = image_.format.topDown ? row : height_ - 1 - row;
    return static_cast<unsigned char*>(image_.bits) + index * image_.format.Stride();
}

TCanvas& TBitmap::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TBitmapCanvas>(*this);
    return *canvas_;
}

// Called by the canvas when it needs a DC, so canvas_ exists here. The memory DC is made once and
// kept; Detach ends only the selection. An empty bitmap still gets a DC, with no image of its own
// in it.
void TBitmap::Attach()
{
    if (!dc_)
        dc_ = std::make_unique<TMemoryDC>();
    if (!Empty())
        selection_.emplace(dc_->Get(), image_.handle.Get());
    canvas_->SetHandle(dc_->Get());
}

void TBitmap::Detach() const
{
    // The canvas loses its handle first, so its next drawing comes back through Attach and selects
    // the image that is current by then.
    if (canvas_)
        canvas_->SetHandle(nullptr);
    selection_.reset();
}

void TBitmap::Replace(TImage image, TPixelFormat pixelFormat)
{
    // GDI does not delete a bitmap that is selected into a DC, so the old image must be out before
    // the assignment releases it.
    Detach();
    image_ = std::move(image);
    // A DIB tells its own format, whatever the caller passed; the argument serves device and empty
    // images.
    pixelFormat_ = image_.bits != nullptr ? PixelFormatOf(image_.format) : pixelFormat;
    if (!Empty()) {
        BITMAP info{};
        // Only a real image is measured. For an empty one width_ and height_ stay as they are,
        // which is why SetSize and CopyStep set them themselves.
        GetObjectW(image_.handle.Get(), sizeof info, &info);
        width_ = info.bmWidth;
        height_ = info.bmHeight;
    }
}

void TBitmap::SetTransparent(bool transparent)
{
    if (transparent != transparent_) {
        transparent_ = transparent;
        Changed();
    }
}

TColor TBitmap::TransparentColor()
{
    // While the colour is left at clDefault, the bottom left pixel decides, so the answer follows
    // the picture. Reading it goes through the canvas and may create the DC.
    if (transparentColor_ != clDefault || Empty())
        return transparentColor_;
    return Canvas().Pixels(0, height_ - 1);
}

void TBitmap::SetTransparentColor(TColor color)
{
    if (color != transparentColor_) {
        transparentColor_ = color;
        Changed();
    }
}

void TBitmap::LoadFromStream(rtl::TStream& stream)
{
    std::string rows;
    const TDibFormat format = ReadBitmapFile(stream, rows);
    // The old picture is untouched until the file has been read and the new DIB exists; an
    // exception before Replace changes nothing.
    TImage made = MakeDib(format);
    std::memcpy(made.bits, rows.data(), rows.size());
    Replace(std::move(made), pixelFormat_);
    Changed();
}

void TBitmap::LoadFromFile(const std::filesystem::path& path)
{
    rtl::TFileStream file(path, rtl::FileMode::OpenRead);
    LoadFromStream(file);
}

void TBitmap::SaveToStream(rtl::TStream& stream) const
{
    // Nothing is written for an empty bitmap, not even a header; Data relies on this to return an
    // empty string.
    if (Empty())
        return;
    if (image_.bits != nullptr) {
        GdiFlush();
        WriteBitmapFile(stream, image_.format, image_.bits);
        return;
    }
    // GetDIBits requires that the bitmap is in no DC. The canvas selects it again when it is next
    // used.
    Detach();
    // A device bitmap has no layout of its own to store, so it is saved with 24 bits per pixel,
    // which needs no colour table.
    TDibFormat format = DibFormat(pf24bit, width_, height_);
    const std::string rows = RowsOf(image_.handle.Get(), format);
    WriteBitmapFile(stream, format, rows.data());
}

void TBitmap::SaveToFile(const std::filesystem::path& path) const
{
    // The file is written whole or not begun: a picture that fails to save leaves no part of a file.
    rtl::TMemoryStream bytes;
    SaveToStream(bytes);
    rtl::TFileStream file(path, rtl::FileMode::Create);
    file.WriteBuffer(bytes.Memory(), bytes.Length());
}

// The bitmap file preceded by its length in 4 bytes, lowest byte first: 310 bytes (0x136) start
// with 36 01 00 00. SetData reads the same form.
std::string TBitmap::Data() const
{
    rtl::TMemoryStream file;
    SaveToStream(file);
    if (file.Length() == 0)
        return {};
    const auto size = static_cast<std::uint32_t>(file.Length());
    std::string data(4, '\0');
    for (int i = 0; i < 4; ++i)
        data[static_cast<std::size_t>(i)] = static_cast<char>(size >> (8 * i) & 0xFF);
    return data + file.ToString();
}

void TBitmap::SetData(const std::string& data)
{
    if (data.empty()) {
        SetSize(0, 0);
        return;
    }
    std::uint32_t size = 0;
    // Each byte passes through unsigned char, as a negative char would set all the higher bits of
    // size too.
    for (std::size_t i = 0; i < 4 && i < data.size(); ++i)
        size |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    // The length is tested first, since size() - 4 would wrap around on shorter data. Bytes beyond
    // the stated size are accepted and ignored.
    if (data.size() < 4 || size > data.size() - 4)
        rtl::Raise<rtl::EInvalidGraphic>(rtl::SInvalidBitmap);
    rtl::TMemoryStream file(std::string_view(data).substr(4, size));
    LoadFromStream(file);
}

// Makes this bitmap an independent copy of source, transparency settings included; a source that
// is no bitmap is left to the base class. Assigning a bitmap to itself succeeds without a change
// notice.
bool TBitmap::CopyStep(const TPersistent& source)
{
    // A device bitmap is read through its DC, which the source makes on demand.
    auto* bitmap = const_cast<TBitmap*>(dynamic_cast<const TBitmap*>(&source));
    if (bitmap == nullptr)
        return TPersistent::CopyStep(source);
    if (bitmap == this)
        return true;
    TImage made;
    if (bitmap->image_.bits != nullptr) {
        made = MakeDib(bitmap->image_.format);
        // Pending drawing on the source must reach its memory before that memory is copied
        // directly.
        GdiFlush();
        std::memcpy(made.bits, bitmap->image_.bits, bitmap->image_.format.ImageBytes());
    } else if (!bitmap->Empty()) {
        // The source draws itself into the new image, so this bitmap's own canvas and size play no
        // part.
        made = bitmap->Redrawn(MakeImage(pfDevice, bitmap->width_, bitmap->height_), bitmap->width_, bitmap->height_);
    }
    width_ = bitmap->width_;
    height_ = bitmap->height_;
    transparent_ = bitmap->transparent_;
    transparentColor_ = bitmap->transparentColor_;
    Replace(std::move(made), bitmap->pixelFormat_);
    Changed();
    return true;
}

void TBitmap::Changed()
{
    if (OnChange)
        OnChange(this);
}

}  // namespace platform
