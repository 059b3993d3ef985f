// Windowless controls: painted on their parent's surface when the parent
// paints, and fed mouse input by the parent (capture included).
#pragma once

#include "Canvas.h"
#include "Control.h"

namespace platform {

class TGraphicControl : public TControl {
    PLATFORM_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* owner);

    // Valid while Paint runs: the parent's DC, with the origin at the
    // control's top left corner and clipped to it.
    TCanvas* Canvas() const { return canvas_; }

protected:
    // Override these functions as required.
    virtual void Paint(TCanvas& canvas);
    void WndProc(TMessage& message) override;

private:
    TCanvas* canvas_ = nullptr;
};

}  // namespace platform
