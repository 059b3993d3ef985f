// A container with optional bevels and a centred caption.
#pragma once

#include "WinControl.h"

namespace platform {

// bvNone takes no room at all, while bvSpace keeps the bevel's width free without drawing an edge.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
    PLATFORM_CLASS(TPanel, TWinControl)
public:
    explicit TPanel(TComponent* owner);

    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut bevel);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

protected:
    void PaintWindow(HDC dc) override;
    RECT AlignRect() override;

private:
    // The inset on one side, not the sum of two opposite sides.
    int FrameWidth() const;
    void FrameChanged();

    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    // Shared by both bevels and kept at 1 or more by its setter.
    int bevelWidth_ = 1;
    // The gap between the outer and inner bevels; its setter refuses negative values.
    int borderWidth_ = 0;
};

}  // namespace platform
