// The brush of a canvas: the colour and pattern that fills shapes and, for
// text, the background behind it (bsClear leaves it transparent).
#pragma once

#include "Color.h"
#include "GraphicsObject.h"

namespace platform {

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
    PLATFORM_CLASS(TBrush, TGraphicsObject)
public:
    TBrush() = default;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);

    // The GDI brush, in the colour the brush's colour stands for now.
    HBRUSH Handle();

protected:
    bool CopyStep(const TPersistent& source) override;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    TBrushHandle handle_;
    LOGBRUSH madeFrom_{};
};

}  // namespace platform
