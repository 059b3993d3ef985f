// A picture in memory: a device bitmap or a device-independent one (a DIB
// section, whose rows the program reads and writes directly), with a canvas
// on a memory DC of its own, transparency for drawing, bitmap files in and
// out, and a change notification for its owner.
#pragma once

#include "BitmapFile.h"
#include "Canvas.h"
#include "Color.h"
#include "GdiObject.h"
#include "Persistent.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// pfDevice: the display's own kind. pf1bit to pf32bit: DIB sections of that
// many bits (pf15bit: 5 bits a channel, pf16bit: 5-6-5; pf32bit: 0x00RRGGBB
// words). pfCustom: a DIB read from a file in another layout (16 or 32 bits
// with other channel masks); it cannot be asked for.
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class TBitmap : public TPersistent {
    PLATFORM_CLASS(TBitmap, TPersistent)
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    // Keeps the picture where the old and the new size overlap; the rest is
    // white. A width or height of 0 releases the picture (Empty).
    void SetSize(int width, int height);
    bool Empty() const { return !image_.handle; }

    TPixelFormat PixelFormat() const { return pixelFormat_; }
    // Converts the picture (colours to the nearest a smaller format has;
    // 1 bit: black and white, 4 and 8 bits: the system's standard colour
    // tables). An empty bitmap takes the format for its next picture.
    // pfCustom is ignored.
    void SetPixelFormat(TPixelFormat pixelFormat);
    // One bit a pixel in black and white: drawn in a canvas's font and brush colours.
    bool Monochrome() const;
    // A DIB's row (row 0 at the top) in its pixel format; writing there
    // changes the picture. Fails for a device bitmap and for a row outside it.
    void* ScanLine(int row);

    // The GDI bitmap; nullptr when empty.
    HBITMAP Handle() const { return image_.handle.Get(); }
    // Drawing on the picture; the bitmap reports each drawing as a change.
    TCanvas& Canvas();

    // Whether drawing leaves out the pixels of TransparentColor.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // The colour set, or, while it is clDefault (at first), the colour of the
    // bottom-left pixel.
    TColor TransparentColor();
    void SetTransparentColor(TColor color);

    // A bitmap file: read whole (the bitmap stays as it was when reading
    // fails), or written (nothing for an empty bitmap; a device bitmap as 24 bits).
    void LoadFromStream(rtl::TStream& stream);
    void LoadFromFile(const std::filesystem::path& path);
    void SaveToStream(rtl::TStream& stream) const;
    void SaveToFile(const std::filesystem::path& path) const;
    // As form descriptions store a bitmap: the byte count of a bitmap file,
    // 4 bytes, then the file. Empty: no picture.
    std::string Data() const;
    void SetData(const std::string& data);

    // Installed by the owner; called after every change of the picture.
    TNotifyEvent OnChange;

protected:
    // Takes a copy of another bitmap's picture, format and transparency.
    bool CopyStep(const TPersistent& source) override;

private:
    class TBitmapCanvas;
    // The GDI bitmap and, for a DIB section, its rows and their format.
    struct TImage {
        TBitmapHandle handle;
        void* bits = nullptr;
        TDibFormat format;
    };

    static TImage MakeImage(TPixelFormat pixelFormat, int width, int height);
    static TImage MakeDib(const TDibFormat& format);
    // A new picture of the bitmap's format and the size given.
    TImage Blank(int width, int height);
    // made with as much of this picture as it holds drawn into it, the rest white.
    TImage Redrawn(TImage made, int width, int height);
    // Makes image the picture; pixelFormat is the format of a device bitmap
    // or of an empty one (a DIB's comes from its layout).
    void Replace(TImage image, TPixelFormat pixelFormat);
    // Selects the picture into the memory DC and hands that to the canvas;
    // Detach takes it out again (GDI reads a bitmap's bits only then).
    void Attach();
    void Detach() const;
    void Changed();

    TImage image_;
    TPixelFormat pixelFormat_ = pfDevice;
    int width_ = 0;
    int height_ = 0;
    bool transparent_ = false;
    TColor transparentColor_ = clDefault;
    std::unique_ptr<TMemoryDC> dc_;
    // The picture selected into dc_ while the canvas has the DC.
    mutable std::optional<TSelectObject> selection_;
    std::unique_ptr<TBitmapCanvas> canvas_;
};

}  // namespace platform
