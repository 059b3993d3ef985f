// The pen of a canvas: colour, width, style (psClear draws nothing) and the
// mix mode that combines it with what is already there.
#pragma once

#include "Color.h"
#include "GraphicsObject.h"

namespace platform {

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// In the order of the binary raster operations R2_BLACK (1) to R2_WHITE (16)
// they stand for: pmBlack is R2_BLACK, pmCopy R2_COPYPEN, pmXor R2_XORPEN.
enum TPenMode {
    pmBlack, pmNotMerge, pmMaskNotPen, pmNotCopy, pmMaskPenNot, pmNot, pmXor, pmNotMask,
    pmMask, pmNotXor, pmNop, pmMergeNotPen, pmCopy, pmMergePenNot, pmMerge, pmWhite,
};

class TPen : public TGraphicsObject {
    PLATFORM_CLASS(TPen, TGraphicsObject)
public:
    TPen() = default;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode mode);
    // The binary raster operation of Mode (SetROP2).
    int Rop2() const { return static_cast<int>(mode_) + R2_BLACK; }

    // The GDI pen, in the colour the pen's colour stands for now.
    HPEN Handle();

protected:
    bool CopyStep(const TPersistent& source) override;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
    TPenHandle handle_;
    LOGPEN madeFrom_{};
};

}  // namespace platform
